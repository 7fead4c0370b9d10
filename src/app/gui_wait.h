// Waiting for a started tool while the windows keep repainting but take no user input.
#pragma once

#include <sys/types.h>

namespace quenvik {

// Blocks until the child `pid` has ended and reaps it, running the event loop without
// user input meanwhile. The main window's launcher uses it as its wait hook.
void WaitRepainting(pid_t pid);

}  // namespace quenvik
