// The movies of a waited run that got no sheet, and the one message that reports them.
#pragma once

#include <string>
#include <vector>

namespace quenvik {

// True when a wait status says the tool failed: a non-zero exit or a signal. An unknown
// status (-1) is not taken for a failure.
bool ToolFailed(int waitStatus);

// The "path: reason" line of one failed movie: the tool's own line about `moviePath` when
// its standard error holds one, else its first line there, else the way it ended.
std::string FailureLine(const std::string& moviePath, const std::string& errorOutput,
                        int waitStatus);

// "3 of 41 movies got no sheet:" and up to ten of the lines, then "and N more".
std::string FailureSummary(const std::vector<std::string>& lines, int movies);

}  // namespace quenvik
