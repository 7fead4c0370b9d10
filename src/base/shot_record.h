// A sheet's shot record: where each shot lies on the sheet and the time of the frame it
// shows, kept by the sheet tool in JPEG comments beside its options record, so it travels
// with the file when it is copied.
//
// Line format, version 1 (lines end with "\n"; numbers in ASCII, decimal point):
//   quenvik-shots 1
//   sheet <width> <height> <shots>
//   shot <n> <x> <y> <w> <h> <seconds>
//   ...
// The first line names the format and its version; a reader skips a record of a version it
// does not know. "sheet" gives the picture's size in pixels and the number of shots. Each
// "shot" line gives shot number n (1 = top left, then row by row), its rectangle on the sheet
// in pixels (left, top, width, height) and the time of its frame in seconds from the movie's
// start, as a player counts the position (the same time its stamp shows, to the millisecond).
// Lines whose first word is not known are skipped, so later additions need no new version.
// When the lines do not fit in one comment (65,533 bytes), the shots are spread over several
// comments in a row, each starting with the same two lines; together they name every shot
// from 1 to <shots> exactly once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenvik {

inline constexpr std::string_view kShotRecordPrefix = "quenvik-shots ";
inline constexpr int kShotRecordVersion = 1;

struct ShotPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  double seconds = 0;  // the frame's time from the movie's start
  bool operator==(const ShotPlace&) const = default;
};

struct ShotRecord {
  int sheetWidth = 0;
  int sheetHeight = 0;
  std::vector<ShotPlace> shots;  // in shot-number order
  bool operator==(const ShotRecord&) const = default;
};

// The record as JPEG comment texts: one, or several when it is longer than one comment can
// hold. Empty when it would take more than kMaxShotComments comments (a sheet of tens of
// thousands of tiny shots): such a sheet carries no record.
inline constexpr std::size_t kMaxShotComments = 12;
std::vector<std::string> FormatShotRecord(const ShotRecord& record);

// The record held by these comment texts (all comments of the sheet that begin with
// kShotRecordPrefix, in file order). nullopt when there are none, when the version is not
// ours, or when anything is damaged: a line that does not read, a shot outside the sheet, a
// shot missing or named twice, comments that disagree about the sheet.
std::optional<ShotRecord> ParseShotRecord(const std::vector<std::string>& comments);

// The shot record of the JPEG file at `path`, read from its header alone with the bounded
// reader of jpeg_comment.h. nullopt where the file holds none that reads.
std::optional<ShotRecord> ReadShotRecord(const std::string& path);

// The seconds as the record writes them: three decimals, with a point.
std::string ShotSeconds(double seconds);

}  // namespace quenvik
