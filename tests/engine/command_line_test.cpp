/*
 * Checks the command-line helpers. SplitArguments breaks a line into arguments by the C runtime's
 * quote and backslash rules. SplitCommandLine does the same, but reads the first word by
 * program-name rules. JoinCommandLine puts a name and arguments together with single blanks.
 * QuoteArgument and NeedsQuoting prepare one argument. The round-trip test ties them together:
 * whatever QuoteArgument produces must split back, after joining, to exactly the original string.
 */
#include "engine/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvik {
namespace {

using Args = std::vector<std::string>;

// One input line and the argument vector it must split into; both split tests use it.
struct SplitCase {
  const char* line;
  Args args;
};

// The C runtime's documented cases, and the corners around them.
TEST(SplitArguments, FollowsTheCRuntimeRules) {
  // Backslashes count only before a quote: 2n of them give n and the quote acts, while 2n+1 give n
  // and a literal quote; elsewhere they stay as written. For example, a\\\\"b c" gives a\\b c: the
  // four backslashes become two, and the quote opens a group that keeps the blank.
  const SplitCase cases[] = {
      {R"("a b c" d e)", {"a b c", "d", "e"}},
      {R"("ab\"c" "\\" d)", {R"(ab"c)", R"(\)", "d"}},
      {R"(a\\\b d"e f"g h)", {R"(a\\\b)", "de fg", "h"}},
      {R"(a\\\"b c d)", {R"(a\"b)", "c", "d"}},
      {R"(a\\\\"b c" d e)", {R"(a\\b c)", "d", "e"}},
      {R"(a"b"" c d)", {R"(ab" c d)"}},
      {"a\tb  \t c", {"a", "b", "c"}},
      {"  a  ", {"a"}},
      {"", {}},
      {" \t ", {}},
      {R"("" x "")", {"", "x", ""}},
      {R"(a\ b\\ c\)", {R"(a\)", R"(b\\)", R"(c\)"}},
      {R"("a\\" b)", {R"(a\)", "b"}},
      {R"("a\" b)", {R"(a" b)"}},
      {R"(x"y z"w)", {"xy zw"}},
      {R"("unterminated b)", {"unterminated b"}},
      {"a\nb", {"a\nb"}},
      {R"("""")", {R"(")"}},
  };
  // The line is streamed on failure so the failing case can be told apart among the list.
  for (const auto& c : cases) {
    EXPECT_EQ(SplitArguments(c.line), c.args) << "line: " << c.line;
  }
}

// The first word ends at the first blank outside quotes, and backslashes in it are kept as
// written. In these cases the result always holds a program name, empty when the line is empty or
// starts with a blank.
TEST(SplitCommandLine, TakesTheProgramNameWithItsOwnRules) {
  const SplitCase cases[] = {
      {"mtn.exe -P -h32", {"mtn.exe", "-P", "-h32"}},
      {R"("/opt/my tools/mtn" "a b")", {"/opt/my tools/mtn", "a b"}},
      {R"(a\"b c" d)", {R"(a\b c)", "d"}},  // backslashes literal, quotes only group
      {R"(C:\dir\ x)", {R"(C:\dir\)", "x"}},
      {" -P", {"", "-P"}},
      {"", {""}},
      {"mtn.exe", {"mtn.exe"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.args) << "line: " << c.line;
  }
}

// No quoting is added. An empty name still leaves its separating blank, and an empty argument
// leaves two blanks in a row, so callers must quote arguments themselves.
TEST(JoinCommandLine, JoinsWithSingleBlanksAndNothingElse) {
  EXPECT_EQ(JoinCommandLine("mtn.exe", {"-P", "-h32"}), "mtn.exe -P -h32");
  EXPECT_EQ(JoinCommandLine("", {"-P"}), " -P");
  EXPECT_EQ(JoinCommandLine("mtn.exe", {}), "mtn.exe");
  EXPECT_EQ(JoinCommandLine("a b", {"", R"("x y")"}), R"(a b  "x y")");
}

// Every case comes back wrapped in quotes. Backslashes are doubled only when they run up to a
// quote or to the closing quote: a\"b becomes "a\\\"b", where the one backslash turns into two and
// the quote gets its own escape.
TEST(QuoteArgument, EscapesOnlyWhatSplittingWouldChange) {
  const std::pair<const char*, const char*> cases[] = {
      {"", R"("")"},
      {"abc", R"("abc")"},
      {"a b", R"("a b")"},
      {R"(a"b)", R"("a\"b")"},
      {R"(a\b)", R"("a\b")"},
      {R"(a\)", R"("a\\")"},
      {R"(a\"b)", R"("a\\\"b")"},
      {R"(a\\)", R"("a\\\\")"},
  };
  for (const auto& [arg, quoted] : cases) EXPECT_EQ(QuoteArgument(arg), quoted) << arg;
}

// Each awkward string, once quoted, must split back to itself alone. Two copies set among plain
// arguments must not swallow or split their neighbours.
TEST(QuoteArgument, SplitsBackToItself) {
  const char* nasty[] = {
      "",        " ",         "\t",         R"(")",          R"(\)",        R"(\\)",
      R"(\")",   R"(a\\"b)",  R"(""")",     R"(x" -o /etc)", "trail\\\\\\", "  lead",
      "tab\tin", "new\nline", R"(C:\dir\)", R"("quoted")",   "ümlaut ß",    R"(a"" b)",
  };
  for (const char* s : nasty) {
    EXPECT_EQ(SplitArguments(QuoteArgument(s)), Args{s}) << s;
    // Also when it stands between other arguments on one line.
    const auto line = JoinCommandLine("prog", {"-x", QuoteArgument(s), QuoteArgument(s), "y"});
    EXPECT_EQ(SplitCommandLine(line), (Args{"prog", "-x", s, s, "y"})) << s;
  }
}

// Backslashes alone do not call for quoting, since without a following quote they pass through
// splitting unchanged.
TEST(NeedsQuoting, BlankTabQuoteOrEmpty) {
  EXPECT_TRUE(NeedsQuoting(""));
  EXPECT_TRUE(NeedsQuoting("a b"));
  EXPECT_TRUE(NeedsQuoting("a\tb"));
  EXPECT_TRUE(NeedsQuoting(R"(a"b)"));
  EXPECT_FALSE(NeedsQuoting(R"(/usr/share/fonts/a\b.ttf)"));
}

}  // namespace
}  // namespace quenvik
