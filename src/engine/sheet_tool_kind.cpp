#include "engine/sheet_tool_kind.h"

#include <signal.h>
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
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  return ReadErrorCapture(output.Get(), 4096).rfind(kOurVersionLine, 0) == 0;
}

}  // namespace quenvik
