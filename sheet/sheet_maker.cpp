/*
 * Builds one movie's sheet. Make reads the movie's details, sizes the grid and header, chooses the
 * time points, then has TakeShots grab, turn and blit each shot onto the reused canvas while it
 * records each shot's stamp and frame time. DrawStamps and DrawHeader then draw the text,
 * DrawStamps using the stamps_ that TakeShots filled. Finally the canvas is written as a JPEG
 * carrying the record and the shot comments. When a movie turns out to be cut off short, Make
 * plans the points again once and calls TakeShots a second time. The images and vectors are
 * members, so their memory is reused from movie to movie.
 */
#include "sheet/sheet_maker.h"

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "base/sheet_record.h"
#include "sheet/frame_grabber.h"
#include "sheet/info_text.h"
#include "sheet/jpeg_writer.h"
#include "sheet/movie_reader.h"
#include "sheet/output_path.h"
#include "sheet/sheet_layout.h"
#include "sheet/shot_comments.h"
#include "sheet/time_points.h"
#include "sheet/utf8.h"

namespace quenvik::sheet {
namespace {

// The sheet and text colours; kLostShot fills the tile of a shot whose frame could not be read.
constexpr Rgb kBackground{236, 236, 236};
constexpr Rgb kText{16, 16, 16};
constexpr Rgb kStampText{255, 255, 255};
constexpr Rgb kStampOutline{0, 0, 0};
constexpr Rgb kLostShot{128, 128, 128};

// True for equal strings, or for two paths that stat to the same device and inode, such as a link
// or another spelling of the movie's path; false whenever either stat fails, as for a sheet not
// yet written.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Room for one line of text at a pixel size; fonts' own line heights are 1.15 to 1.35 em.
int LinePitch(int px) { return (px * 13 + 9) / 10; }

// Three decimals for the verbose log: 12.5 becomes "12.500 s".
std::string Seconds(double t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f s", t);
  return buf;
}

}  // namespace

// options_ is kept by reference, so the Options must outlive the maker; record_ is computed once,
// so every sheet this maker writes carries the same first comment.
SheetMaker::SheetMaker(const Options& options, std::function<TextRenderer&()> text,
                       std::function<void(const std::string&)> log)
    : options_(options),
      text_(std::move(text)),
      log_(std::move(log)),
      record_(SheetRecord(options)) {}

std::string SheetMaker::Make(const std::string& movie) {
  // Cleared first so Warnings() speaks of this movie alone.
  warnings_.clear();
  const std::string out_path = SheetPathFor(movie, options_.suffix, options_.output_dir);
  // Checked before the movie is opened, so a suffix or output directory that maps the sheet onto
  // the movie fails at once.
  if (SameFile(out_path, movie)) throw std::runtime_error("the sheet would overwrite the movie");

  MovieReader reader(movie, options_.accurate);
  const MovieInfo& info = reader.Info();
  // The picture as shown: sample aspect applied, then turned upright.
  int display_w = std::max(1, static_cast<int>(std::lround(info.height * info.display_aspect)));
  int display_h = info.height;
  // An odd number of quarter turns stands the picture on its side, so the shown width and height
  // trade places: 1920x1080 with one turn shows as 1080x1920.
  const bool sideways = info.quarter_turns % 2 == 1;
  if (sideways) std::swap(display_w, display_h);
  if (options_.verbose) {
    log_(movie + ": " + info.container + ", " + info.video_codec + " " +
         std::to_string(info.width) + "x" + std::to_string(info.height) + ", shown " +
         std::to_string(display_w) + "x" + std::to_string(display_h) + ", start " +
         Seconds(info.start) + ", duration " + Seconds(info.duration) + ", movie from " +
         Seconds(info.origin));
  }

  LayoutRequest req;
  req.sheet_width = options_.width;
  req.columns = options_.columns;
  req.min_shot_height = options_.min_shot_height;
  req.gap = options_.gap;
  req.display_width = display_w;
  req.display_height = display_h;
  // From here on, the sheet width comes from grid.sheet_width, not from options_.width.
  const GridShape grid = PlanGrid(req);

  // Header text grows with the sheet: a 1024-pixel sheet gives 16-pixel info text and a 24-pixel
  // title, with line pitches of 21 and 32.
  const int info_px = std::clamp(grid.sheet_width / 64, 10, 40);
  const int title_px = info_px * 3 / 2;
  std::vector<std::string> info_lines = options_.info_text
                                            ? InfoLines(movie, info, display_w, display_h)
                                            : std::vector<std::string>{};
  // An empty title (Quenvik's "Add Title" with nothing typed) takes no room.
  const bool has_title = options_.title && !options_.title->empty();
  // Line pitches follow the pixel size alone, so the layout does not wait for the fonts.
  HeaderLines header;
  header.title_line = has_title ? LinePitch(title_px) : 0;
  header.info_lines = static_cast<int>(info_lines.size());
  header.info_line = LinePitch(info_px);

  // MaxRows times the columns caps the number of time points, so the planned sheet stays within
  // the rows that fit.
  const int max_rows = MaxRows(grid, options_.gap, HeaderHeight(header, options_.gap));
  // Fewer columns for the minimum height keep the number of shots asked for: more rows.
  auto plan_points = [&] {
    // The lambda captures by reference, so a second call after SetFoundLength plans from info as
    // it stands at that point.
    return PlanTimePoints(info.start, info.duration, options_.columns, options_.rows,
                          options_.step_seconds, options_.begin_offset, options_.end_offset,
                          max_rows * grid.columns);
  };
  TimePlan plan = plan_points();
  if (options_.verbose && plan.offsets_ignored) {
    log_(movie + ": the offsets leave nothing of the movie: one shot from its middle");
  }
  const SheetLayout layout =
      PlanSheet(grid, options_.gap, static_cast<int>(plan.points.size()), header);
  // This catches what no cap on rows can help, such as one row of very large shots, and it runs
  // before the canvas is allocated.
  if (!FitsSizeLimits(layout)) {
    throw std::runtime_error("the sheet would be too large (" + std::to_string(grid.sheet_width) +
                             "x" + std::to_string(layout.height) +
                             " pixels): ask for a smaller width");
  }
  // Whatever no shot or text covers keeps the background colour.
  canvas_.Reset(grid.sheet_width, layout.height, kBackground);

  GrabSettings gs;
  gs.accurate = options_.accurate;
  gs.edge_level = options_.edge_level;
  gs.blank_fraction = options_.blank_fraction;
  // Frames are scaled as stored and turned afterwards, so a sideways movie is scaled to the tile's
  // height by its width.
  const int scale_w = sideways ? grid.shot_height : grid.shot_width;
  const int scale_h = sideways ? grid.shot_width : grid.shot_height;
  // A 320x180 shot gives min(180 / 9, 320 / 12) = min(20, 26) = 20 px for the stamps.
  const int stamp_px = std::clamp(std::min(grid.shot_height / 9, grid.shot_width / 12), 8, 48);

  // A file cut off short of its stated length: the shots are spread again over what can be
  // read, once.
  for (bool first_try = true;; first_try = false) {
    try {
      TakeShots(movie, reader, gs, plan, layout, scale_w, scale_h);
      break;
    } catch (const MovieCutOff& e) {
      // A second cut-off is not retried and reaches the caller.
      if (!first_try) throw;
      // The warnings of the abandoned pass would count shots that are about to be grabbed again.
      warnings_.clear();
      // After this call, info (a reference into the reader) is read for the shorter length, both
      // by the log line below and by the new plan.
      reader.SetFoundLength(e.FoundEnd());
      if (options_.verbose) {
        log_(movie + ": cut off: pictures up to " + Seconds(info.start + info.duration) + " only");
      }
      plan = plan_points();
    }
  }
  // After the shots: the length shown is the one found.
  if (options_.info_text) info_lines = InfoLines(movie, info, display_w, display_h);

  // The renderer is requested only when some text will be drawn. An unusable one (no font) leaves
  // the sheet without text rather than failing it.
  if (options_.time_stamps || has_title || !info_lines.empty()) {
    TextRenderer& text = text_();
    if (text.Usable()) {
      if (options_.time_stamps) DrawStamps(text, layout, stamp_px);
      DrawHeader(text, info_lines, info_px, title_px, layout);
    }
  }
  // The record comment comes first, then the shot comments, which may be empty.
  std::vector<std::string> comments{record_};
  for (std::string& c : ShotComments(layout, shot_seconds_)) comments.push_back(std::move(c));
  // Written through WriteJpegAtomically, so a failure leaves any existing sheet at out_path as it
  // was.
  WriteJpegAtomically(canvas_, options_.quality, out_path, comments);
  if (options_.verbose) log_(movie + ": work: " + reader.Counts().Line());
  return out_path;
}

void SheetMaker::TakeShots(const std::string& movie, MovieReader& reader, const GrabSettings& gs,
                           const TimePlan& plan, const SheetLayout& layout, int scale_w,
                           int scale_h) {
  const MovieInfo& info = reader.Info();
  FrameGrabber grabber(reader, gs);
  // The grabber learns every point and the movie's end before the first Grab.
  grabber.Plan(plan.points, info.start + info.duration);
  const double end = info.start + info.duration;
  stamps_.clear();
  shot_seconds_.clear();
  // A short movie's shots lie seconds apart: tenths tell them apart.
  const bool tenths = info.Length() < 60;
  std::string lost;  // why the first shot that could not be made was lost
  size_t lost_count = 0;
  for (size_t i = 0; i < plan.points.size(); ++i) {
    const double t = plan.points[i];
    // Each shot's interval runs up to the next point. The last one runs to the movie's end, or
    // ends at its own point when the end lies earlier.
    const double next = i + 1 < plan.points.size() ? plan.points[i + 1] : std::max(end, t);
    GrabbedShot shot;
    bool grey = false;
    try {
      // Grab draws into shot_, which is reused for every shot.
      shot = grabber.Grab({t, next, scale_w, scale_h}, shot_);
    } catch (const MovieCutOff&) {
      // A cut-off is caught ahead of the MovieError handler, so it reaches Make to be replanned
      // instead of becoming a grey tile.
      throw;
    } catch (const MovieError& e) {
      // One damaged stretch costs its shots, not the sheet: an even grey tile stamped with
      // the point's time stands in for each.
      if (lost.empty()) lost = e.what();
      ++lost_count;
      grey = true;
      // NaN marks the tile as having no frame time, so frame_time below falls back to the planned
      // point.
      shot.time = std::numeric_limits<double>::quiet_NaN();
      shot_.Reset(scale_w, scale_h, kLostShot);
    }
    const RgbImage* picture = &shot_;
    // The picture is turned into turned_ only when the movie is rotated; otherwise shot_ is
    // blitted as it is.
    if (info.quarter_turns != 0) {
      RotateClockwise(shot_, info.quarter_turns, turned_);
      picture = &turned_;
    }
    Blit(*picture, canvas_, layout.ShotX(static_cast<int>(i)), layout.ShotY(static_cast<int>(i)));
    // A lost shot, or a frame without a finite time, is stamped with its planned point.
    const double frame_time = std::isfinite(shot.time) ? shot.time : t;
    // As players show the position: from the movie's start.
    const std::string stamp = FormatClock(frame_time - info.origin, tenths);
    if (options_.verbose) {
      log_(movie + ": shot " + std::to_string(i + 1) + " for " + Seconds(t) + ": frame at " +
           Seconds(frame_time) + ", stamp " + stamp +
           (grey                        ? " (no picture: grey tile)"
            : !std::isfinite(shot.time) ? " (the frame has no time: stamped with the point's)"
            : shot.checks_passed        ? ""
                                        : " (best of the frames tried)"));
    }
    stamps_.push_back(stamp);
    // Clamped at zero for the shot record, while the stamp keeps the unclamped difference.
    shot_seconds_.push_back(std::max(0.0, frame_time - info.origin));
  }
  // With no picture at all the sheet fails, giving the first reason. A partial loss only warns,
  // e.g. "3 of 12 shots show grey tiles (reason)".
  if (lost_count == plan.points.size()) throw MovieError(lost);
  if (lost_count > 0) {
    warnings_.push_back("warning: " + std::to_string(lost_count) + " of " +
                        std::to_string(plan.points.size()) + " shots show grey tiles (" + lost +
                        ")");
  }
}

void SheetMaker::DrawStamps(TextRenderer& text, const SheetLayout& layout, int px) {
  // Outline and margin grow with the stamp: 18 px gives an outline of 2 and a margin of 4, and
  // small sizes keep at least 1 and 2.
  const int outline = std::max(1, px / 9);
  const int margin = std::max(2, px / 4);
  // The descent is the line height left below the ascent. Half of it lifts the baseline so that
  // descenders stay inside the shot.
  const int descent = text.LineHeight(px) - text.Ascent(px);
  for (size_t i = 0; i < stamps_.size(); ++i) {
    const std::u32string stamp = DecodeUtf8Lossy(stamps_[i]);
    // Anchored at the shot's bottom-right corner; the stamp is right-aligned using its measured
    // width.
    const int x = layout.ShotX(static_cast<int>(i)) + layout.grid.shot_width;
    const int y = layout.ShotY(static_cast<int>(i)) + layout.grid.shot_height;
    text.Draw(canvas_, x - text.Measure(stamp, px) - margin, y - margin - std::max(0, descent / 2),
              stamp, px, kStampText, outline, kStampOutline);
  }
}

void SheetMaker::DrawHeader(TextRenderer& text, const std::vector<std::string>& info_lines,
                            int info_px, int title_px, const SheetLayout& layout) {
  const int x = layout.header_pad;
  // Asked once per header; DecodeForDrawing is told whether the font can draw these two
  // characters.
  const bool symbols = text.CanDraw(U"\u2424\u2401");
  if (options_.title && !options_.title->empty()) {
    // The baseline sits one ascent below the title's top, capped at the pitch so that a tall
    // ascent cannot push the title into the line below.
    text.Draw(canvas_, x, layout.title_top + std::min(text.Ascent(title_px), LinePitch(title_px)),
              DecodeForDrawing(*options_.title, symbols), title_px, kText);
  }
  const int line = LinePitch(info_px);
  const int ascent = std::min(text.Ascent(info_px), line);
  // Info lines stack at the fixed pitch from info_top, with the same capped ascent for each.
  for (size_t k = 0; k < info_lines.size(); ++k) {
    text.Draw(canvas_, x, layout.info_top + static_cast<int>(k) * line + ascent,
              DecodeForDrawing(info_lines[k], symbols), info_px, kText);
  }
}

}  // namespace quenvik::sheet
