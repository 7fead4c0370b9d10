/*
 * Tests IniFile, which holds a settings text line by line so that Parse followed by Serialize
 * gives back the exact bytes, whatever the text holds. Get looks a key up by section and key name
 * without regard to case and returns the raw text after the first '=', or nullopt. Set rewrites
 * the first matching key in place, adds a missing key at the end of its section's content, or
 * appends a missing section, and new lines copy the file's line ending; a value is cut before any
 * line break so it cannot add lines.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace quenvik {
namespace {

// Covers text that is no valid INI at all: a byte-order mark, lines before any section, a header
// without its closing bracket, bytes that are not UTF-8, lone CRs and a missing final line ending.
TEST(IniFile, SerialisesAnyTextBackByteForByte) {
  const std::string texts[] = {
      "",
      "[mtn]\nColumns=5\n",
      "[mtn]\r\nColumns=5\r\nRows=2",  // CRLF, no final line ending
      "\xEF\xBB\xBF[mtn]\nA=1\n",
      "junk before\n\n[a]\r\nx\n;c=1\n[mtn\n\xff\xfe=\x80\n\n\n",
      "\n\n\r\n\r",
  };
  for (const std::string& text : texts) EXPECT_EQ(IniFile::Parse(text).Serialize(), text);
}

// name also becomes the generated test's name, so it may hold only letters, digits and
// underscores.
struct GetCase {
  const char* name;
  std::string file;
  std::optional<std::string> expected;  // value of mtn/Columns
};
// Lets gtest show a failing row by its name instead of dumping its bytes.
void PrintTo(const GetCase& c, std::ostream* os) { *os << c.name; }

class IniGetTest : public ::testing::TestWithParam<GetCase> {};

// Every row asks for the same key, mtn/Columns.
TEST_P(IniGetTest, ReadsColumns) {
  EXPECT_EQ(IniFile::Parse(GetParam().file).Get("mtn", "Columns"), GetParam().expected);
}

// Section and key names are trimmed and compared without regard to case; the value is kept as
// stored after the first '=', blanks and quotes included. Only the first section of a repeated
// name and the first key in it count, a header's name runs to its last ']', a line without '=' or
// starting with ';' or '#' is no key, and only a CR directly before the LF is stripped.
INSTANTIATE_TEST_SUITE_P(
    Table, IniGetTest,
    ::testing::Values(GetCase{"plain", "[mtn]\nColumns=5\n", "5"},
                      GetCase{"no_file_content", "", std::nullopt},
                      GetCase{"other_section", "[other]\nColumns=5\n", std::nullopt},
                      GetCase{"before_any_section", "Columns=5\n[mtn]\n", std::nullopt},
                      GetCase{"absent_key", "[mtn]\nRows=5\n", std::nullopt},
                      GetCase{"empty_value", "[mtn]\nColumns=\n", ""},
                      GetCase{"names_ignore_case", "[MTN]\ncolumns=5\n", "5"},
                      GetCase{"blanks_around_names", "  [ mtn ]  \n  Columns  =5\n", "5"},
                      GetCase{"value_kept_as_stored", "[mtn]\nColumns= 5 \n", " 5 "},
                      GetCase{"quotes_kept", "[mtn]\nColumns=\"5\"\n", "\"5\""},
                      GetCase{"first_equals_splits", "[mtn]\nColumns=a=b\n", "a=b"},
                      GetCase{"crlf", "[mtn]\r\nColumns=5\r\n", "5"},
                      GetCase{"lone_cr_is_text", "[mtn]\nColumns=5\r\r\n", "5\r"},
                      GetCase{"no_final_newline", "[mtn]\nColumns=5", "5"},
                      GetCase{"bom", "\xEF\xBB\xBF[mtn]\nColumns=5\n", "5"},
                      GetCase{"first_key_wins", "[mtn]\nColumns=5\nColumns=6\n", "5"},
                      GetCase{"first_section_wins", "[mtn]\nRows=1\n[mtn]\nColumns=6\n",
                              std::nullopt},
                      GetCase{"semicolon_comment", "[mtn]\n;Columns=5\n", std::nullopt},
                      GetCase{"hash_comment", "[mtn]\n  # Columns=5\n", std::nullopt},
                      GetCase{"line_without_equals", "[mtn]\nColumns\n", std::nullopt},
                      GetCase{"bracket_without_close", "[mtn]\n[broken\nColumns=5\n", "5"},
                      GetCase{"header_takes_last_bracket", "[mtn] ]\nColumns=5\n", std::nullopt},
                      GetCase{"bytes", "[mtn]\nColumns=\xff\x80\n", "\xff\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// The line is rewritten as Key=value in the caller's spelling, losing the old blanks and case,
// while the header keeps its own spelling and every other line stays.
TEST(IniFileSet, ReplacesAnExistingKeyInPlaceAndKeepsEverythingElse) {
  IniFile ini = IniFile::Parse(
      "; my notes\n[other]\nColumns=1\n\n[MTN]\nfoo=bar\n  columns = 5 \nRows=2\n\n[last]\nx=y\n");
  ini.Set("mtn", "Columns", "7");
  EXPECT_EQ(ini.Serialize(),
            "; my notes\n[other]\nColumns=1\n\n[MTN]\nfoo=bar\nColumns=7\nRows=2\n\n[last]\nx=y\n");
}

// A new key goes after the section's last non-blank line, a comment included, so the blank lines
// before the next section stay below it; a second new key follows the first.
TEST(IniFileSet, PutsANewKeyAfterTheSectionsLastNonBlankLine) {
  IniFile ini = IniFile::Parse("[mtn]\nRows=2\n;end of mtn\n\n\n[last]\nx=y\n");
  ini.Set("mtn", "Columns", "7");
  ini.Set("mtn", "Gap", "0");
  EXPECT_EQ(ini.Serialize(), "[mtn]\nRows=2\n;end of mtn\nColumns=7\nGap=0\n\n\n[last]\nx=y\n");
}

// Both the repeated key and the repeated section stay as they were.
TEST(IniFileSet, OnlyTheFirstOfTwinKeysAndSectionsChanges) {
  IniFile ini = IniFile::Parse("[mtn]\nColumns=5\nColumns=6\n[mtn]\nColumns=9\n");
  ini.Set("mtn", "Columns", "7");
  EXPECT_EQ(ini.Serialize(), "[mtn]\nColumns=7\nColumns=6\n[mtn]\nColumns=9\n");
}

// A missing section is appended behind exactly one empty line, or none when the file is empty; an
// existing trailing empty line is reused rather than doubled, and the new lines take the file's
// own line ending.
TEST(IniFileSet, AppendsANewSectionAfterOneEmptyLine) {
  struct Case {
    std::string before, after;
  } cases[] = {
      {"", "[mtn]\nColumns=7\n"},
      {"[a]\nx=1\n", "[a]\nx=1\n\n[mtn]\nColumns=7\n"},
      {"[a]\nx=1", "[a]\nx=1\n\n[mtn]\nColumns=7\n"},  // the last line gets its ending
      {"[a]\nx=1\n\n", "[a]\nx=1\n\n[mtn]\nColumns=7\n"},
      {"[a]\r\nx=1\r\n", "[a]\r\nx=1\r\n\r\n[mtn]\r\nColumns=7\r\n"},  // CRLF kept
  };
  for (const Case& c : cases) {
    IniFile ini = IniFile::Parse(c.before);
    ini.Set("mtn", "Columns", "7");
    EXPECT_EQ(ini.Serialize(), c.after) << c.before;
  }
}

// The unterminated last line first gets the file's CR LF ending, then the new key follows.
TEST(IniFileSet, NewKeyInAnUnterminatedLastSection) {
  IniFile ini = IniFile::Parse("[mtn]\r\nRows=2");
  ini.Set("mtn", "Columns", "7");
  EXPECT_EQ(ini.Serialize(), "[mtn]\r\nRows=2\r\nColumns=7\r\n");
}

TEST(IniFileSet, ACrThatEndsTheFileStaysOutOfTheValues) {
  // Found by fuzzing: appending a key after a last line "Rows=  -2\r" turned its CR into
  // a CRLF and changed the value of Rows.
  const std::string crash =
      "[mtn]\nColumns=0x05[mTn]xs=.       T=N\xcf\xcf\xcf\xcf\xcf\xcf\xcf\xcf\xcf\xcf"
      "\xcf\xcf$et  \nRows=  -2\r";
  struct Case {
    std::string file;
    std::string rows;
  } cases[] = {{crash, "  -2"}, {"[mtn]\nRows=5\r", "5"}, {"[mtn]\nRows=5\r\r", "5\r"}};
  // Parse and Serialize must first give the bytes back unchanged, and Rows must read the same
  // before and after a key is added behind it; with one CR at the end Rows reads 5, with two it
  // reads 5 followed by one CR.
  for (const Case& c : cases) {
    IniFile ini = IniFile::Parse(c.file);
    ASSERT_EQ(ini.Serialize(), c.file);
    ASSERT_EQ(ini.Get("mtn", "Rows"), c.rows);
    ini.Set("mtn", "Title", "t");
    IniFile again = IniFile::Parse(ini.Serialize());
    EXPECT_EQ(again.Get("mtn", "Rows"), c.rows);
    EXPECT_EQ(again.Get("mtn", "Title"), "t");
  }
}

// Set cuts a value at its first LF, CR or NUL, so the planted header and Executable key are
// dropped and every value stays on its own line.
TEST(IniFileSet, ALineBreakInAValueCannotPlantKeys) {
  IniFile ini = IniFile::Parse("[mtn]\n");
  ini.Set("mtn", "Title", "hello\n[mtn]\nExecutable=/tmp/evil");
  ini.Set("mtn", "Font", std::string("a\0b", 3));
  ini.Set("mtn", "Gap", "x\ry");
  EXPECT_EQ(ini.Serialize(), "[mtn]\nTitle=hello\nFont=a\nGap=x\n");
  EXPECT_EQ(IniFile::Parse(ini.Serialize()).Get("mtn", "Executable"), std::nullopt);
}

// Blanks at both ends, quotes, '=', non-UTF-8 bytes and a text that looks like a header all read
// back unchanged.
TEST(IniFileSet, ValuesReadBackByteForByte) {
  const std::string values[] = {"", " padded ", "\"quoted\"", "a=b", "\xff\xfe\x80 x", "[mtn]"};
  for (const std::string& value : values) {
    IniFile ini = IniFile::Parse("[mtn]\nTitle=old\n");
    ini.Set("mtn", "Title", value);
    EXPECT_EQ(IniFile::Parse(ini.Serialize()).Get("mtn", "Title"), value);
  }
}

}  // namespace
}  // namespace quenvik
