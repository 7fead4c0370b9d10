// Extension, file name and folder of a path, written once over a set of separators.
// On Linux the set is "/"; the Windows set "\\:" stays available for its examples.
#pragma once

#include <string>
#include <string_view>

namespace quenvik {

inline constexpr std::string_view kLinuxSeparators = "/";
inline constexpr std::string_view kWindowsSeparators = "\\:";

// From the last '.' when no separator comes after it, dot included; else "".
std::string ExtractFileExt(std::string_view path, std::string_view seps = kLinuxSeparators);
// The same, as a view into `path`.
std::string_view FileExtOf(std::string_view path, std::string_view seps = kLinuxSeparators);
// Everything after the last separator; the whole path when there is none.
std::string ExtractFileName(std::string_view path, std::string_view seps = kLinuxSeparators);
// Up to the last separator, which is dropped unless the folder is a root.
std::string ExtractFileDir(std::string_view path, std::string_view seps = kLinuxSeparators);
// Up to and including the last separator ("" when there is none).
std::string ExtractFilePath(std::string_view path, std::string_view seps = kLinuxSeparators);
// A to Z become a to z; every other byte is unchanged.
std::string LowerCaseAscii(std::string_view text);
// `folder` as a list shows it: runs of "/" made one, "." steps left out ("a//./b/" is
// "a/b"), a trailing "/" dropped except for the root; ".." steps stay, since a link
// before one decides where it leads.
std::string CleanFolderText(std::string_view folder);
// The movie path without its extension, followed by "_s.jpg".
std::string SheetFileName(std::string_view moviePath, std::string_view seps = kLinuxSeparators);

}  // namespace quenvik
