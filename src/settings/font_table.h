// The table of installed fonts, read through fontconfig: display names such as
// "DejaVu Sans Bold (TrueType)", each naming one font file.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/user_text.h"

namespace quenvik {

// An entry exists for the name but gives no usable file.
class FontLookupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontTable {
  bool FontKeyFound = false;       // fontconfig gave a font list
  std::string FontKeyPath;         // where the table came from (see font_table.cpp)
  std::vector<std::string> Names;  // unique, in a stable sorted order
};

// Reads the display names once, from fontconfig's configuration file (FONTCONFIG_FILE
// or fontconfig's default) through a private configuration; the process-wide one is
// left alone. FontKeyFound is false when that file does not load or lists no font.
FontTable LoadFontTable();

// The font file of `name` as fontconfig lists it now (names compare without regard to
// ASCII case), or "" for an empty or unknown name, a configuration that no longer
// loads, or a font whose file is gone. Throws FontLookupError for a listed font whose path
// is not a regular file ("Invalid data type for '<name>'") or cannot be read ("Failed
// to get data for '<name>'"), worded by `texts`.
std::string LookUpFontFile(const std::string& fontKeyPath, const std::string& name,
                           const TextTranslator& texts = EnglishTexts());

}  // namespace quenvik
