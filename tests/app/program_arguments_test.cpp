// The program's own command line, read before the toolkit starts.
#include "app/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvik::test {
namespace {

using Action = ProgramArguments::Action;

struct ArgsCase {
  std::vector<std::string> args;
  Action action;
  std::vector<std::string> paths;
  std::string error;
};

TEST(ProgramArguments, Table) {
  const std::vector<ArgsCase> cases = {
      {{}, Action::kRun, {}, ""},
      {{"a.mkv", "Videos"}, Action::kRun, {"a.mkv", "Videos"}, ""},
      {{"--help"}, Action::kHelp, {}, ""},
      {{"a.mkv", "-h"}, Action::kHelp, {}, ""},
      {{"--version"}, Action::kVersion, {}, ""},
      {{"-V", "--bogus"}, Action::kVersion, {}, ""},  // the first option decides
      {{"--bogus", "--help"}, Action::kUsageError, {}, "unknown option '--bogus'"},
      {{"-platform", "xcb"}, Action::kUsageError, {}, "unknown option '-platform'"},
      // After "--" everything is a path; a lone "-" always is one.
      {{"--", "--help", "-x.avi"}, Action::kRun, {"--help", "-x.avi"}, ""},
      {{"-", "caf\xe9.avi"}, Action::kRun, {"-", "caf\xe9.avi"}, ""},
  };
  for (const ArgsCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ProgramArguments parsed = ParseProgramArguments(c.args);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.paths, c.paths);
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(ProgramArguments, RelativePathsAreTakenFromTheCurrentFolderAndOtherwiseKept) {
  EXPECT_EQ(AbsolutePath("a/../b.mkv", "/home/u"), "/home/u/a/../b.mkv");
  EXPECT_EQ(AbsolutePath("b.mkv", "/"), "/b.mkv");
  EXPECT_EQ(AbsolutePath("/abs//x.mkv", "/home/u"), "/abs//x.mkv");
}

}  // namespace
}  // namespace quenvik::test
