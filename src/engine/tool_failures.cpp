/*
 * Turns a tool's wait status and captured error text into an outcome, with a one-line reason for
 * failures, and adds outcomes to a run's tally. ResultOf checks success first. A SIGTERM or
 * SIGKILL ending while a stop was requested counts as stopped. Any other ending goes through
 * FailureLine, which prefers the last error line naming the movie, then the first non-blank line,
 * then the signal or exit code.
 */
#include "engine/tool_failures.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstddef>

#include "engine/tool_reasons.h"

namespace quenvik {

namespace {

// The lines of `text` that hold more than blanks, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    // Trailing '\r', blanks and tabs are trimmed so CRLF output matches the prefix the same way;
    // "a \r\n\t\nb" gives {"a", "b"}.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.pop_back();
    }
    if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(std::move(line));
    begin = end + 1;
  }
  return lines;
}

}  // namespace

bool ToolFailed(int waitStatus) {
  // An unknown status counts as not failed, so ResultOf reports it as made.
  if (waitStatus == -1) return false;
  return !WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0;
}

std::string FailureLine(const std::string& moviePath, const std::string& errorOutput,
                        int waitStatus, const TextTranslator& texts) {
  const std::vector<std::string> lines = Lines(errorOutput);
  const std::string prefix = moviePath + ": ";
  // Searched from the end so the last message about the movie wins over earlier ones.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    // The tool's own reason, in the user's language where it is one the window knows.
    if (it->compare(0, prefix.size(), prefix) == 0) {
      // Only the text after the prefix is translated; the path stays as given.
      return prefix + ToolReasonText(it->substr(prefix.size()), texts);
    }
  }
  if (!lines.empty()) return prefix + lines.front();
  // With no error text, the wait status decides: exit 3 gives "path: the sheet tool ended with
  // exit code 3".
  if (WIFSIGNALED(waitStatus)) {
    return prefix +
           texts.Text(QUENVIK_TEXT("ToolFailures", "the sheet tool was ended by signal %1"),
                      {std::to_string(WTERMSIG(waitStatus))});
  }
  return prefix + texts.Text(QUENVIK_TEXT("ToolFailures", "the sheet tool ended with exit code %1"),
                             {std::to_string(WEXITSTATUS(waitStatus))});
}

ToolResult ResultOf(const std::string& moviePath, int waitStatus, const std::string& errorOutput,
                    bool stopping, const TextTranslator& texts) {
  if (!ToolFailed(waitStatus)) return {ToolOutcome::kMade, {}};
  if (stopping && WIFSIGNALED(waitStatus) &&
      (WTERMSIG(waitStatus) == SIGTERM || WTERMSIG(waitStatus) == SIGKILL)) {
    return {ToolOutcome::kStopped, {}};
  }
  return {ToolOutcome::kFailed, FailureLine(moviePath, errorOutput, waitStatus, texts)};
}

void RunTally::Count(const ToolResult& result) {
  switch (result.outcome) {
    case ToolOutcome::kMade:
      ++made;
      break;
    case ToolOutcome::kFailed:
      failures.push_back(result.reason);
      break;
    case ToolOutcome::kStopped:
      ++stoppedTools;
      break;
    // kNotStarted is not counted and its reason is not added to failures.
    case ToolOutcome::kNotStarted:
      break;
  }
}

}  // namespace quenvik
