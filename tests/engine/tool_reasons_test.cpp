// The sheet tool's reasons recognised by their English wording and handed to the translator,
// the values inside them kept; anything else left as the tool wrote it.
#include "engine/tool_reasons.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/tool_failures.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace quenvik {
namespace {

// Marks every text it is asked for, so a test sees what was recognised and what was kept.
class Marking : public TextTranslator {
 protected:
  std::string Lookup(SourceText source) const override {
    return std::string("<") + source.text + ">";
  }
};

TEST(ToolReasonsTest, KnownReasonsAreTranslatedWithTheirValuesKept) {
  const Marking marked;
  struct Case {
    const char* tool;
    const char* shown;
  };
  const Case cases[] = {
      {"not a movie, or damaged (invalid data)", "<not a movie, or damaged (invalid data)>"},
      {"empty file", "<empty file>"},
      // A text without a value is not taken for the one with a value that starts alike.
      {"cannot decode: bad codec parameters", "<cannot decode: bad codec parameters>"},
      {"cannot decode: Function not implemented", "<cannot decode: Function not implemented>"},
      // A value that is itself a known text (the system's words) is translated too.
      {"cannot open: Permission denied", "<cannot open: <Permission denied>>"},
      {"cannot open: gave up, reading took too long",
       "<cannot open: <gave up, reading took too long>>"},
      {"damaged: reading stops at 40 % of the file, no picture after 0:12:30",
       "<damaged: reading stops at 40 % of the file, no picture after 0:12:30>"},
      {"the sheet would be too large (70000x81234 pixels): ask for a smaller width",
       "<the sheet would be too large (70000x81234 pixels): ask for a smaller width>"},
      {"no decoder for video codec vp9 (VP9)", "<no decoder for video codec vp9 (VP9)>"},
      // Not in the set: the tool's own words.
      {"a reason from a newer tool", "a reason from a newer tool"},
      {"empty file, and more", "empty file, and more"},
      {"cannot open: ", "cannot open: "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolReasonText(c.tool, marked), c.shown) << c.tool;
}

TEST(ToolReasonsTest, AFailureLineTranslatesTheReasonAfterThePath) {
  const Marking marked;
  // The path may itself hold ": " and words of a reason: only what follows it is read.
  const std::string movie = "/m/empty file: a.avi";
  EXPECT_EQ(FailureLine(movie, movie + ": empty file\n", 1 << 8, marked), movie + ": <empty file>");
  EXPECT_EQ(FailureLine(movie, "mtn.exe: empty file\n", 1 << 8, marked),
            movie + ": mtn.exe: empty file");
}

#ifdef QUENVIK_SHEET_TOOL
// The sheet tool as built writes reasons the window knows: its wording and the table above
// are kept together.
TEST(ToolReasonsTest, TheSheetToolsOwnReasonsAreKnown) {
  const test::TempDir dir;
  test::WriteFile(dir / "empty.avi", "");
  test::WriteFile(dir / "text.avi", std::string(4096, 'x'));
  ::mkdir((dir / "folder.avi").c_str(), 0700);
  const Marking marked;
  for (const char* name : {"empty.avi", "text.avi", "folder.avi", "missing.avi"}) {
    const std::string movie = dir / name;
    const int err = ::open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = test::Spawn(QUENVIK_SHEET_TOOL, {movie}, {}, err);
    ::close(err);
    ASSERT_EQ(test::WaitWithLimit(pid, 60), 1) << name;
    const std::string line = FailureLine(movie, test::ReadFile(dir / "stderr"), 1 << 8, marked);
    EXPECT_EQ(line.substr(0, movie.size() + 3), movie + ": <") << line;
  }
}
#endif

}  // namespace
}  // namespace quenvik
