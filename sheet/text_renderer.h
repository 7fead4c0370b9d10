// Draws text with FreeType, shaped by HarfBuzz and ordered by the bidirectional algorithm
// (FriBidi), so right-to-left and joined scripts read right; glyphs missing from the main
// font come from fallback fonts that fontconfig finds.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "sheet/image.h"

namespace quenvik::sheet {

class TextRenderer {
 public:
  // font_file empty: the sans font fontconfig prefers. A font file that cannot be loaded
  // falls back to that as well (Warning() tells why).
  explicit TextRenderer(const std::string& font_file);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Empty when the requested font was used; otherwise why it was not.
  const std::string& Warning() const { return warning_; }
  const std::string& MainFontFile() const { return main_file_; }
  bool Usable() const;

  // Vertical metrics of one line at a pixel size.
  int Ascent(int px);
  int LineHeight(int px);
  int Measure(const std::u32string& text, int px);

  struct PlacedGlyph {
    unsigned glyph = 0;  // index in its font
    size_t cluster = 0;  // index in the text of the first character it shows
    int x = 0;           // from the line's start, in 1/64 pixel
  };
  // The line's glyphs left to right as drawn.
  std::vector<PlacedGlyph> Layout(const std::u32string& text, int px);
  // Whether some font has a glyph for every character of text.
  bool CanDraw(const std::u32string& text);
  // Draws text with its baseline at y. outline > 0 puts a ring of outline_color around each
  // glyph so the text reads on any picture.
  void Draw(RgbImage& img, int x, int baseline, const std::u32string& text, int px, Rgb color,
            int outline = 0, Rgb outline_color = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string warning_;
  std::string main_file_;
};

}  // namespace quenvik::sheet
