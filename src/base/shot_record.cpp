/*
 * Writes a sheet's shot record as JPEG comment texts and reads it back. FormatShotRecord fills
 * comments line by line, starting a new one with the same header when the next line would pass the
 * comment limit. ParseShotRecord requires each comment to open with the prefix line and hold one
 * sheet line before its shots, and checks that all comments agree and together name each shot
 * exactly once. ReadShotRecord takes the comments from the file and hands them to ParseShotRecord.
 */
#include "base/shot_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "base/jpeg_comment.h"

namespace quenvik {
namespace {

constexpr std::size_t kLongestComment = 65533;
// Far beyond any sheet the tool makes; bounds what a damaged record can make us allocate.
constexpr long long kMostShots = 1'000'000;

std::string Header(const ShotRecord& r) {
  return std::string(kShotRecordPrefix) + std::to_string(kShotRecordVersion) + "\nsheet " +
         std::to_string(r.sheetWidth) + " " + std::to_string(r.sheetHeight) + " " +
         std::to_string(r.shots.size()) + "\n";
}

// Splits on blanks only; runs of blanks and leading or trailing blanks yield no empty words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// True only when the whole word reads as T: "12a" or "" fail, as does a number that does not fit
// T.
template <typename T>
bool Read(std::string_view word, T& out) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string ShotSeconds(double seconds) {
  char buf[64];
  // Negative times are written as zero, and 12.3456 gives "12.346". A value whose fixed form
  // passes 64 bytes, such as 1e300, makes to_chars fail and is written as "0.000".
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::max(0.0, seconds), std::chars_format::fixed, 3);
  return ec == std::errc() ? std::string(buf, end) : std::string("0.000");
}

std::vector<std::string> FormatShotRecord(const ShotRecord& record) {
  const std::string header = Header(record);
  std::vector<std::string> comments;
  std::string current = header;
  for (std::size_t i = 0; i < record.shots.size(); ++i) {
    const ShotPlace& s = record.shots[i];
    const std::string line = "shot " + std::to_string(i + 1) + " " + std::to_string(s.x) + " " +
                             std::to_string(s.y) + " " + std::to_string(s.width) + " " +
                             std::to_string(s.height) + " " + ShotSeconds(s.seconds) + "\n";
    if (current.size() + line.size() > kLongestComment) {
      comments.push_back(std::move(current));
      // Reaching the limit with a line still to place means one more comment would be needed, so
      // the whole record is dropped.
      if (comments.size() == kMaxShotComments) return {};
      current = header;
    }
    current += line;
  }
  comments.push_back(std::move(current));
  return comments;
}

std::optional<ShotRecord> ParseShotRecord(const std::vector<std::string>& comments) {
  if (comments.empty()) return std::nullopt;
  ShotRecord record;
  long long count = -1;
  std::vector<bool> seen;
  for (const std::string& comment : comments) {
    std::string_view rest(comment);
    bool first = true;
    bool sized = false;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      const std::vector<std::string_view> w = Words(line);
      if (first) {
        int version = 0;
        if (w.size() != 2 || std::string(w[0]) + " " != kShotRecordPrefix || !Read(w[1], version) ||
            version != kShotRecordVersion) {
          return std::nullopt;
        }
        first = false;
        continue;
      }
      if (w.empty()) continue;
      if (w[0] == "sheet") {
        int width = 0, height = 0;
        long long n = 0;
        // sized refuses a second sheet line in one comment; the bound on n caps the resize below.
        if (sized || w.size() != 4 || !Read(w[1], width) || !Read(w[2], height) || !Read(w[3], n) ||
            width < 1 || height < 1 || n < 0 || n > kMostShots) {
          return std::nullopt;
        }
        if (count < 0) {
          record.sheetWidth = width, record.sheetHeight = height, count = n;
          record.shots.resize(static_cast<std::size_t>(n));
          seen.assign(static_cast<std::size_t>(n), false);
        } else if (width != record.sheetWidth || height != record.sheetHeight || n != count) {
          return std::nullopt;
        }
        sized = true;
      } else if (w[0] == "shot") {
        long long n = 0;
        ShotPlace s;
        if (!sized || w.size() != 7 || !Read(w[1], n) || !Read(w[2], s.x) || !Read(w[3], s.y) ||
            !Read(w[4], s.width) || !Read(w[5], s.height) || !Read(w[6], s.seconds)) {
          return std::nullopt;
        }
        // The rectangle test is written as x > sheetWidth - width so that no sum of two ints can
        // overflow. For example, on a 1000-wide sheet a shot at x 900 with width 200 fails,
        // because 900 > 800.
        if (n < 1 || n > count || seen[static_cast<std::size_t>(n - 1)] || s.x < 0 || s.y < 0 ||
            s.width < 1 || s.height < 1 || s.x > record.sheetWidth - s.width ||
            s.y > record.sheetHeight - s.height || !std::isfinite(s.seconds) || s.seconds < 0) {
          return std::nullopt;
        }
        seen[static_cast<std::size_t>(n - 1)] = true;
        record.shots[static_cast<std::size_t>(n - 1)] = s;
      }
      // Other words: later additions to version 1, skipped.
    }
    // A comment holding only its prefix line, or lacking a sheet line, spoils the record.
    if (!sized) return std::nullopt;
  }
  // Each number from 1 to count must have appeared in some comment.
  if (std::find(seen.begin(), seen.end(), false) != seen.end()) return std::nullopt;
  return record;
}

std::optional<ShotRecord> ReadShotRecord(const std::string& path) {
  const std::optional<std::vector<std::string>> comments =
      ReadJpegComments(path, kShotRecordPrefix);
  if (!comments) return std::nullopt;
  return ParseShotRecord(*comments);
}

}  // namespace quenvik
