/*
 * Builds the font display-name table. FontDisplayName names a face from its last full name, or
 * else from its last family and style, then adds FontFormatLabel's suffix. BuildFontEntries drops
 * faces lacking a file or name, sorts the rest by name without regard to case, and keeps the first
 * entry of each name.
 */
#include "settings/font_names.h"

#include <algorithm>

#include "base/ascii.h"

namespace quenvik {

std::string FontFormatLabel(std::string_view format) {
  if (format == "TrueType") return "(TrueType)";
  if (format == "CFF") return "(OpenType)";
  if (format.empty()) return "(unknown format)";
  return "(" + std::string(format) + ")";
}

std::optional<std::string> FontDisplayName(const FontFace& face) {
  std::string name;
  if (!face.fullNames.empty() && !face.fullNames.back().empty()) {
    name = face.fullNames.back();
  } else if (!face.families.empty() && !face.families.back().empty()) {
    name = face.families.back();
    // Family "Fixed", style "Bold" and format "PCF" give "Fixed Bold (PCF)"; the style "Regular"
    // adds nothing.
    if (!face.styles.empty() && !face.styles.back().empty() && face.styles.back() != "Regular") {
      name += " " + face.styles.back();
    }
  } else {
    return std::nullopt;
  }
  return name + " " + FontFormatLabel(face.format);
}

bool SameFontName(std::string_view a, std::string_view b) {
  return CompareIgnoringAsciiCase(a, b) == 0;
}

std::vector<NamedFontFile> BuildFontEntries(const std::vector<FontFace>& faces) {
  std::vector<NamedFontFile> all;
  for (const FontFace& face : faces) {
    if (face.file.empty()) continue;
    if (auto name = FontDisplayName(face)) all.push_back({std::move(*name), face.file});
  }
  // Within names equal but for case, the first path comes first and wins.
  std::sort(all.begin(), all.end(), [](const NamedFontFile& a, const NamedFontFile& b) {
    if (int c = CompareIgnoringAsciiCase(a.name, b.name)) return c < 0;
    // For names equal but for case, the smaller path sorts first, so the loop below keeps that
    // entry.
    if (a.file != b.file) return a.file < b.file;
    return a.name < b.name;
  });
  std::vector<NamedFontFile> unique;
  for (NamedFontFile& entry : all) {
    // The sort puts names that differ only in case next to each other, so checking the last kept
    // entry is enough.
    if (unique.empty() || !SameFontName(unique.back().name, entry.name)) {
      unique.push_back(std::move(entry));
    }
  }
  return unique;
}

}  // namespace quenvik
