// Running a small helper program (xdg-mime, gio) for what it prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quenvik {

// Runs argv[0] (looked up on PATH) with argv, no shell, stdin and stderr on /dev/null, and
// returns its standard output once it has exited with 0. nullopt when it cannot be started,
// fails, prints more than `maxBytes`, or runs longer than `timeoutMs` (it is then killed).
std::optional<std::string> ProgramOutput(const std::vector<std::string>& argv, int timeoutMs = 3000,
                                         std::size_t maxBytes = 1 << 16);

}  // namespace quenvik
