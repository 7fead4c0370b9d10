// The program's own command line, read before the toolkit starts.
#include "app/startup/program_arguments.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace quenvik::test {
namespace {

using Action = ProgramArguments::Action;

// One row of the table: the argument list passed to ParseProgramArguments, the action expected,
// the paths kept, and the error text, which is empty unless the action is kUsageError.
struct ArgsCase {
  std::vector<std::string> args;
  Action action;
  std::vector<std::string> paths;
  std::string error;
};

// The rows show that a help or version option wins over paths given before it and that options are
// read left to right, so the first option decides. An unknown option ends in kUsageError with its
// name quoted, even a single-dash one such as -platform. Paths stay empty whenever the action is
// not kRun.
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
    // One test runs every row, so each failure is labelled with the printed argument list.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ProgramArguments parsed = ParseProgramArguments(c.args);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.paths, c.paths);
    EXPECT_EQ(parsed.error, c.error);
  }
}

// AbsolutePath joins a relative path onto the given folder and drops "." components, a trailing
// one included. ".." and doubled slashes stay, "./" keeps its trailing slash, and "/." becomes
// "/".
TEST(ProgramArguments, RelativePathsAreTakenFromTheCurrentFolderWithoutDotComponents) {
  const std::pair<std::string, std::string> cases[] = {
      {"a/../b.mkv", "/home/u/a/../b.mkv"},  // ".." stays: a link may lead elsewhere
      {"/abs//x.mkv", "/abs//x.mkv"},
      {"./one/a.avi", "/home/u/one/a.avi"},
      {"one/./two/./a.avi", "/home/u/one/two/a.avi"},
      {".", "/home/u"},
      {"./", "/home/u/"},
      {"one/.", "/home/u/one"},
      {"/.", "/"},
      {".hidden/a.avi", "/home/u/.hidden/a.avi"},
      {"../a.avi", "/home/u/../a.avi"},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(AbsolutePath(path, "/home/u"), expected) << path;
  }
  // With "/" as the folder no doubled slash appears: "b.mkv" becomes "/b.mkv".
  EXPECT_EQ(AbsolutePath("b.mkv", "/"), "/b.mkv");
}

// The folder and the file exist, so found holds them made absolute against dir. The missing name,
// the dangling link and "/no/such" go to missing exactly as given. Both lists keep the input
// order.
TEST(ProgramArguments, PathsThatNameNothingAreSetApartAndTheRestKeptInOrder) {
  TempDir dir;
  WriteFile(dir / "a.avi", "");
  ::mkdir((dir / "one").c_str(), 0755);
  ::symlink("gone.avi", (dir / "dangling.avi").c_str());
  const CommandLinePaths paths = FindCommandLinePaths(
      {"./one", "missing.avi", "a.avi", "dangling.avi", "/no/such"}, dir.Path());
  EXPECT_EQ(paths.found, (std::vector<std::string>{dir / "one", dir / "a.avi"}));
  EXPECT_EQ(paths.missing, (std::vector<std::string>{"missing.avi", "dangling.avi", "/no/such"}));
}

// Only b.mkv is reported: a.avi passes the predicate, and folder.mkv is a directory, so its name
// is never checked. Each line is the program name, the message, the full path and a newline.
TEST(ProgramArguments, FilesOfUnlistedTypesAreSaidOnTheirOwnLine) {
  TempDir dir;
  WriteFile(dir / "a.avi", "");
  WriteFile(dir / "b.mkv", "");
  ::mkdir((dir / "folder.mkv").c_str(), 0755);  // a folder is walked, not judged by its name
  // An unnamed temporary stream captures the report; it is rewound before being read back.
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ReportUnlistedFiles(out, "quenvik", {dir / "a.avi", dir / "b.mkv", dir / "folder.mkv"},
                      [](const std::string& path) { return path.ends_with(".avi"); });
  std::rewind(out);
  std::string said;
  for (int c; (c = std::fgetc(out)) != EOF;) said += static_cast<char>(c);
  std::fclose(out);
  EXPECT_EQ(said, "quenvik: not added, its type is not in the file types list: " + (dir / "b.mkv") +
                      "\n");
}

}  // namespace
}  // namespace quenvik::test
