// The shot record: its line format read back, and the record the tool writes for each layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "base/jpeg_comment.h"
#include "base/shot_record.h"
#include "sheet_test_support.h"

namespace quenvik::sheet::testing {
namespace {

ShotRecord Grid(int shots) {
  ShotRecord r{1000, 20 * ((shots + 9) / 10) + 40, {}};
  for (int i = 0; i < shots; ++i) {
    r.shots.push_back({(i % 10) * 100, 40 + (i / 10) * 20, 100, 20, i * 1.25 + 0.0004});
  }
  return r;
}

TEST(ShotRecordFormat, ReadsBackWhatItWrites) {
  const ShotRecord r = Grid(7);
  const std::vector<std::string> comments = FormatShotRecord(r);
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].substr(0, 43), "quenvik-shots 1\nsheet 1000 60 7\nshot 1 0 40");
  EXPECT_NE(comments[0].find("\nshot 7 600 40 100 20 7.500\n"), std::string::npos);
  const std::optional<ShotRecord> back = ParseShotRecord(comments);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->shots.size(), 7u);
  EXPECT_EQ(back->sheetWidth, 1000);
  EXPECT_EQ(back->shots[6].x, 600);
  EXPECT_DOUBLE_EQ(back->shots[3].seconds, 3.75);  // to the millisecond
}

TEST(ShotRecordFormat, ManyShotsSpreadOverSeveralComments) {
  const ShotRecord r = Grid(5000);
  const std::vector<std::string> comments = FormatShotRecord(r);
  ASSERT_GT(comments.size(), 1u);
  for (const std::string& c : comments) {
    EXPECT_LE(c.size(), 65533u);
    EXPECT_EQ(c.rfind("quenvik-shots 1\nsheet 1000 10040 5000\n", 0), 0u);
  }
  const std::optional<ShotRecord> back = ParseShotRecord(comments);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->shots.size(), 5000u);
  EXPECT_EQ(back->shots[4999].y, r.shots[4999].y);
  // One of the comments lost: the record is incomplete, so there is none.
  std::vector<std::string> lost = comments;
  lost.erase(lost.begin() + 1);
  EXPECT_FALSE(ParseShotRecord(lost));
  // Too long to keep at all.
  EXPECT_TRUE(FormatShotRecord(Grid(200000)).empty());
}

TEST(ShotRecordFormat, DamagedOrForeignRecordsReadAsNone) {
  const std::string head = "quenvik-shots 1\nsheet 100 50 2\n";
  const std::string one = "shot 1 0 0 50 50 1.000\n";
  struct Case {
    std::string text;
    bool reads;
  };
  const Case cases[] = {
      {head + one + "shot 2 50 0 50 50 2.5\n", true},
      {head + "shot 2 50 0 50 50 2.5\n" + one, true},           // any order
      {head + one + "label 2 x\nshot 2 50 0 50 50 2\n", true},  // unknown lines skipped
      {"quenvik-shots 2\nsheet 100 50 2\n" + one, false},       // a later version
      {"quenvik-shots one\nsheet 100 50 2\n" + one, false},
      {head + one, false},                             // shot 2 missing
      {head + one + one, false},                       // shot 1 twice
      {head + one + "shot 2 60 0 50 50 2\n", false},   // past the right edge
      {head + one + "shot 2 50 1 50 50 2\n", false},   // past the bottom
      {head + one + "shot 2 50 0 0 50 2\n", false},    // no width
      {head + one + "shot 3 50 0 50 50 2\n", false},   // no such shot
      {head + one + "shot 2 50 0 50 50 -1\n", false},  // before the start
      {head + one + "shot 2 50 0 50 50 nan\n", false},
      {head + one + "shot 2 50 0 50 50 2,5\n", false},      // a comma
      {head + one + "shot 2 50 0 50 50\n", false},          // a number short
      {head + one + "shot 2 50 0 50 50 2 9\n", false},      // one too many
      {"quenvik-shots 1\n" + one, false},                   // no sheet line
      {"quenvik-shots 1\nsheet 100 50 99999999\n", false},  // absurd count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseShotRecord({c.text}).has_value(), c.reads) << c.text;
  }
  EXPECT_FALSE(ParseShotRecord({}));
  // Two comments that disagree about the sheet.
  EXPECT_FALSE(
      ParseShotRecord({head + one, "quenvik-shots 1\nsheet 100 60 2\nshot 2 50 0 50 50 2\n"}));
  EXPECT_TRUE(ParseShotRecord({head + one, head + "shot 2 50 0 50 50 2\n"}));
}

// The frame time of each shot as the tool's verbose log gives it, from the movie's start.
std::vector<double> LoggedSeconds(const std::string& err) {
  double origin = 0;
  std::smatch m;
  if (std::regex_search(err, m, std::regex("movie from (-?[0-9.]+) s"))) {
    origin = std::stod(m[1]);
  }
  std::vector<double> out;
  const std::regex shot("frame at (-?[0-9.]+) s");
  for (std::sregex_iterator it(err.begin(), err.end(), shot), end; it != end; ++it) {
    out.push_back(std::stod((*it)[1]) - origin);
  }
  return out;
}

struct LayoutCase {
  std::string movie;
  std::vector<std::string> args;
  int shots;
  int columns;
  int gap;
  bool header;  // info text or title above the grid
};

class ShotRecordOfTheTool : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ShotRecordOfTheTool, RecordsEveryShotWhereItIsDrawn) {
  const LayoutCase& c = GetParam();
  MOVIE_OR_SKIP(movie, TestMovie, c.movie);
  const std::string dir = MakeTempDir();
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"-v", "-O", dir, movie});
  const RunResult run = RunTool(args);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<std::string> made = ListDir(dir);
  ASSERT_EQ(made.size(), 1u);
  const std::string sheetPath = dir + "/" + made[0];

  const std::optional<ShotRecord> record = ReadShotRecord(sheetPath);
  ASSERT_TRUE(record) << run.err;
  const std::optional<Picture> sheet = DecodeJpeg(sheetPath);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(record->sheetWidth, sheet->width);
  EXPECT_EQ(record->sheetHeight, sheet->height);
  ASSERT_EQ(static_cast<int>(record->shots.size()), c.shots);

  // A grid: equal shots, row by row, `gap` apart, below the header when there is one.
  const ShotPlace& first = record->shots[0];
  EXPECT_EQ(first.y > c.gap, c.header) << first.y;
  for (int i = 0; i < c.shots; ++i) {
    const ShotPlace& s = record->shots[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.width, first.width);
    EXPECT_EQ(s.height, first.height);
    EXPECT_EQ(s.x, first.x + (i % c.columns) * (first.width + c.gap)) << i;
    EXPECT_EQ(s.y, first.y + (i / c.columns) * (first.height + c.gap)) << i;
  }
  // Without a header and with a gap wide enough, the shots can be found in the picture
  // itself (to a pixel or two: JPEG blurs their edges).
  if (!c.header && c.gap >= 5) {
    const std::vector<Rect> found = FindShots(*sheet);
    ASSERT_EQ(found.size(), record->shots.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      const ShotPlace& s = record->shots[i];
      EXPECT_NEAR(found[i].x, s.x, 2);
      EXPECT_NEAR(found[i].y, s.y, 2);
      EXPECT_NEAR(found[i].w, s.width, 4);
      EXPECT_NEAR(found[i].h, s.height, 4);
    }
  }
  // Each time is the time of the frame the shot shows, counted from the movie's start.
  const std::vector<double> logged = LoggedSeconds(run.err);
  ASSERT_EQ(logged.size(), record->shots.size()) << run.err;
  for (std::size_t i = 0; i < logged.size(); ++i) {
    EXPECT_NEAR(record->shots[i].seconds, logged[i], 0.0006) << i;
    if (i > 0) EXPECT_GT(record->shots[i].seconds, record->shots[i - 1].seconds);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ShotRecordOfTheTool,
    ::testing::Values(
        // Quenvik's usual sheet: info text above a 3 x 4 grid.
        LayoutCase{"mpeg4-20s.avi", {"-c3", "-r4", "-w600"}, 12, 3, 0, true},
        // No header, a gap: rows and columns found in the picture as well.
        LayoutCase{"mpeg4-20s.avi", {"-c4", "-r2", "-g7", "-i", "-w600"}, 8, 4, 7, false},
        LayoutCase{"twelve.mkv", {"-c2", "-r3", "-g3", "-i", "-t", "-w400"}, 6, 2, 3, false},
        // Rows from the time step; a title and info text.
        LayoutCase{"twelve.mkv", {"-c5", "-r0", "-s2", "-T", "Trip", "-w800"}, 6, 5, 0, true},
        // A title alone, a gap; full-size shots.
        LayoutCase{"h264.mkv", {"-c2", "-r2", "-g4", "-i", "-T", "T", "-w0"}, 4, 2, 4, true},
        // A clock that starts at 10:00: times still count from the movie's start.
        LayoutCase{"ts-at-600.ts", {"-c3", "-r1", "-i", "-g2", "-w480"}, 3, 3, 2, false}));

TEST(ShotRecordOfTheTool, ASheetWithoutOrWithADamagedRecordHasNone) {
  MOVIE_OR_SKIP(movie, TestMovie, "twelve.mkv");
  const std::string dir = MakeTempDir();
  ASSERT_EQ(RunTool({"-c2", "-r2", "-w300", "-O", dir, movie}).exit_code, 0);
  const std::string sheet = dir + "/twelve_s.jpg";
  ASSERT_TRUE(ReadShotRecord(sheet));
  const std::string bytes = ReadFile(sheet);

  // A number of the record changed to a letter (same length: the file stays whole).
  std::string damaged = bytes;
  const std::size_t at = damaged.find("shot 3 ");
  ASSERT_NE(at, std::string::npos);
  damaged[at + 7] = 'x';
  WriteFile(dir + "/damaged_s.jpg", damaged);
  EXPECT_FALSE(ReadShotRecord(dir + "/damaged_s.jpg"));
  EXPECT_TRUE(DecodeJpeg(dir + "/damaged_s.jpg"));  // the picture itself is untouched

  // The record's comment renamed: another program's comment, and no record.
  std::string foreign = bytes;
  foreign.replace(foreign.find("quenvik-shots "), 14, "someone-else: ");
  WriteFile(dir + "/foreign_s.jpg", foreign);
  EXPECT_FALSE(ReadShotRecord(dir + "/foreign_s.jpg"));

  // Cut off inside the record.
  WriteFile(dir + "/cut_s.jpg", bytes.substr(0, bytes.find("shot 2 ")));
  EXPECT_FALSE(ReadShotRecord(dir + "/cut_s.jpg"));
  EXPECT_FALSE(ReadShotRecord(dir + "/missing_s.jpg"));
}

}  // namespace
}  // namespace quenvik::sheet::testing
