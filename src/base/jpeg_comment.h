// Reading a JPEG file's comment (COM) segments from its markers alone: the file is read up to
// its first scan and never decoded, so a look costs a few small reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenvik {

// The first comment of the JPEG file at `path` whose text begins with `prefix`. nullopt when
// the file cannot be opened, is not a regular file, is not a JPEG, is damaged before its first
// scan, or holds no such comment there. At most the first megabyte is looked at, in reads
// bounded by the segments' own lengths; nothing blocks (a pipe or device is refused).
std::optional<std::string> ReadJpegComment(const std::string& path, std::string_view prefix);

// Every comment of the file at `path` ahead of its first scan whose text begins with `prefix`,
// in file order (none: an empty list). nullopt when the file cannot be read that far as a JPEG
// (the same refusals as above; a header past the first megabyte counts as damaged).
std::optional<std::vector<std::string>> ReadJpegComments(const std::string& path,
                                                         std::string_view prefix);

}  // namespace quenvik
