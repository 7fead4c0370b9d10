/*
 * Decides whether a tool file is the program's own sheet tool. It runs the file with --version,
 * polls every 2 ms for it to end, and checks that the captured output starts with a fixed prefix.
 * SheetToolKinds keeps the last path with its stat identity and answer, so the tool is run again
 * only when either differs.
 */
#include "engine/sheet_tool_kind.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "base/unique_fd.h"
#include "engine/error_capture.h"
#include "engine/process_start.h"

namespace quenvik {

namespace {

// What our tool's --version line starts with.
constexpr char kOurVersionLine[] = "Quenvik sheet tool ";
// A --version answers at once; one that does not is no tool of ours.
constexpr auto kAnswerWithin = std::chrono::seconds(5);

}  // namespace

bool SheetToolIsOurs(const std::string& toolPath) {
  const UniqueFd output = OpenErrorCapture();
  if (output.Get() < 0) return false;
  const StartResult start = StartChild(toolPath, {toolPath, "--version"}, -1, {}, output.Get());
  if (start.pid < 0) return false;
  int status = -1;
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWithin;
  while (!ReapIfEnded(start.pid, status)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      // It leads a process group of its own: whatever it started goes with it.
      ::kill(-start.pid, SIGKILL);
      WaitForExit(start.pid);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A status left at -1, an abnormal end or a non-zero exit all count as not ours.
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  // At most 4096 bytes are read; rfind at position 0 only tests for the prefix at the very start.
  return ReadErrorCapture(output.Get(), 4096).rfind(kOurVersionLine, 0) == 0;
}

// Fields are compared one by one; a rewrite that keeps the size but changes mtime or ctime counts
// as another file.
bool SheetToolKinds::FileId::operator==(const FileId& other) const {
  const auto same = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  return device == other.device && inode == other.inode && size == other.size &&
         same(modified, other.modified) && same(changed, other.changed);
}

bool SheetToolKinds::IsOurs(const std::string& toolPath) {
  struct stat st {};
  // When stat fails, the cache is dropped and the tool is asked directly, so the start attempt
  // decides.
  if (::stat(toolPath.c_str(), &st) != 0) {
    last_.reset();
    return SheetToolIsOurs(toolPath);
  }
  const FileId file{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  // Both path and identity must match; the same file reached through another path is asked again.
  if (last_ && last_->path == toolPath && last_->file == file) return last_->ours;
  const bool ours = SheetToolIsOurs(toolPath);
  last_ = Answer{toolPath, file, ours};
  return ours;
}

}  // namespace quenvik
