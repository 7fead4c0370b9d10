// Makes the sheet of one movie, start to finish.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sheet/frame_grabber.h"
#include "sheet/image.h"
#include "sheet/movie_reader.h"
#include "sheet/options.h"
#include "sheet/sheet_layout.h"
#include "sheet/text_renderer.h"
#include "sheet/time_points.h"

namespace quenvik::sheet {

class SheetMaker {
 public:
  // text gives the renderer when it is first needed (it may still be loading fonts while the
  // shots are taken); log receives verbose lines (only called with -v).
  SheetMaker(const Options& options, std::function<TextRenderer&()> text,
             std::function<void(const std::string&)> log);

  // Writes the sheet of movie and returns its path. Throws MovieError, JpegWriteError or
  // std::runtime_error with the reason; an existing sheet is then left as it was.
  std::string Make(const std::string& movie);
  // What the last Make could not do and still made a sheet (shots lost to damage), one line
  // each.
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  // Grabs the shot of every time point onto the canvas and keeps their stamps.
  void TakeShots(const std::string& movie, MovieReader& reader, const GrabSettings& gs,
                 const TimePlan& plan, const SheetLayout& layout, int scale_w, int scale_h);
  void DrawStamps(TextRenderer& text, const SheetLayout& layout, int px);
  void DrawHeader(TextRenderer& text, const std::vector<std::string>& info_lines, int info_px,
                  int title_px, const SheetLayout& layout);

  const Options& options_;
  std::function<TextRenderer&()> text_;
  std::function<void(const std::string&)> log_;
  const std::string record_;  // how the sheets are made, kept in each one's JPEG comment
  // Reused from movie to movie.
  RgbImage canvas_;
  RgbImage shot_;
  RgbImage turned_;
  std::vector<std::string> stamps_;   // the time stamp of each shot
  std::vector<double> shot_seconds_;  // each shot's frame time from the movie's start
  std::vector<std::string> warnings_;
};

}  // namespace quenvik::sheet
