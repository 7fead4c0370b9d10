/*
 * Drives TAppExec, which starts an external program, against a probe program copied into temporary
 * folders. Each start of the probe leaves one .txt report in the folder named by
 * QUENVIK_PROBE_DIR, made of NUL-separated fields that ParseProbe turns into a Probe. TakeProbe
 * reads and removes that report, so each start is seen alone. The tests check argv, the working
 * folder, the executable path, the session, inherited descriptors, the lookup order, the error
 * numbers and texts, and that no ended child is left unreaped, which ZombieChildren counts from
 * /proc.
 */
#include "engine/app_exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/unique_fd.h"
#include "engine/program_lookup.h"
#include "engine/thumbnail_options.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace quenvik {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// What the probe program reported about one start.
struct Probe {
  std::string cwd;
  std::string exe;
  bool sessionLeader = false;
  Args stdFds;
  int otherFds = -1;
  Args argv;
};

Probe ParseProbe(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string data = ss.str();
  Args fields;
  for (std::size_t pos = 0; pos < data.size();) {
    const std::size_t end = data.find('\0', pos);
    fields.push_back(data.substr(pos, end - pos));
    pos = end + 1;
  }
  Probe p;
  // A short or missing report gives the default Probe (otherFds -1), which the tests' comparisons
  // then fail on. Field 7 is not read; argv starts at field 8.
  if (fields.size() < 8) return p;
  p.cwd = fields[0];
  p.exe = fields[1];
  p.sessionLeader = fields[2] == "1";
  p.stdFds = {fields[3], fields[4], fields[5]};
  // std::stoi throws if field 6 is not a number.
  p.otherFds = std::stoi(fields[6]);
  p.argv.assign(fields.begin() + 8, fields.end());
  return p;
}

std::vector<fs::path> ProbeFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() == ".txt") out.push_back(e.path());
  }
  return out;
}

// Children of this process that have ended but were not reaped.
int ZombieChildren() {
  int zombies = 0;
  const std::string self = std::to_string(::getpid());
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    // Entries of /proc without a readable stat file are not processes and are skipped.
    if (!std::getline(stat, line)) continue;
    // The command name in parentheses can hold spaces and ')', so the last ')' is taken; two
    // characters on, past ") ", come the state and the parent's pid.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == self && state == "Z") ++zombies;
  }
  return zombies;
}

class AppExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startDir_ = fs::current_path();
    out_ = fs::path(temp_.Path()) / "out";
    fs::create_directory(out_);
    // Made only once out_ is known, hence held by pointer; every probe started in the test reports
    // into out_.
    probeEnv_ = std::make_unique<test::ScopedEnv>("QUENVIK_PROBE_DIR", out_.c_str());
    // A descriptor without close-on-exec, which no started program may inherit.
    inheritable_.Reset(
        ::open((fs::path(temp_.Path()) / "inheritable").c_str(), O_CREAT | O_RDWR, 0600));
    // Stays open through the test, so a report of otherFds 0 shows the child did not get it.
    ASSERT_TRUE(inheritable_);
  }
  void TearDown() override {
    // Some tests change the working folder; going back keeps later tests unaffected.
    fs::current_path(startDir_);
    std::error_code ec;
    // The error_code form ignores files a test has already removed.
    for (const auto& f : cleanup_) fs::remove(f, ec);
  }

  // A copy of the probe program at `path`, removed after the test.
  void PlaceProbe(const fs::path& path) {
    fs::create_directories(path.parent_path());
    // QUENVIK_ARGV_PROBE is the built probe's path; overwriting lets a place be reused.
    fs::copy_file(QUENVIK_ARGV_PROBE, path, fs::copy_options::overwrite_existing);
    cleanup_.push_back(path);
  }

  // The single report of a waited-for start; clears it for the next start.
  Probe TakeProbe() {
    const auto files = ProbeFiles(out_);
    // Exactly one report is expected since the last take; removing it lets the next start's report
    // stand alone.
    EXPECT_EQ(files.size(), 1u);
    if (files.size() != 1) return {};
    Probe p = ParseProbe(files.front());
    fs::remove(files.front());
    return p;
  }

  test::TempDir temp_;
  fs::path startDir_;
  fs::path out_;
  std::unique_ptr<test::ScopedEnv> probeEnv_;
  std::vector<fs::path> cleanup_;
  UniqueFd inheritable_;
};

TEST_F(AppExecTest, StartsWithTheDefaults) {
  TAppExec e;
  // Before any Execute the error number is -1, with the text "No execution".
  EXPECT_EQ(e.ErrNo(), -1);
  EXPECT_EQ(e.ErrorText(), "No execution");
  EXPECT_TRUE(e.ChangeDir());
  EXPECT_FALSE(e.Wait());
  EXPECT_EQ(e.WindowState(), TWindowState::wsNormal);
  EXPECT_TRUE(e.ExeName().empty());
  EXPECT_TRUE(e.ExePath().empty());
  EXPECT_TRUE(e.ExeParams().empty());
  e.SetWindowState(TWindowState::wsMinimized);
  EXPECT_EQ(e.WindowState(), TWindowState::wsMinimized);
}

TEST_F(AppExecTest, ExePathDropsOneTrailingSlash) {
  // Exactly one trailing slash is dropped, except that "/" stays, so "/tools//" keeps one.
  const std::pair<const char*, const char*> cases[] = {
      {"/tools/", "/tools"},   {"/", "/"},           {"tools/", "tools"},
      {"/tools//", "/tools/"}, {"/tools", "/tools"}, {"", ""},
  };
  for (const auto& [in, stored] : cases) {
    TAppExec e;
    e.SetExePath(in);
    EXPECT_EQ(e.ExePath(), stored) << in;
  }
  TAppExec e;
  e.SetExePath("/tools//");
  // The slash is dropped only when the new text differs from the stored one; after Reset empties
  // the path, the same text is new again and loses its slash.
  e.SetExePath("/tools/");  // equal to the stored text: nothing happens
  EXPECT_EQ(e.ExePath(), "/tools/");
  e.Reset();
  e.SetExePath("/tools/");
  EXPECT_EQ(e.ExePath(), "/tools");
}

TEST_F(AppExecTest, ResetKeepsTheSwitches) {
  TAppExec e;
  e.SetExeName("mtn.exe");
  e.SetExePath("/x");
  e.SetExeParams({"-P", "-h32"});
  e.SetWait(true);
  e.SetChangeDir(false);
  e.SetWindowState(TWindowState::wsMaximized);
  // Reset clears the program, folder, parameters and error but keeps Wait, ChangeDir and the
  // window state.
  e.Reset();
  EXPECT_EQ(e.ErrNo(), -1);
  EXPECT_TRUE(e.ExeName().empty());
  EXPECT_TRUE(e.ExePath().empty());
  EXPECT_TRUE(e.ExeParams().empty());
  EXPECT_TRUE(e.Wait());
  EXPECT_FALSE(e.ChangeDir());
  EXPECT_EQ(e.WindowState(), TWindowState::wsMaximized);
}

TEST_F(AppExecTest, StartsTheToolWithTheIntendedArgvInItsFolder) {
  const fs::path tool = fs::path(temp_.Path()) / "my tools" / "quenvik-probe-tool";
  PlaceProbe(tool);
  // The quotes, backslashes, spaces and trailing backslash here, and the space in the tool's
  // folder, must reach the probe unchanged, each as a single argv entry.
  const std::string movie = (fs::path(temp_.Path()) / R"(say "hi" \ dir)" / R"(a b.avi\)").string();

  ThumbnailOptions options;
  options.AddTitle = true, options.Title = R"(Trip "2024" C:\)";
  options.UseFont = true, options.FontFile = "/usr/share/fonts/x y.ttf";
  TAppExec e;
  e.SetWait(true);
  e.SetExeName(tool.filename());
  // Given with a trailing slash, which SetExePath drops.
  e.SetExePath(tool.parent_path().string() + "/");
  BuildArguments(options, movie, e.ExeParams());
  {
    // The report exists when Execute returns only if Execute really waited.
    test::ScopedEnv slow("QUENVIK_PROBE_SLEEP_MS", "300");
    // The probe is slowed by 300 ms for this start only; the variable is gone once the block ends.
    e.Execute();
  }

  EXPECT_EQ(e.ErrNo(), 0);
  EXPECT_EQ(fs::current_path(), startDir_);  // the folder is the tool's, not ours
  const Probe p = TakeProbe();
  // argv[0] is the bare file name; the rest is BuildArguments' list for these options, with the
  // movie path last.
  EXPECT_EQ(p.argv, (Args{"quenvik-probe-tool", "-P", "-h32", "-n", "-c3", "-r4", "-s120", "-w1024",
                          "-g0", "-j80", "-D12", "-B0", "-E0", "-b0.80", "-f",
                          "/usr/share/fonts/x y.ttf", "-T", R"(Trip "2024" C:\)", movie}));
  EXPECT_EQ(p.cwd, tool.parent_path());
  EXPECT_EQ(p.exe, tool);
  EXPECT_TRUE(p.sessionLeader);
  // A waited program's errors are kept for the run's report; nothing else is open.
  EXPECT_EQ(p.stdFds[0], "/dev/null");
  EXPECT_EQ(p.stdFds[1], "/dev/null");
  // rfind from position 0 is a prefix test, since the descriptor's target may carry more after the
  // memfd name.
  EXPECT_EQ(p.stdFds[2].rfind("/memfd:quenvik-tool-errors", 0), 0u) << p.stdFds[2];
  // This count includes inheritable_, which is open without close-on-exec.
  EXPECT_EQ(p.otherFds, 0);
}

TEST_F(AppExecTest, AWaitedProgramsErrorsAndStatusAreKept) {
  PlaceProbe(fs::path(temp_.Path()) / "bin" / "quenvik-probe-tool");
  TAppExec e;
  e.SetWait(true);
  // One pass runs with QUENVIK_PROBE_FAIL set, where the probe writes that text to stderr and
  // exits 1, then one runs without it; the variable lives only through its own pass.
  for (const char* fail : {"/m/a.avi: cannot decode", static_cast<const char*>(nullptr)}) {
    std::unique_ptr<test::ScopedEnv> env;
    if (fail != nullptr) env = std::make_unique<test::ScopedEnv>("QUENVIK_PROBE_FAIL", fail);
    // Reset clears the last run's status and output but keeps Wait on.
    e.Reset();
    e.SetExeName("quenvik-probe-tool");
    e.SetExePath((fs::path(temp_.Path()) / "bin").string());
    e.Execute();
    TakeProbe();
    ASSERT_NE(e.ExitStatus(), -1);
    ASSERT_TRUE(WIFEXITED(e.ExitStatus()));
    EXPECT_EQ(WEXITSTATUS(e.ExitStatus()), fail ? 1 : 0);
    // The captured stderr is kept whole, its newline included.
    EXPECT_EQ(e.ErrorOutput(), fail ? std::string(fail) + "\n" : "");
  }
  e.Reset();
  EXPECT_EQ(e.ExitStatus(), -1);
  EXPECT_EQ(e.ErrorOutput(), "");
}

TEST_F(AppExecTest, AWatchedStartHandsOverItsChild) {
  PlaceProbe(fs::path(temp_.Path()) / "bin" / "quenvik-probe-tool");
  TAppExec e;
  e.SetWait(false);
  std::vector<pid_t> watched;
  UniqueFd errors;
  // With a watch and no wait, Execute hands the child's pid and the stderr capture to the watch.
  e.SetChildWatch([&watched, &errors](pid_t pid, UniqueFd capture) {
    watched.push_back(pid);
    errors = std::move(capture);
  });
  e.SetExeName("quenvik-probe-tool");
  e.SetExePath((fs::path(temp_.Path()) / "bin").string());
  e.Execute();
  ASSERT_EQ(watched.size(), 1u);
  // Our own child, which only we can reap.
  int status = 0;
  ASSERT_EQ(::waitpid(watched[0], &status, 0), watched[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const Probe p = TakeProbe();
  // Standard error is captured for the watch to read, as in a waited start.
  EXPECT_EQ(p.stdFds[0], "/dev/null");
  EXPECT_EQ(p.stdFds[1], "/dev/null");
  EXPECT_EQ(p.stdFds[2].rfind("/memfd:quenvik-tool-errors", 0), 0u) << p.stdFds[2];
  EXPECT_TRUE(errors);
  EXPECT_TRUE(p.sessionLeader);
  // An unwaited start leaves ErrNo at -1.
  EXPECT_EQ(e.ErrNo(), -1);
}

TEST_F(AppExecTest, WaitHookReceivesTheChild) {
  PlaceProbe(fs::path(temp_.Path()) / "bin" / "quenvik-probe-tool");
  std::vector<pid_t> seen;
  TAppExec e;
  e.SetWait(true);
  // The hook takes the place of the wait: it gets the pid, must reap the child itself, retrying on
  // EINTR, and returns the raw status.
  e.SetWaitHook([&seen](pid_t pid) {
    seen.push_back(pid);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  });
  e.SetExeName("quenvik-probe-tool");
  e.SetExePath((fs::path(temp_.Path()) / "bin").string());
  e.Execute();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_GT(seen[0], 0);
  EXPECT_EQ(e.ErrNo(), 0);
  EXPECT_EQ(TakeProbe().argv, Args{"quenvik-probe-tool"});
}

TEST_F(AppExecTest, LooksUpOwnFolderThenCurrentDirectoryThenPath) {
  // The process id in the name keeps copies from parallel runs apart in the shared executable
  // folder.
  const std::string name = "quenvik-lookup-" + std::to_string(::getpid());
  const fs::path own = fs::path(OwnExecutableFolder()) / name;
  const fs::path cwd = fs::path(temp_.Path()) / "cwd" / name;
  const fs::path onPath = fs::path(temp_.Path()) / "path" / name;
  try {
    PlaceProbe(own);
  } catch (const fs::filesystem_error& ex) {
    // The test executable's folder may not be writable; then the first place cannot be tried.
    GTEST_SKIP() << "cannot place a program beside the test executable: " << ex.what();
  }
  PlaceProbe(cwd);
  PlaceProbe(onPath);
  // PATH starts with a folder that does not exist and holds an empty entry, and the search must
  // get past both to reach onPath's folder.
  const std::string path =
      (fs::path(temp_.Path()) / "nowhere").string() + "::" + onPath.parent_path().string();
  test::ScopedEnv pathEnv("PATH", path.c_str());

  TAppExec e;
  e.SetWait(true);
  e.SetExeName(name);
  e.SetExePath(cwd.parent_path().string());
  // Each pass removes the copy just found, so the next start must fall through to the next place:
  // the own folder, then the current folder (ExePath's here), then PATH.
  for (const fs::path& expected : {own, cwd, onPath}) {
    e.Execute();
    EXPECT_EQ(TakeProbe().exe, expected);
    fs::remove(expected);
  }
  // With all three copies removed the start fails, with ErrNo 2.
  EXPECT_THROW(e.Execute(), EAppExecWinExec);
  EXPECT_EQ(e.ErrNo(), 2);
}

TEST_F(AppExecTest, MissingProgramIsFileWasNotFound) {
  for (const bool wait : {true, false}) {
    // A bare name, a name with ./ and an empty name all give the same text and ErrNo 2, waited for
    // or not.
    for (const std::string name : {"quenvik-no-such-program", "./quenvik-no-such-program", ""}) {
      TAppExec e;
      e.SetWait(wait);
      e.SetExeName(name);
      e.SetExeParams({"-P"});
      try {
        e.Execute();
        ADD_FAILURE() << "started " << name;
      } catch (const EAppExecWinExec& ex) {
        EXPECT_STREQ(ex.what(), "File was not found") << name;
      }
      EXPECT_EQ(e.ErrNo(), 2) << name;
    }
  }
}

// A file that exists but cannot run gives a real reason, waited for or not.
TEST_F(AppExecTest, UnrunnableFilesGiveARealMessage) {
  const fs::path plain = fs::path(temp_.Path()) / "plain.txt";
  std::ofstream(plain) << "not a program\n";
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path garbage = fs::path(temp_.Path()) / "garbage";
  // Split in two because a hex escape takes every hex digit after it, and E is one. The file is
  // executable but cannot run.
  std::ofstream(garbage) << "\x7f"
                            "ELF garbage";
  fs::permissions(garbage, fs::perms::owner_all);

  struct Case {
    fs::path file;
    int code;
    std::string text;
  };
  // plain.txt must give code 5 with that text; garbage must give code 193 with the system's text
  // for ENOEXEC.
  const Case cases[] = {
      {plain, 5,
       "Attempt was made to dynamically link to a task, or there was a sharing or "
       "network-protection error"},
      {garbage, 193, std::strerror(ENOEXEC)},
  };
  for (const bool wait : {true, false}) {
    for (const auto& c : cases) {
      TAppExec e;
      e.SetWait(wait);
      e.SetExeName(c.file.filename());
      e.SetExePath(fs::path(temp_.Path()).string());
      try {
        e.Execute();
        ADD_FAILURE() << "started " << c.file;
      } catch (const EAppExecWinExec& ex) {
        EXPECT_EQ(ex.what(), c.text);
        EXPECT_NE(std::string(ex.what()), "No error");
      }
      EXPECT_EQ(e.ErrNo(), c.code) << c.file << " wait=" << wait;
      EXPECT_EQ(e.ErrorText(), c.text);
    }
  }
  // Failed starts leave no ended child unreaped.
  EXPECT_EQ(ZombieChildren(), 0);
}

TEST_F(AppExecTest, NoChangeOfDirectoryWhenSwitchedOffOrWithoutAFolder) {
  const fs::path here = fs::path(temp_.Path()) / "here";
  PlaceProbe(here / "quenvik-probe-tool");
  // The tests run from here; TearDown goes back to startDir_.
  fs::current_path(here);

  TAppExec off;
  off.SetWait(true);
  // With the switch off, ExePath (the temp folder, which holds no probe) is not changed into, and
  // the child runs in here.
  off.SetChangeDir(false);
  off.SetExeName("quenvik-probe-tool");
  off.SetExePath(fs::path(temp_.Path()).string());
  off.Execute();
  EXPECT_EQ(fs::current_path(), here);
  EXPECT_EQ(TakeProbe().cwd, here);

  TAppExec empty;
  empty.SetWait(true);
  empty.SetExeName("quenvik-probe-tool");
  empty.Execute();
  EXPECT_EQ(fs::current_path(), here);
  EXPECT_EQ(TakeProbe().cwd, here);
}

TEST_F(AppExecTest, FailedChangeOfDirectoryStartsNothing) {
  const fs::path file = fs::path(temp_.Path()) / "a-file";
  std::ofstream(file) << "x";
  // A missing folder and a path through a regular file give different texts.
  const std::pair<fs::path, const char*> cases[] = {
      {fs::path(temp_.Path()) / "missing", "File not found"},
      {file / "below", "Invalid filename"},
  };
  for (const auto& [dir, text] : cases) {
    TAppExec e;
    e.SetWait(true);
    // The probe's full path, so only the change of folder can stop this start.
    e.SetExeName(QUENVIK_ARGV_PROBE);
    e.SetExePath(dir.string());
    try {
      e.Execute();
      ADD_FAILURE() << "changed to " << dir;
    } catch (const EAppExecChDir& ex) {
      EXPECT_STREQ(ex.what(), text);
    }
    EXPECT_EQ(e.ErrNo(), -1);
    EXPECT_EQ(fs::current_path(), startDir_);
  }
  // No probe ran in either case.
  EXPECT_TRUE(ProbeFiles(out_).empty());
}

TEST_F(AppExecTest, FiftyStartsWithoutWaitLeaveNoZombies) {
  PlaceProbe(fs::path(temp_.Path()) / "bin" / "quenvik-probe-tool");
  TAppExec e;
  e.SetWait(false);
  for (int i = 0; i < 50; ++i) {
    e.Reset();
    e.SetExeName("quenvik-probe-tool");
    e.SetExePath((fs::path(temp_.Path()) / "bin").string());
    // Each start gets its own number, so 50 distinct numbers in the reports show that every start
    // ran exactly once.
    e.SetExeParams({"-n", std::to_string(i)});
    e.Execute();
    EXPECT_EQ(e.ErrNo(), -1);
  }
  // Every program ran; a generous limit only keeps a broken start from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ProbeFiles(out_).size() < 50 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const auto files = ProbeFiles(out_);
  ASSERT_EQ(files.size(), 50u);
  std::set<std::string> numbers;
  for (const auto& f : files) {
    const Probe p = ParseProbe(f);
    ASSERT_EQ(p.argv.size(), 3u);
    numbers.insert(p.argv[2]);
    EXPECT_TRUE(p.sessionLeader);
    EXPECT_EQ(p.otherFds, 0);
  }
  EXPECT_EQ(numbers.size(), 50u);
  // None of the 50 ended children is left unreaped.
  EXPECT_EQ(ZombieChildren(), 0);
}

// Launched with SIGCHLD ignored (the disposition is inherited), the system reaps our
// children itself and their status is gone: a start must still count as a start.
TEST_F(AppExecTest, StartsWhereTheSystemReapsChildren) {
  PlaceProbe(fs::path(temp_.Path()) / "bin" / "quenvik-probe-tool");
  // Value-initialized, so the mask and flags are zero and only the handler is set.
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &old), 0);
  // With SIGCHLD ignored the system reaps ended children and waitpid finds none. Both an unwaited
  // and a waited start must still count as started, and a waited one still reports ErrNo 0.
  for (const bool wait : {false, true}) {
    TAppExec e;
    e.SetWait(wait);
    e.SetExeName("quenvik-probe-tool");
    e.SetExePath((fs::path(temp_.Path()) / "bin").string());
    EXPECT_NO_THROW(e.Execute()) << "wait=" << wait;
    EXPECT_EQ(e.ErrNo(), wait ? 0 : -1) << "wait=" << wait;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // An unwaited start may return before the probe has written its report, so the loop polls for
    // it.
    while (ProbeFiles(out_).empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(TakeProbe().argv, Args{"quenvik-probe-tool"}) << "wait=" << wait;
  }
  ::sigaction(SIGCHLD, &old, nullptr);
}

}  // namespace
}  // namespace quenvik
