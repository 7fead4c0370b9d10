// The table of installed fonts, read through fontconfig: display names such as
// "DejaVu Sans Bold (TrueType)", each naming one font file.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace quenvik {

// An entry exists for the name but gives no usable file.
class EFontLookup : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontTable {
  bool FontKeyFound = false;       // fontconfig gave a font list
  std::string FontKeyPath;         // where the table came from (see font_table.cpp)
  std::vector<std::string> Names;  // unique, in a stable sorted order
};

// Reads the display names once, from fontconfig's current configuration.
FontTable LoadFontTable();

// The font file of `name` as the table is now, or "" when there is none. Throws
// EFontLookup for an entry that exists without a usable file.
std::string LookUpFontFile(const std::string& fontKeyPath, const std::string& name);

}  // namespace quenvik
