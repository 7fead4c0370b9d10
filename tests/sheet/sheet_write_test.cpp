// Writing the sheet: long names, the usual permissions, and nothing left behind when the tool
// is stopped while it writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "base/unique_fd.h"
#include "sheet_test_support.h"
#include "support/test_movies.h"

namespace quenvik::sheet::testing {
namespace {

// A stop signal that arrives between the temporary file's creation and its rename ends the
// process only once the new file is in place. Run in a child process that signals itself
// half-way through the write and keeps writing a while, as a slow disk would.
TEST(SheetWriteAtomic, StopSignalDuringTheWriteEndsTheProcessAfterTheRename) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    const std::string dir = MakeTempDir();
    const std::string target = dir + "/sheet.jpg";
    WriteFile(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DeferTerminationDuringReplace();
      // A second thread, as the tool's font and decoder threads: it must not take the signal.
      std::thread busy([] { std::this_thread::sleep_for(std::chrono::seconds(5)); });
      busy.detach();
      const std::error_code error = ReplaceFileAtomically(target, [sig](int fd) {
        if (::write(fd, "new ", 4) != 4) return false;
        ::kill(::getpid(), sig);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return ::write(fd, "sheet", 5) == 5;
      });
      std::this_thread::sleep_for(std::chrono::seconds(5));  // the signal ends us before this
      ::_exit(error ? 3 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    EXPECT_EQ(ReadFile(target), "new sheet");
    EXPECT_EQ(ListDir(dir), std::vector<std::string>{"sheet.jpg"});
  }
}

// Starts the tool and stops it with SIGTERM after `delay`; returns its wait status.
int RunAndStop(const std::vector<std::string>& args, std::chrono::microseconds delay) {
  const UniqueFd null_fd(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  const pid_t pid = Spawn(MTN_EXE, args, {}, null_fd.Get());
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// The tool stopped at many moments of its run, the write among them: each time the folder
// holds the movie and either no sheet or a whole one, never a temporary file.
TEST(SheetWriteAtomic, ToolStoppedAtAnyMomentLeavesNoTemporaryFile) {
  std::string why;
  const auto movie = TestMovie("h264.mp4", &why);
  if (!movie) GTEST_SKIP() << why;
  const std::string dir = MakeTempDir();
  CopyFile(*movie, dir + "/m.mp4");
  const std::vector<std::string> args = {"-c4", "-r6", "-w3000", "-j100", dir + "/m.mp4"};

  // How long a whole run takes here, so the stops spread over all of it.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunTool(args).exit_code, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  int stopped = 0;
  constexpr int kRuns = 12;
  for (int i = 0; i < kRuns; ++i) {
    ::unlink((dir + "/m_s.jpg").c_str());
    const int status = RunAndStop(args, whole * (i + 1) / kRuns);
    if (WIFSIGNALED(status)) ++stopped;
    const std::vector<std::string> files = ListDir(dir);
    for (const std::string& f : files) {
      EXPECT_TRUE(f == "m.mp4" || f == "m_s.jpg") << "left behind: " << f;
    }
    if (Exists(dir + "/m_s.jpg")) {
      EXPECT_TRUE(DecodeJpeg(dir + "/m_s.jpg")) << "stop " << i;
    }
  }
  EXPECT_GT(stopped, 0);
}

// A movie name of 250 bytes: its sheet's name still fits the file system's limit, and so
// must the temporary file's. A new sheet gets the usual permissions (0666 less the umask).
TEST(SheetWriteAtomic, LongNameAndUsualPermissions) {
  std::string why;
  const auto movie = TestMovie("h264.mp4", &why);
  if (!movie) GTEST_SKIP() << why;
  const std::string dir = MakeTempDir();
  const std::string stem(246, 'a');
  CopyFile(*movie, dir + "/" + stem + ".mp4");
  const mode_t old_mask = ::umask(027);
  const RunResult r = RunTool({"-c2", "-r2", dir + "/" + stem + ".mp4"});
  ::umask(old_mask);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string sheet = dir + "/" + stem + "_s.jpg";
  EXPECT_TRUE(DecodeJpeg(sheet));
  struct stat st {};
  ASSERT_EQ(::stat(sheet.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ListDir(dir).size(), 2u);
}

}  // namespace
}  // namespace quenvik::sheet::testing
