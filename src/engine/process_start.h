// Starting a program file with an argv, detached from our terminal and descriptors:
// stdin, stdout and stderr on /dev/null, a session of its own, no other inherited
// descriptors, default signal handling and an empty signal mask.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quenvik {

struct StartResult {
  pid_t pid = -1;  // the child, to be waited for; -1 when the start failed
  int error = 0;   // errno of the failed start; 0 on success
};

// Starts `file` as our child (to be reaped by WaitForExit or a replacement). Its
// standard error goes to `stderrFd` when that is not -1 (the descriptor stays ours),
// else to /dev/null like its input and output. A non-empty `folder` is the child's working
// directory (ours does not change). Its standard output goes to `stdoutFd` when that is not
// -1. A failed start leaves no child behind.
StartResult StartChild(const std::string& file, const std::vector<std::string>& argv,
                       int stderrFd = -1, const std::string& folder = {}, int stdoutFd = -1);

// Starts `file` so that it is not our child: the system reaps it when it ends, and
// nothing needs to wait for it. Returns 0, or the errno of the failed start (the
// exec's own errno included). A non-empty `folder` is its working directory.
int StartDetached(const std::string& file, const std::vector<std::string>& argv,
                  const std::string& folder = {});

// Reaps child `pid` if it has ended, without blocking. True once it is reaped (its wait
// status in `status`) or cannot be waited for at all (`status` -1); false while it runs.
bool ReapIfEnded(pid_t pid, int& status);

// A descriptor that becomes readable when process `pid` ends (close-on-exec), or -1
// where the kernel has none.
int OpenPidFd(pid_t pid);

// Blocks until child `pid` has ended and reaps it; interrupted waits are resumed.
// Returns its wait status, or -1 when there is none to be had (the system reaped it).
int WaitForExit(pid_t pid);

}  // namespace quenvik
