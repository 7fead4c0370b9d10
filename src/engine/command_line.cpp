/*
 * Implements the header's rules. SplitCommandLine reads the program word by its own simpler rules
 * and passes the rest of the line to SplitFrom, which SplitArguments runs from position 0.
 * QuoteArgument writes text that SplitFrom parses back into the same argument.
 */
#include "engine/command_line.h"

#include <cstddef>

namespace quenvik {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits arguments starting at `pos`, appending them to `out`.
void SplitFrom(const std::string& s, std::size_t pos, std::vector<std::string>& out) {
  const std::size_t n = s.size();
  for (;;) {
    while (pos < n && IsBlank(s[pos])) ++pos;
    if (pos >= n) return;

    std::string arg;
    bool inQuotes = false;
    for (;;) {
      std::size_t backslashes = 0;
      // The backslashes are counted first, because their meaning depends on whether a quote
      // follows them.
      while (pos < n && s[pos] == '\\') {
        ++backslashes;
        ++pos;
      }
      if (pos < n && s[pos] == '"') {
        // For example, three backslashes and a quote give one backslash, then a literal quote.
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          arg += '"';  // escaped quote
          ++pos;
        } else if (inQuotes && pos + 1 < n && s[pos + 1] == '"') {
          arg += '"';  // "" inside quotes
          pos += 2;
        } else {
          inQuotes = !inQuotes;
          ++pos;
        }
        // The argument goes on after a quote, so "" reaches the push below and gives an empty
        // argument.
        continue;
      }
      arg.append(backslashes, '\\');
      // An unclosed quote ends the argument at the end of the line.
      if (pos >= n || (!inQuotes && IsBlank(s[pos]))) break;
      arg += s[pos++];
    }
    out.push_back(std::move(arg));
  }
}

}  // namespace

std::string JoinCommandLine(const std::string& exeName, const std::vector<std::string>& params) {
  std::size_t size = exeName.size();
  for (const auto& p : params) size += 1 + p.size();
  std::string line;
  line.reserve(size);
  line += exeName;
  for (const auto& p : params) {
    line += ' ';
    line += p;
  }
  return line;
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> argv;
  std::string program;
  bool inQuotes = false;
  std::size_t pos = 0;
  // For example, "./my tool" -x gives ./my tool; the blank inside the quotes is kept, and pos
  // stops at the blank after them.
  for (; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      inQuotes = !inQuotes;
    } else if (!inQuotes && IsBlank(c)) {
      break;
    } else {
      program += c;
    }
  }
  argv.push_back(std::move(program));
  SplitFrom(line, pos, argv);
  return argv;
}

std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> args;
  SplitFrom(text, 0, args);
  return args;
}

std::string QuoteArgument(const std::string& arg) {
  std::string out;
  out.reserve(arg.size() + 2);
  out += '"';
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // A quote after n backslashes becomes 2n+1 backslashes and the quote; for example, \"
      // becomes \\\".
      out.append(2 * backslashes + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  out += '"';
  return out;
}

bool NeedsQuoting(const std::string& arg) {
  return arg.empty() || arg.find_first_of(" \t\"") != std::string::npos;
}

}  // namespace quenvik
