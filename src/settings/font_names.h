// Display names of fonts ("DejaVu Sans Bold (TrueType)") and the table of names and
// files built from what fontconfig lists. No fontconfig calls here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenvik {

// What fontconfig tells of one listed font (every value of each multi-valued element).
struct FontFace {
  std::vector<std::string> fullNames;
  std::vector<std::string> families;
  std::vector<std::string> styles;
  std::string format;  // fontconfig's FC_FONTFORMAT: "TrueType", "CFF", "Type 1", ...
  std::string file;
};

struct NamedFontFile {
  std::string name;
  std::string file;
};

// "(TrueType)" for TrueType, "(OpenType)" for CFF, else "(<format>)"; a font without a
// format is "(unknown format)".
std::string FontFormatLabel(std::string_view format);

// The full name followed by a blank and the format label. Of several full names the
// last is taken (fontconfig lists the PostScript-like one first). A font without a
// full name (bitmap fonts, say) uses its last family, then its last style unless that
// is "Regular"; a font with neither has no display name.
std::optional<std::string> FontDisplayName(const FontFace& face);

// Names compare without regard to ASCII letter case, as the settings file's Font value
// is matched.
bool SameFontName(std::string_view a, std::string_view b);

// One entry per display name: where several faces give one name, the file that comes
// first by path (bytes) wins. Sorted by name without regard to case, then by bytes.
std::vector<NamedFontFile> BuildFontEntries(const std::vector<FontFace>& faces);

}  // namespace quenvik
