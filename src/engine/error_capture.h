// Where a waited tool's standard error goes: an anonymous file in memory, read back once
// the tool has ended, so that a failure can be reported with the tool's own words.
#pragma once

#include <cstddef>
#include <string>

#include "base/unique_fd.h"

namespace quenvik {

// A fresh anonymous file (close-on-exec, numbered 3 or above so that it can never stand
// in for the child's input or output); empty when none can be made.
UniqueFd OpenErrorCapture();

// The last `maxBytes` of what was written to the capture (all of it when shorter).
std::string ReadErrorCapture(int fd, std::size_t maxBytes = 64 * 1024);

}  // namespace quenvik
