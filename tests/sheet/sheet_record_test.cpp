// The sheet's record of how it was made, and reading it back from a JPEG's markers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "base/jpeg_comment.h"
#include "base/sheet_options.h"
#include "base/sheet_record.h"
#include "base/version.h"
#include "support/temp_dir.h"

namespace quenvik::sheet {
namespace {

using quenvik::test::TempDir;
using quenvik::test::WriteFile;

std::string Record(const std::vector<std::string>& args) {
  std::vector<std::string> with_movie = args;
  with_movie.push_back("m.avi");
  return SheetRecord(ParseOptions(with_movie));
}

const std::string kHead = std::string("quenvik-sheet ") + QUENVIK_VERSION + "; ";
const std::string kDefaults = "-c3 -r0 -s120 -w1024 -h100 -g0 -j90 -D12 -B0 -E0 -b0.8";

struct RecordCase {
  std::vector<std::string> args;
  std::string options;  // the record after the tool's name and version
};

TEST(SheetRecord, CanonicalForm) {
  const std::vector<RecordCase> cases = {
      {{}, kDefaults},
      // Defaults written out; values attached or apart; a decimal comma or point.
      {{"-c3", "-b", "0.80", "-s", "120"}, kDefaults},
      {{"-b0,8"}, kDefaults},
      {{"-b.8"}, kDefaults},
      // Options that leave the picture as it is.
      {{"-v", "-n", "-P", "-u", "-o", "_x.jpg", "-O", "/tmp/out"}, kDefaults},
      // Quenvik's usual list.
      {{"-P", "-h32", "-n", "-c3", "-r4", "-s120", "-w1024", "-g0", "-j80", "-D12", "-B0", "-E0",
        "-b0,80"},
       "-c3 -r4 -s120 -w1024 -h32 -g0 -j80 -D12 -B0 -E0 -b0.8"},
      {{"-B1.5", "-E", "0,25", "-s7.5", "-b2", "-w0"},
       "-c3 -r0 -s7.5 -w0 -h100 -g0 -j90 -D12 -B1.5 -E0.25 -b2"},
      // Switches in one order, whatever order they came in.
      {{"-Z", "-T", "Trip", "-i", "-t"}, kDefaults + " -t -i -T \"Trip\" -Z"},
      {{"-T", ""}, kDefaults},  // an empty title draws nothing
      {{"-T", "a \"b\" c\\d\ne"}, kDefaults + " -T \"a \\\"b\\\" c\\\\d\\x0ae\""},
      // (The escape ends where the literal does: "\x9cb" would read on into the letters.)
      {{"-T",
        "Reise nach \xc3\x9c"
        "berlingen"},
       kDefaults + " -T \"Reise nach \xc3\x9c"
                   "berlingen\""},
  };
  for (const RecordCase& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    EXPECT_EQ(Record(c.args), kHead + c.options);
  }
}

void SetMtime(const std::string& path, time_t seconds, long nanos) {
  const timespec times[2] = {{seconds, nanos}, {seconds, nanos}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A font is named by its path, size and modification time: the same file name with other
// contents gives another record. The path is quoted whatever it holds.
TEST(SheetRecord, FontByPathSizeAndTime) {
  const TempDir dir;
  const std::string font = dir / "My \"Font\".ttf";
  WriteFile(font, "12345");
  SetMtime(font, 1700000000, 5);
  const std::string expected =
      kHead + kDefaults + " -f \"" + dir.Path() + "/My \\\"Font\\\".ttf\" 5 1700000000.000000005";
  EXPECT_EQ(Record({"-f", font}), expected);
  EXPECT_EQ(Record({"-f " + font}), expected);  // Quenvik's one-string form

  WriteFile(font, "123456");
  SetMtime(font, 1700000000, 5);
  EXPECT_NE(Record({"-f", font}), expected);
  EXPECT_EQ(Record({"-f", dir / "gone.ttf"}),
            kHead + kDefaults + " -f \"" + dir.Path() + "/gone.ttf\" missing");
}

TEST(SheetRecord, VeryLongTitleIsNamedByADigest) {
  const std::string a(100000, 'a');
  std::string b = a;
  b[50000] = 'b';
  const std::string ra = Record({"-T", a});
  EXPECT_LT(ra.size(), 200u);
  EXPECT_EQ(ra, Record({"-T", a}));
  EXPECT_NE(ra, Record({"-T", b}));
}

// JPEG segments by hand: marker code and payload.
std::string Segment(unsigned char code, const std::string& payload) {
  const size_t n = payload.size() + 2;
  return std::string{'\xff', static_cast<char>(code), static_cast<char>(n >> 8),
                     static_cast<char>(n & 0xff)} +
         payload;
}

const std::string kSoi = "\xff\xd8";
const std::string kApp0 = Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
const std::string kScan = Segment(0xDA, std::string(10, '\0')) + "scan data\xff\xd9";
const std::string kMine = "quenvik-sheet 9; -c3";

struct CommentCase {
  const char* what;
  std::string bytes;
  std::optional<std::string> found;
};

TEST(JpegComment, ReadsTheRecordFromTheMarkersAndSurvivesDamage) {
  const std::string big_exif = Segment(0xE1, std::string(65000, 'x'));
  const std::vector<CommentCase> cases = {
      {"after JFIF", kSoi + kApp0 + Segment(0xFE, kMine) + kScan, kMine},
      {"after another comment and fill bytes",
       kSoi + kApp0 + Segment(0xFE, "quenvik-sheets, made by hand") + "\xff\xff" +
           Segment(0xFE, kMine) + kScan,
       kMine},
      {"after large segments", kSoi + big_exif + big_exif + Segment(0xFE, kMine) + kScan, kMine},
      {"no record", kSoi + kApp0 + Segment(0xFE, "quenvik") + kScan, std::nullopt},
      {"only after the scan", kSoi + kApp0 + kScan + Segment(0xFE, kMine), std::nullopt},
      {"empty file", "", std::nullopt},
      {"not a JPEG", "GIF89a" + Segment(0xFE, kMine), std::nullopt},
      {"start only", kSoi, std::nullopt},
      {"cut in the record", (kSoi + kApp0 + Segment(0xFE, kMine)).substr(0, 30), std::nullopt},
      {"length below 2", kSoi + "\xff\xfe\x00\x01" + kMine, std::nullopt},
      {"garbage between segments", kSoi + kApp0 + "zz" + Segment(0xFE, kMine), std::nullopt},
      {"length running past the end", kSoi + "\xff\xfe\xff\xff" + kMine, std::nullopt},
  };
  const TempDir dir;
  for (const CommentCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "s.jpg", c.bytes);
    EXPECT_EQ(ReadJpegComment(dir / "s.jpg", kRecordPrefix), c.found);
  }
}

TEST(JpegComment, NoFileFolderOrPipeGivesNothingAtOnce) {
  const TempDir dir;
  EXPECT_EQ(ReadJpegComment(dir / "none.jpg", "quenvik-sheet "), std::nullopt);
  EXPECT_EQ(ReadJpegComment(dir.Path(), "quenvik-sheet "), std::nullopt);
  ASSERT_EQ(::mkfifo((dir / "pipe_s.jpg").c_str(), 0600), 0);
  EXPECT_EQ(ReadJpegComment(dir / "pipe_s.jpg", "quenvik-sheet "), std::nullopt);
}

}  // namespace
}  // namespace quenvik::sheet
