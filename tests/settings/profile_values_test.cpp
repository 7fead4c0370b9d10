/*
 * Tests the conversions between settings text and values: ParseProfileInteger's strict number
 * rule, the Read functions that apply it with a fallback default, and the Format functions that
 * write values back. ReadProfileInteger cuts the text to 2047 bytes, strips blanks and tabs at
 * both ends and then parses, giving the default for anything that is no number. ReadProfileText
 * cuts at 2047 bytes or at a NUL, and only an absent value takes its default.
 */
#include "settings/profile_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quenvik {
namespace {

// Optional leading blanks (not tabs), at most one sign, then decimal digits or a hex prefix ($, x,
// X, 0x or 0X) with hex digits, and nothing after them. Decimal must fit int32_t; hex allows up to
// eight digits, leading zeros counted, read as 32 bits, so $FFFFFFFF is -1 and -$FFFFFFFF negates
// that to 1.
TEST(ParseProfileInteger, FollowsTheNumberRule) {
  struct Case {
    std::string value;
    std::optional<int32_t> expected;
  } cases[] = {// decimal, signs and leading blanks
               {"5", 5},
               {"+5", 5},
               {"-3", -3},
               {"007", 7},
               {"   12", 12},
               {"  -12", -12},
               {"0", 0},
               {"-0", 0},
               {"2147483647", 2147483647},
               {"-2147483648", INT32_MIN},
               {"2147483648", std::nullopt},
               {"-2147483649", std::nullopt},
               {"99999999999999999999999999", std::nullopt},
               // hexadecimal behind $, x, X, 0x, 0X
               {"0x05", 5},
               {"$5", 5},
               {"x5", 5},
               {"X1f", 31},
               {"0XfF", 255},
               {"-$10", -16},
               {"+0x10", 16},
               {"$7FFFFFFF", INT32_MAX},
               {"$FFFFFFFF", -1},
               {"$80000000", INT32_MIN},
               {"-$FFFFFFFF", 1},
               {"$00000001", 1},
               {"$000000001", std::nullopt},
               {"$123456789", std::nullopt},
               // not numbers
               {"", std::nullopt},
               {"   ", std::nullopt},
               {"abc", std::nullopt},
               {"5x", std::nullopt},
               {"5 ", std::nullopt},
               {"- 5", std::nullopt},
               {"+-5", std::nullopt},
               {"--5", std::nullopt},
               {"+", std::nullopt},
               {"$", std::nullopt},
               {"0x", std::nullopt},
               {"x", std::nullopt},
               {"$-5", std::nullopt},
               {"0x5g", std::nullopt},
               {"00x5", std::nullopt},
               {"1.5", std::nullopt},
               {"\t5", std::nullopt},
               {"true", std::nullopt},
               {"yes", std::nullopt},
               {"1e3", std::nullopt}};
  // The value is printed in brackets so leading and trailing blanks are visible on failure.
  for (const Case& c : cases) {
    EXPECT_EQ(ParseProfileInteger(c.value), c.expected) << "value [" << c.value << "]";
  }
}

// An absent value, an empty one and text that is no number all give the default.
TEST(ReadProfileInteger, AbsentEmptyAndBadGiveTheDefault) {
  EXPECT_EQ(ReadProfileInteger(std::nullopt, 3), 3);
  EXPECT_EQ(ReadProfileInteger(std::string(""), 3), 3);
  EXPECT_EQ(ReadProfileInteger(std::string("abc"), 3), 3);
  EXPECT_EQ(ReadProfileInteger(std::string("25"), 3), 25);
}

// Stripping happens in the Read step, so " 5 " reads as 5 although ParseProfileInteger rejects "5
// " and "\t5".
TEST(ReadProfileInteger, IgnoresBlanksAndTabsAtBothEnds) {
  EXPECT_EQ(ReadProfileInteger(std::string(" 5 "), 3), 5);
  EXPECT_EQ(ReadProfileInteger(std::string("\t7\t"), 3), 7);
}

// The cut comes before stripping and parsing, so it can shorten a number instead of making it
// invalid.
TEST(ReadProfileInteger, ReadsOnlyTheFirst2047Bytes) {
  // 2046 blanks and "12": the cut leaves " ... 1", read as 1.
  EXPECT_EQ(ReadProfileInteger(std::string(2046, ' ') + "12", 3), 1);
}

// Any number other than 0 is true, including -1 and hex; a word, the empty text or an absent value
// gives the default, so true and yes are never read as words.
TEST(ReadProfileBool, NumbersDecideAndWordsGiveTheDefault) {
  struct Case {
    std::optional<std::string> value;
    bool def;
    bool expected;
  } cases[] = {
      {std::string("2"), false, true},   {std::string("-1"), false, true},
      {std::string("0"), true, false},   {std::string("1"), false, true},
      {std::string("true"), true, true}, {std::string("yes"), false, false},
      {std::string(""), true, true},     {std::nullopt, false, false},
      {std::string("$0"), true, false},  {std::string("0x10"), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadProfileBool(c.value, c.def), c.expected)
        << "value [" << c.value.value_or("<absent>") << "] default " << c.def;
  }
}

// An empty value is stored text and is kept; only an absent value takes the default.
TEST(ReadProfileText, AbsentGivesDefaultEmptyGivesEmpty) {
  EXPECT_EQ(ReadProfileText(std::nullopt, "Tahoma (TrueType)"), "Tahoma (TrueType)");
  EXPECT_EQ(ReadProfileText(std::string(""), "Tahoma (TrueType)"), "");
}

// 3000 bytes keep their first 2047, exactly 2047 stay whole, and a NUL ends the text early,
// leaving ab.
TEST(ReadProfileText, CutsAt2047BytesAndAtNul) {
  std::string longValue(3000, 'a');
  EXPECT_EQ(ReadProfileText(longValue, ""), std::string(2047, 'a'));
  EXPECT_EQ(ReadProfileText(std::string(2047, 'b'), ""), std::string(2047, 'b'));
  EXPECT_EQ(ReadProfileText(std::string("ab\0cd", 5), ""), "ab");
}

// Booleans are written as 1 and 0, which ReadProfileBool reads back as the same values.
TEST(FormatProfile, IntegersAndBooleans) {
  EXPECT_EQ(FormatProfileInteger(10), "10");
  EXPECT_EQ(FormatProfileInteger(0), "0");
  EXPECT_EQ(FormatProfileInteger(-3), "-3");
  EXPECT_EQ(FormatProfileBool(true), "1");
  EXPECT_EQ(FormatProfileBool(false), "0");
}

}  // namespace
}  // namespace quenvik
