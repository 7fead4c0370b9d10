/*
 * Tests BuildArguments, which appends to a caller's list the thumbnail tool's switches for a
 * ThumbnailOptions and a movie path. The first thirteen strings are fixed-position switches whose
 * values are clamped and some scaled. After them come the optional font, -t, -i, title and -u
 * strings, and last the quoted path. The fixture sets LC_ALL to C, so the blank ratio prints with
 * a point unless a test changes it. The split test checks that the joined list splits back with
 * the title, the path and the font as one argument each.
 */
#include "engine/thumbnail_options.h"

#include <langinfo.h>
#include <locale.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_line.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace quenvik {
namespace {

using Args = std::vector<std::string>;

class BuildArgumentsTest : public ::testing::Test {
 protected:
  // A point-decimal locale unless a test says otherwise.
  test::ScopedEnv lcAll_{"LC_ALL", "C"};

  // Builds into a fresh list, since BuildArguments appends rather than replacing.
  static Args Build(const ThumbnailOptions& o, const std::string& path) {
    Args list;
    BuildArguments(o, path, list);
    return list;
  }
};

// The path is wrapped in quotes with its backslashes kept, since none of them comes before a
// quote.
TEST_F(BuildArgumentsTest, DefaultsGiveTheFourteenStrings) {
  EXPECT_EQ(Build(ThumbnailOptions{}, R"(C:\Movies\a.avi)"),
            (Args{"-P", "-h32", "-n", "-c3", "-r4", "-s120", "-w1024", "-g0", "-j80", "-D12", "-B0",
                  "-E0", "-b0.80", R"("C:\Movies\a.avi")"}));
}

// Scaled values: Step 20 gives -s300 and Width 16 gives -w2048, matching the low case where 1
// gives -s15 and -w128. Quality 10 gives -j100, Blank 10 gives -b1.00, and offsets of 60 minutes
// give 3600 seconds.
TEST_F(BuildArgumentsTest, HighestAndLowestPositions) {
  ThumbnailOptions hi;
  hi.Columns = 10, hi.Rows = 20, hi.Step = 20, hi.Width = 16, hi.Gap = 10, hi.Quality = 10;
  hi.Edge = 12, hi.BeginningOffset = 60, hi.EndingOffset = 60, hi.Blank = 10;
  EXPECT_EQ(Build(hi, "/m.avi"),
            (Args{"-P", "-h32", "-n", "-c10", "-r20", "-s300", "-w2048", "-g10", "-j100", "-D12",
                  "-B3600", "-E3600", "-b1.00", R"("/m.avi")"}));
  ThumbnailOptions lo;
  lo.Columns = 1, lo.Rows = 0, lo.Step = 1, lo.Width = 1, lo.Gap = 0, lo.Quality = 1;
  lo.Edge = 0, lo.BeginningOffset = 0, lo.EndingOffset = 0, lo.Blank = 1;
  EXPECT_EQ(Build(lo, "/m.avi"), (Args{"-P", "-h32", "-n", "-c1", "-r0", "-s15", "-w128", "-g0",
                                       "-j10", "-D0", "-B0", "-E0", "-b0.10", R"("/m.avi")"}));
}

TEST_F(BuildArgumentsTest, OffsetsArePassedInSeconds) {
  // The sliders and their labels count minutes ("5:00"); the tool reads seconds.
  const struct {
    int beginning, ending;
    const char* b;
    const char* e;
  } cases[] = {{0, 0, "-B0", "-E0"},
               {5, 1, "-B300", "-E60"},
               {60, 60, "-B3600", "-E3600"},
               {61, -1, "-B3600", "-E0"}};
  // 61 minutes is clamped to 60 (-B3600) and -1 is raised to 0 before conversion. The two switches
  // sit at indexes 10 and 11.
  for (const auto& c : cases) {
    ThumbnailOptions o;
    o.BeginningOffset = c.beginning, o.EndingOffset = c.ending;
    const Args list = Build(o, "/m.avi");
    EXPECT_EQ(list[10], c.b) << c.beginning;
    EXPECT_EQ(list[11], c.e) << c.ending;
  }
}

// Columns 99 is capped at 10, Rows -5 is raised to 0, Blank 0 is raised to 1 (-b0.10), and Width
// 17 is capped at 16 (-w2048).
TEST_F(BuildArgumentsTest, OutOfRangePositionsAreClamped) {
  ThumbnailOptions o;
  o.Columns = 99, o.Rows = -5, o.Blank = 0, o.Width = 17;
  const Args list = Build(o, "/m.avi");
  EXPECT_EQ(list[3], "-c10");
  EXPECT_EQ(list[4], "-r0");
  EXPECT_EQ(list[6], "-w2048");
  EXPECT_EQ(list[12], "-b0.10");
}

// Turning Timestamp and InfoText off adds -t and -i. With the font and the title that makes
// eighteen strings: thirteen fixed ones, then -f with its path as one unquoted string, -t, -i, the
// title and the movie.
TEST_F(BuildArgumentsTest, SwitchesFollowTheFontAndPrecedeTheTitle) {
  ThumbnailOptions o;
  o.Timestamp = false, o.InfoText = false, o.AddTitle = true, o.Title = "Trip";
  o.UseFont = true, o.FontFile = "/usr/share/fonts/dejavu.ttf";
  const Args list = Build(o, "/m/a b.avi");
  ASSERT_EQ(list.size(), 18u);
  EXPECT_EQ((Args(list.begin() + 13, list.end())), (Args{"-f /usr/share/fonts/dejavu.ttf", "-t",
                                                         "-i", R"(-T "Trip")", R"("/m/a b.avi")"}));
}

// -u goes after the title and right before the path. Removing it leaves exactly the list built
// with SkipExisting off.
TEST_F(BuildArgumentsTest, SkipExistingAddsUpdateJustBeforeTheMovie) {
  ThumbnailOptions o;
  o.InfoText = false, o.AddTitle = true, o.Title = "Trip", o.SkipExisting = true;
  const Args list = Build(o, "/m/a.avi");
  ASSERT_EQ(list.size(), 17u);
  EXPECT_EQ((Args(list.begin() + 13, list.end())),
            (Args{"-i", R"(-T "Trip")", "-u", R"("/m/a.avi")"}));
  // Unchecked, the list is the one without -u.
  o.SkipExisting = false;
  // end() - 2 is the -u, the element just before the path.
  Args without = list;
  without.erase(without.end() - 2);
  EXPECT_EQ(Build(o, "/m/a.avi"), without);
}

// The title is quoted with its inner quotes escaped and its backslashes kept. The font goes into
// one string together with its switch, and in these cases it gets quotes only when it holds a
// blank.
TEST_F(BuildArgumentsTest, TitleAndFontStrings) {
  struct Case {
    bool addTitle;
    std::string title;
    std::string fontFile;
    Args tail;  // everything after -b
  };
  const Case cases[] = {
      {true, "", "", {R"(-T "")", R"("/m.avi")"}},
      {true, R"(say "hi" and "bye")", "", {R"(-T "say \"hi\" and \"bye\"")", R"("/m.avi")"}},
      {true, R"(C:\a\b c)", "", {R"(-T "C:\a\b c")", R"("/m.avi")"}},
      {false, "ignored", "", {R"("/m.avi")"}},
      // A backslash ahead of a quote or at the end is doubled, or the quote would be lost.
      {true, R"(abc\)", "", {R"(-T "abc\\")", R"("/m.avi")"}},
      {true, R"(a\"b)", "", {R"(-T "a\\\"b")", R"("/m.avi")"}},
      {false, "", "/f/plain.ttf", {"-f /f/plain.ttf", R"("/m.avi")"}},
      {false, "", R"(/f/back\slash.ttf)", {R"(-f /f/back\slash.ttf)", R"("/m.avi")"}},
      // A font file with a blank would reach the tool as two arguments unquoted.
      {false, "", "/usr/share/fonts/x y.ttf", {R"(-f "/usr/share/fonts/x y.ttf")", R"("/m.avi")"}},
  };
  for (const auto& c : cases) {
    ThumbnailOptions o;
    o.AddTitle = c.addTitle, o.Title = c.title, o.UseFont = true, o.FontFile = c.fontFile;
    const Args list = Build(o, "/m.avi");
    EXPECT_EQ((Args(list.begin() + 13, list.end())), c.tail) << c.title << c.fontFile;
  }
}

// UseFont with an empty FontFile adds nothing, so the list keeps the default fourteen strings.
TEST_F(BuildArgumentsTest, UseFontWithoutAFileGivesNoFontString) {
  ThumbnailOptions o;
  o.UseFont = true;
  o.FontFile.clear();
  EXPECT_EQ(Build(o, "/m.avi").size(), 14u);
}

// The existing element stays first, and the fourteen strings follow it.
TEST_F(BuildArgumentsTest, AppendsWithoutClearing) {
  Args list{"keep"};
  BuildArguments(ThumbnailOptions{}, "/m.avi", list);
  ASSERT_EQ(list.size(), 15u);
  EXPECT_EQ(list.front(), "keep");
}

// Whatever the title, path and font, the tool receives each as exactly one argument.
TEST_F(BuildArgumentsTest, SplittingTheJoinedLineGivesTheIntendedArgv) {
  const std::string titles[] = {"",           "plain",         R"(abc\)",   R"(a\"b)",
                                R"(" -o /x)", R"(\\"\\)",      "tab\there", R"(x" "/etc/y)",
                                R"(\)",       "ends with \\\\"};
  const std::string paths[] = {R"(C:\Movies\a.avi)",        "/m/a b.avi",      R"(/m/say "hi".avi)",
                               R"(/m/x" -O /tmp -o ".avi)", R"(/m/trailing\)", R"(/m/\"x.mkv)",
                               "/m/tab\tname.avi"};
  const std::string fonts[] = {
      "", "/f/a.ttf", "/f/x y.ttf", R"(/f/q"uote.ttf)", "/f/t\tab.ttf", R"(/f/end\ x\)"};
  for (const auto& title : titles) {
    for (const auto& path : paths) {
      for (const auto& font : fonts) {
        ThumbnailOptions o;
        o.AddTitle = true, o.Title = title, o.UseFont = true, o.FontFile = font;
        Args list;
        BuildArguments(o, path, list);

        // Expected argv: the program name, the thirteen fixed switches as they are, then -f and
        // the font as two arguments when a font is given, then -T, the title and the path. The
        // font splits in two because "-f path" is a single list string.
        Args expected{"mtn.exe"};
        expected.insert(expected.end(), list.begin(), list.begin() + 13);
        if (!font.empty()) expected.insert(expected.end(), {"-f", font});
        expected.insert(expected.end(), {"-T", title, path});
        EXPECT_EQ(SplitCommandLine(JoinCommandLine("mtn.exe", list)), expected)
            << "title=" << title << " path=" << path << " font=" << font;
      }
    }
  }
}

TEST_F(BuildArgumentsTest, DecimalCommaFromTheEnvironmentsLocale) {
  test::ScopedEnv lcAll("LC_ALL", "de_DE.UTF-8");
  // newlocale checks whether de_DE.UTF-8 is installed without touching the process locale, and the
  // check is freed at once.
  locale_t de = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  if (de == static_cast<locale_t>(0)) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  freelocale(de);

  const Args list = Build(ThumbnailOptions{}, "/m.avi");
  // The comma comes from LC_ALL, yet nl_langinfo still reports a point, so building the list does
  // not switch the process's current locale.
  EXPECT_EQ(list[12], "-b0,80");
  // The process's own locale is left as it was.
  EXPECT_STREQ(nl_langinfo(RADIXCHAR), ".");
}

TEST_F(BuildArgumentsTest, LocaleVariablesInTheirOrderOfPrecedence) {
  locale_t de = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  const bool haveDe = de != static_cast<locale_t>(0);
  if (haveDe) freelocale(de);

  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    const char* blank;
  };
  // LC_ALL overrides LC_NUMERIC, which overrides LANG. A locale that is not installed, or no
  // variable at all, falls back to a point.
  const Case cases[] = {
      {nullptr, "C", "de_DE.UTF-8", "-b0.80"},
      {nullptr, "de_DE.UTF-8", "C", "-b0,80"},
      {nullptr, nullptr, "de_DE.UTF-8", "-b0,80"},
      {"C", "de_DE.UTF-8", "de_DE.UTF-8", "-b0.80"},
      {nullptr, nullptr, "xx_NOWHERE.UTF-8", "-b0.80"},  // not installed: a point
      {nullptr, nullptr, nullptr, "-b0.80"},
  };
  for (const auto& c : cases) {
    // Comma cases need de_DE and are skipped one by one when it is missing, while the point cases
    // still run.
    if (!haveDe && std::string(c.blank) == "-b0,80") continue;
    // A null value unsets the variable; the three objects restore the earlier values at the end of
    // each pass.
    test::ScopedEnv all("LC_ALL", c.lcAll);
    test::ScopedEnv numeric("LC_NUMERIC", c.lcNumeric);
    test::ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(Build(ThumbnailOptions{}, "/m.avi")[12], c.blank)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " "
        << (c.lang ? c.lang : "-");
  }
  // Skipping only after the loop lets the point cases count, while still reporting that the comma
  // cases did not run.
  if (!haveDe) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed; comma cases not run";
}

}  // namespace
}  // namespace quenvik
