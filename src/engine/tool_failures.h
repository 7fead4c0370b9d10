// What one movie's tool came to, and the counts of a whole run, kept in one place so that
// every report of a run (waited or all at once, finished or stopped) reads the same.
#pragma once

#include <string>
#include <vector>

#include "base/user_text.h"

namespace quenvik {

// True when a wait status says the tool failed: a non-zero exit or a signal. An unknown
// status (-1) is not taken for a failure.
bool ToolFailed(int waitStatus);

// The "path: reason" line of one failed movie: the tool's own line about `moviePath` when
// its standard error holds one (its reason in the words of `texts` where the window knows it,
// see engine/tool_reasons.h), else its first line there, else the way it ended.
std::string FailureLine(const std::string& moviePath, const std::string& errorOutput,
                        int waitStatus, const TextTranslator& texts = EnglishTexts());

enum class ToolOutcome {
  kMade,        // the tool ended well
  kFailed,      // the tool ended badly: the movie got no sheet
  kStopped,     // the user stopped the run while this tool ran
  kNotStarted,  // the launcher could not start the tool
};

struct ToolResult {
  ToolOutcome outcome = ToolOutcome::kMade;
  std::string reason;  // kFailed: the "path: reason" line; kNotStarted: the launcher's message
};

// The result of a tool that ran for `moviePath`. `stopping`: the user had asked the run to
// stop, so a tool ended by a signal was ended by us, not by a fault of its own.
ToolResult ResultOf(const std::string& moviePath, int waitStatus, const std::string& errorOutput,
                    bool stopping, const TextTranslator& texts = EnglishTexts());

// The counts of one run.
struct RunTally {
  int rows = 0;                       // the movies the run took on
  int started = 0;                    // tools started
  int made = 0;                       // tools that ended well
  int upToDate = 0;                   // movies passed over: their sheet was up to date
  std::vector<std::string> failures;  // "path: reason" of the tools that ended badly
  int stoppedTools = 0;               // tools the stop ended before they were done
  bool stopped = false;               // the run was stopped before it was done

  // Counts the result of one started tool.
  void Count(const ToolResult& result);
  // Movies dealt with: passed over as up to date, or their tool came to an end of its own,
  // well or badly.
  int Done() const { return made + upToDate + static_cast<int>(failures.size()); }
};

}  // namespace quenvik
