// "Skip existing sheets": Generate passes over movies whose sheet is up to date without
// starting a tool, shows them as such, and counts them in the message at the end.
#include <QCheckBox>
#include <QIcon>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <string>
#include <vector>

#include "base/sheet_options.h"
#include "base/sheet_record.h"
#include "engine/command_line.h"
#include "engine/thumbnail_options.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "files/path_rules.h"
#include "form_fixture.h"
#include "support/temp_dir.h"

namespace quenvik::test {
namespace {

using Lines = std::vector<std::string>;

// The smallest file the up-to-date look accepts as a sheet: a JPEG's start and one comment
// holding `record`. The look reads markers only, so no picture is needed.
std::string JpegWithComment(const std::string& record) {
  const std::size_t length = record.size() + 2;
  std::string bytes = "\xFF\xD8\xFF\xFE";
  bytes += static_cast<char>(length >> 8);
  bytes += static_cast<char>(length & 0xFF);
  return bytes + record;
}

// The record the sheet tool would write for `movie` with the argument list the window
// builds from `options`.
std::string RecordFor(const ThumbnailOptions& options, const std::string& movie) {
  std::vector<std::string> params;
  BuildArguments(options, movie, params);
  std::vector<std::string> argv = SplitCommandLine(JoinCommandLine("mtn.exe", params));
  argv.erase(argv.begin());
  return sheet::SheetRecord(sheet::ParseOptions(argv));
}

class SkipTest : public FormTest {
 protected:
  // The window with "Skip existing sheets" as stored, the stand-in tool installed and
  // writing a sheet for each movie it is started for.
  TForm1& SkippingForm(const std::string& moreSettings = {}) {
    WriteFile(IniPath(), "[mtn]\nSkipExisting=1\n" + moreSettings);
    InstallFakeTool(ToolPath());
    ::setenv("QUENVIK_TOOL_WRITE_SHEET", "1", 1);
    ::setenv("QUENVIK_TOOL_FAIL", "bad", 1);
    TForm1& f = Form();
    EXPECT_TRUE(Probe(f).Controls().chkSkipExisting->isChecked());
    return f;
  }
  ~SkipTest() override {
    ::unsetenv("QUENVIK_TOOL_WRITE_SHEET");
    ::unsetenv("QUENVIK_TOOL_FAIL");
  }
  std::string Drop(TForm1& f, const std::string& name) {
    const std::string movie = MakeMovie(name);
    Probe(f).FileDropper1().DropPath(movie);
    return movie;
  }
  // A sheet for `movie`, newer than it, recording `options`.
  static void WriteSheet(const std::string& movie, const ThumbnailOptions& options) {
    WriteFile(SheetFileName(movie), JpegWithComment(RecordFor(options, movie)));
  }
  // The movies (last argument) the stand-in tool was started for.
  Lines StartedMovies() const {
    Lines movies;
    for (const std::string& line : ReadLog(LogPath())) {
      if (line != "end") movies.push_back(SplitTabs(line).back());
    }
    return movies;
  }
};

TEST_F(SkipTest, UpToDateSheetsStartNoToolAndTheOthersGetUpdate) {
  TForm1& f = SkippingForm();
  const std::string kept1 = Drop(f, "kept1.avi");
  const std::string other = Drop(f, "other.avi");
  const std::string kept2 = Drop(f, "kept2.avi");
  const std::string fresh = Drop(f, "fresh.avi");
  const std::string bad = Drop(f, "bad.avi");
  const ThumbnailOptions options = f.ReadOptions();
  WriteSheet(kept1, options);
  WriteSheet(kept2, options);
  ThumbnailOptions wider = options;
  wider.Columns = options.Columns + 1;
  WriteSheet(other, wider);  // made with other settings: made again

  ASSERT_TRUE(GenerateAndWait(f));

  // Only the movies that need a sheet started a tool, each told -u just before the movie.
  EXPECT_EQ(StartedMovies(), (Lines{other, fresh, bad}));
  for (const std::string& line : ReadLog(LogPath())) {
    if (line == "end") continue;
    const Lines args = SplitTabs(line);
    ASSERT_GE(args.size(), 3u);
    EXPECT_EQ(args[args.size() - 2], "-u") << line;
  }
  FileListModel& list = Probe(f).FileList();
  const SheetState expected[] = {SheetState::kUpToDate, SheetState::kMade, SheetState::kUpToDate,
                                 SheetState::kMade, SheetState::kFailed};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(list.Entry(row).State, expected[row]) << row;
  EXPECT_TRUE(
      list.index(0, 2).data(Qt::ToolTipRole).toString().startsWith("Up to date: sheet from "));
  EXPECT_NE(list.index(0, 2).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
            list.index(1, 2).data(Qt::DecorationRole).value<QIcon>().cacheKey());
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 5);
  EXPECT_EQ(dialogs_.Messages,
            Lines{"2 made, 2 up to date, 1 got no sheet:\n" + bad + ": cannot decode"});

  // The box is kept at the close.
  Probe(f).SaveSettings();
  EXPECT_NE(ReadFile(IniPath()).find("\nSkipExisting=1\n"), std::string::npos);
}

// Whether the run waits for each tool or starts them all at once, a library whose sheets
// are all up to date starts nothing and says so.
TEST_F(SkipTest, AnUpToDateLibraryStartsNoProcess) {
  for (const char* synchronous : {"0", "1"}) {
    SCOPED_TRACE(std::string("Synchronous=") + synchronous);
    TForm1& f = SkippingForm(std::string("Synchronous=") + synchronous + "\n");
    std::vector<std::string> movies;
    for (int i = 0; i < 30; ++i) movies.push_back(Drop(f, "m" + std::to_string(i) + ".avi"));
    for (const std::string& movie : movies) WriteSheet(movie, f.ReadOptions());

    ASSERT_TRUE(GenerateAndWait(f));

    EXPECT_TRUE(ReadLog(LogPath()).empty());
    for (int row = 0; row < 30; ++row)
      EXPECT_EQ(Probe(f).FileList().Entry(row).State, SheetState::kUpToDate);
    EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 30);
    EXPECT_EQ(Probe(f).Controls().ProgressBar1->maximum(), 30);
    EXPECT_EQ(dialogs_.Messages, Lines{"0 made, 30 up to date."});
    EXPECT_EQ(Probe(f).Controls().Button1->text(), "Generate");
    EXPECT_TRUE(Probe(f).Controls().PageControl1->isEnabled());
    dialogs_.Messages.clear();
    ForgetForm();
  }
}

TEST_F(SkipTest, UncheckedEveryMovieStartsItsToolWithoutUpdate) {
  TForm1& f = SkippingForm();
  Probe(f).Controls().chkSkipExisting->setChecked(false);
  const std::string movie = Drop(f, "kept.avi");
  WriteSheet(movie, f.ReadOptions());
  ASSERT_TRUE(GenerateAndWait(f));
  const Lines log = ReadLog(LogPath());
  ASSERT_EQ(log.size(), 2u);
  Lines args = SplitTabs(log[0]);
  args.erase(args.begin(), args.begin() + 2);  // "start" and the working folder
  Lines expected;
  BuildArguments(f.ReadOptions(), movie, expected);
  expected.back() = movie;  // the launcher's quotes are gone on the tool's side
  EXPECT_EQ(args, expected);
  EXPECT_EQ(Probe(f).FileList().Entry(0).State, SheetState::kMade);
  EXPECT_TRUE(dialogs_.Messages.empty());
}

}  // namespace
}  // namespace quenvik::test
