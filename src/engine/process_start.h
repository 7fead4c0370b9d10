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

// Starts `file` as our child (to be reaped by WaitForExit or a replacement). A
// failed start leaves no child behind.
StartResult StartChild(const std::string& file, const std::vector<std::string>& argv);

// Starts `file` so that it is not our child: the system reaps it when it ends, and
// nothing needs to wait for it. Returns 0, or the errno of the failed start (the
// exec's own errno included).
int StartDetached(const std::string& file, const std::vector<std::string>& argv);

// Blocks until child `pid` has ended and reaps it; interrupted waits are resumed.
void WaitForExit(pid_t pid);

}  // namespace quenvik
