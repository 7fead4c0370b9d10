// Child processes for tests: started with a chosen standard error, waited for with a limit.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace quenvik::test {

// Starts program (looked up in PATH unless it holds a "/") with args (fork + exec): stdin
// and stdout on /dev/null, stderr on err_fd, the environment extended by env. Returns the
// child's pid.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env, int err_fd);

// Waits for the child: its exit code; -1000 - the signal that ended it; -2 when it was
// still running after `seconds` and was killed (a hang); -1 when it cannot be waited for.
int WaitWithLimit(pid_t pid, int seconds);

// What a /bin/sh command line writes to stdout.
std::string CommandOutput(const std::string& shell_command);

}  // namespace quenvik::test
