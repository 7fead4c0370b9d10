// Waiting for a started tool while the event loop runs: the windows repaint, and take the
// input their enabled controls allow (the main window locks all but its Stop button).
#pragma once

#include <sys/types.h>

namespace quenvik {

// Blocks until the child `pid` has ended and reaps it, running the event loop meanwhile;
// returns its wait status (-1 when there is none to be had). It
// never returns before the child is reaped: where the event loop cannot run (the
// application was told to quit), it waits without it.
int WaitRepainting(pid_t pid);

}  // namespace quenvik
