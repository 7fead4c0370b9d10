// Makes the sheet of one movie, start to finish.
#pragma once

#include <functional>
#include <string>

#include "image.h"
#include "options.h"
#include "text_renderer.h"

namespace quenvik::sheet {

class SheetMaker {
 public:
  // log receives verbose lines (only called with -v).
  SheetMaker(const Options& options, TextRenderer& text,
             std::function<void(const std::string&)> log);

  // Writes the sheet of movie and returns its path. Throws MovieError, JpegWriteError or
  // std::runtime_error with the reason; an existing sheet is then left as it was.
  std::string Make(const std::string& movie);

 private:
  void DrawHeader(const std::string& movie, const std::vector<std::string>& info_lines, int info_px,
                  int title_px, int info_top, int title_top, int pad);

  const Options& options_;
  TextRenderer& text_;
  std::function<void(const std::string&)> log_;
  // Reused from movie to movie.
  RgbImage canvas_;
  RgbImage shot_;
  RgbImage turned_;
};

}  // namespace quenvik::sheet
