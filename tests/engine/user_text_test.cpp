// The words of the parts without Qt: arguments filled into a translated pattern.
#include <gtest/gtest.h>

#include <string>

#include "base/user_text.h"
#include "engine/exec_errors.h"

namespace quenvik {
namespace {

// A translator that answers every text with a pattern of its own.
class Reworded : public TextTranslator {
 protected:
  std::string Lookup(SourceText source) const override {
    return std::string(source.text) == "I/O error %1" ? "E/A-Fehler %1" : "?";
  }
};

TEST(UserTextTest, ArgumentsAreFilledInOnceInOrder) {
  struct Case {
    const char* pattern;
    std::string expected;
  };
  const Case cases[] = {
      {"%1 of %2", "a%2 of 100%"},  // an argument's own markers stay as they are
      {"%2 before %1", "100% before a%2"},
      {"%3 has no argument", "%3 has no argument"},
      {"50% and %", "50% and %"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnglishTexts().Text({"Test", c.pattern}, {"a%2", "100%"}), c.expected) << c.pattern;
  }
}

TEST(UserTextTest, MessagesTakeTheHostsWords) {
  EXPECT_EQ(ChDirErrorText(7, Reworded()), "E/A-Fehler 7");
  EXPECT_EQ(StartErrorText(2, 0, Reworded()), "?");
  // English stays as it was written.
  EXPECT_EQ(ChDirErrorText(7), "I/O error 7");
  EXPECT_EQ(StartErrorText(2, 0), "File was not found");
}

}  // namespace
}  // namespace quenvik
