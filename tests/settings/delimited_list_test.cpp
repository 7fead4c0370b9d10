#include "settings/delimited_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvik {
namespace {

using List = std::vector<std::string>;

TEST(WriteDelimitedList, FollowsTheWritingRules) {
  struct Case {
    List items;
    std::string expected;
  } cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{".avi", ".mpg", ".mpeg", ".wmv"}, ".avi,.mpg,.mpeg,.wmv"},
      {{".my ext"}, "\".my ext\""},
      {{"a\"b"}, "\"a\"\"b\""},
      {{"a,b", "c"}, "\"a,b\",c"},
      {{"", ""}, ","},
      {{".avi", "", ".mkv"}, ".avi,,.mkv"},
      {{"tab\there"}, "\"tab\there\""},
      {{"\x01"}, "\"\x01\""},
      {{"\x7f\xff"}, "\x7f\xff"},  // above 32: left as it is
  };
  for (const Case& c : cases) EXPECT_EQ(WriteDelimitedList(c.items), c.expected);
}

TEST(ReadDelimitedList, FollowsTheReadingRules) {
  struct Case {
    std::string text;
    List expected;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"\"\"", {""}},
      {".avi,.mpg,.mpeg,.wmv", {".avi", ".mpg", ".mpeg", ".wmv"}},
      {".avi .mkv", {".avi", ".mkv"}},       // a blank splits
      {".avi,,.mkv", {".avi", "", ".mkv"}},  // two commas: an empty item
      {".avi,", {".avi", ""}},               // a trailing comma: an empty last item
      {".avi .mkv,,", {".avi", ".mkv", "", ""}},
      {"  .avi ,  .mkv  ", {".avi", ".mkv"}},  // blanks around items are skipped
      {"\".my ext\",.avi", {".my ext", ".avi"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"a\"b,c", {"a", "b", "c"}},  // reading goes on behind the quote
      {"a\"b", {"a\"b"}},             // a quote inside an item is plain
      {",", {"", ""}},
      {",,", {"", "", ""}},
      {", ", {""}},  // the comma is not the last character: no empty item after it
      {"\"unclosed, item", {"unclosed, item"}},  // never closed: the rest is the item
      {"a,\"open \"\"x", {"a", "open \"x"}},
      {"a\tb\nc", {"a", "b", "c"}},
      {std::string("a,b\0,c", 6), {"a", "b"}},  // the text ends at NUL
      {std::string("\0a", 2), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDelimitedList(c.text), c.expected) << c.text;
}

TEST(DelimitedList, WhatIsWrittenReadsBackAsTheSameList) {
  const List lists[] = {
      {},
      {""},
      {"", ""},
      {"", "", ""},
      {".avi", ""},
      {"", ".avi"},
      {" "},
      {" leading", "trailing ", " both "},
      {"\"", "\"\"", "\"quoted\""},
      {",", ",,", "a,b"},
      {"\x01\x02\x1f", "\t", "\r\n", "line\nbreak"},
      {".avi", ".mpg", ".mpeg", ".wmv"},
      {".my ext", "a \"b\" c", "", ",\""},
      {"\xe4\xf6\xfc", "\xff\xfe", "caf\xc3\xa9"},
      {"=", "[mtn]", ";comment"},
      {"\"", ""},
      {"", "\""},
  };
  for (const List& list : lists) {
    std::string text = WriteDelimitedList(list);
    EXPECT_EQ(ReadDelimitedList(text), list) << "written as [" << text << "]";
  }
}

}  // namespace
}  // namespace quenvik
