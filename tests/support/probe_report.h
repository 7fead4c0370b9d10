// Reading what the argv probe (tests/engine/argv_probe.cpp) wrote when it was started.
#pragma once

#include <string>
#include <vector>

namespace quenvik::test {

// The argument list (argv[0] first) of the next report the probe wrote into `dir`, waiting up
// to five seconds for it; the report is removed. {"(nothing received)"} when none came.
std::vector<std::string> TakeProbeArguments(const std::string& dir);

}  // namespace quenvik::test
