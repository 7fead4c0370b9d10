// A profile (INI) file held in memory as its lines, read and written with the
// semantics of the Windows profile functions where our settings depend on them.
//
// Reading:
// - The text is split at LF; a CR before the LF belongs to the line ending, as does a
//   CR that ends the file (other CRs are text). A UTF-8
//   byte order mark at the very start is ignored (and kept on writing).
// - A section starts at a line whose first non-blank byte is '[' and which holds a ']';
//   its name is the text between the '[' and the last ']', without surrounding blanks.
//   A '[' line without ']' is an ordinary line.
// - A key line is a line of a section that holds '=' and does not start (after blanks)
//   with ';' or '#' (comments) or '['. The key is the text before the first '=' without
//   surrounding blanks; an empty key makes no key line. Lines before the first section
//   and lines without '=' are foreign lines: never looked up, kept as they stand.
// - Section and key names are compared without regard to ASCII letter case.
// - A section or key that appears twice: the first occurrence counts, as with the
//   Windows profile functions; the later ones are shadowed and kept.
// - The value is every byte after the first '=' up to the line ending, byte for byte:
//   blanks around it and quotes enclosing it are kept (the Windows functions trim
//   blanks and strip one pair of enclosing quotes; we do not, so that a title or a path
//   with blanks at its ends, and the list value `""`, read back as written). Callers
//   that read numbers trim blanks themselves (see profile_values.h).
//
// Writing (Set):
// - An existing key line (its first occurrence in the first matching section) is
//   replaced in place by "Key=value"; every other line is kept byte for byte.
// - A key new to the section goes right after the section's last non-blank line.
// - A section new to the file is appended at the end, after one empty line when the
//   file does not already end with one.
// - New lines take the file's line ending: CRLF when its first line ends with CRLF,
//   else LF.
// - A value is cut at its first CR, LF or NUL: a line break could otherwise plant
//   other keys or sections in the file, and a NUL would end the value for readers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenvik {

class IniFile {
 public:
  IniFile() = default;

  // Parses the bytes of a profile file. Never fails: any text is a profile.
  static IniFile Parse(std::string_view text);

  // The raw value of `key` in `section`, or nullopt when the section or key is absent.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets `key` in `section` to `value` (see the writing rules above). `section` and
  // `key` are our own names: no brackets, '=', line breaks or surrounding blanks.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The whole file as bytes.
  std::string Serialize() const;

 private:
  struct Line {
    std::string text;  // without its line ending
    std::string eol;   // "\n", "\r\n"; for the last line also "" or "\r"
  };

  // Index of the first header line of `section`, or -1.
  long FindSection(std::string_view section) const;
  // One past the last line belonging to the section that starts at `header`.
  size_t SectionEnd(size_t header) const;
  // Index of the first key line for `key` between `begin` and `end`, or -1.
  long FindKey(size_t begin, size_t end, std::string_view key) const;
  std::string NewLineEnding() const;

  std::string bom_;
  std::vector<Line> lines_;
};

}  // namespace quenvik
