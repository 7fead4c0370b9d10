// Draws text with FreeType; glyphs missing from the main font come from fallback fonts that
// fontconfig finds.
#pragma once

#include <memory>
#include <string>

#include "image.h"

namespace quenvik::sheet {

class TextRenderer {
 public:
  // font_file empty: the sans font fontconfig prefers. A font file that cannot be loaded
  // falls back to that as well (warning() tells why).
  explicit TextRenderer(const std::string& font_file);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Empty when the requested font was used; otherwise why it was not.
  const std::string& warning() const { return warning_; }
  const std::string& main_font_file() const { return main_file_; }
  bool usable() const;

  // Vertical metrics of one line at a pixel size.
  int Ascent(int px);
  int LineHeight(int px);
  int Measure(const std::u32string& text, int px);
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
