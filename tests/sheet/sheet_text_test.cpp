// Text of right-to-left and joined scripts: ordered by the bidirectional algorithm and shaped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheet/text_renderer.h"
#include "sheet/utf8.h"

namespace quenvik::sheet {
namespace {

std::vector<size_t> Clusters(const std::vector<TextRenderer::PlacedGlyph>& glyphs) {
  std::vector<size_t> out;
  for (const auto& g : glyphs) out.push_back(g.cluster);
  return out;
}

bool AllDrawable(const std::vector<TextRenderer::PlacedGlyph>& glyphs) {
  return std::none_of(glyphs.begin(), glyphs.end(), [](const auto& g) { return g.glyph == 0; });
}

class SheetText : public ::testing::Test {
 protected:
  TextRenderer text_{""};  // the default font, with fallbacks
};

// A newline and other control characters in a name are drawn as symbols, not empty boxes.
TEST_F(SheetText, ControlCharactersInANameAreDrawnAsSymbols) {
  for (const bool symbols : {false, text_.CanDraw(U"\u2424\u2401")}) {
    const auto glyphs = text_.Layout(DecodeForDrawing("File: two\nlines\x01.mp4", symbols), 20);
    EXPECT_TRUE(AllDrawable(glyphs)) << symbols;
  }
}

// "File: " + a Hebrew name + ".mp4": the name's letters run right to left, between the
// left-to-right parts, each glyph further right than the one before.
TEST_F(SheetText, HebrewNameRunsRightToLeftInsideALeftToRightLine) {
  const std::u32string line = U"File: \u05E9\u05DC\u05D5\u05DD.mp4";  // shalom
  const auto glyphs = text_.Layout(line, 20);
  if (!AllDrawable(glyphs)) GTEST_SKIP() << "no font with Hebrew here";
  EXPECT_EQ(Clusters(glyphs), (std::vector<size_t>{0, 1, 2, 3, 4, 5, 9, 8, 7, 6, 10, 11, 12, 13}));
  for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_GT(glyphs[i].x, glyphs[i - 1].x) << i;
}

// An Arabic title: right to left as a whole, its letters in their joined forms (not the
// isolated ones) and lam with alef as one ligature, as the font's shaping rules say.
TEST_F(SheetText, ArabicTitleJoinsAndRunsRightToLeft) {
  const std::u32string word = U"\u0633\u0644\u0627\u0645";  // salam: seen lam alef meem
  const auto glyphs = text_.Layout(word, 20);
  if (!AllDrawable(glyphs)) GTEST_SKIP() << "no font with Arabic here";
  // Seen (0) rightmost, then the lam-alef ligature (1), then meem (3) leftmost.
  EXPECT_EQ(Clusters(glyphs), (std::vector<size_t>{3, 1, 0}));
  const auto seen_alone = text_.Layout(U"\u0633", 20);
  ASSERT_EQ(seen_alone.size(), 1u);
  EXPECT_NE(glyphs.back().glyph, seen_alone[0].glyph) << "seen not in its initial form";

  // Beh yeh teh: initial, medial and final forms, each unlike the letter alone.
  const std::u32string bayt = U"\u0628\u064A\u062A";
  const auto joined = text_.Layout(bayt, 20);
  ASSERT_EQ(Clusters(joined), (std::vector<size_t>{2, 1, 0}));
  for (const auto& g : joined) {
    const auto alone = text_.Layout(bayt.substr(g.cluster, 1), 20);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NE(g.glyph, alone[0].glyph) << "letter " << g.cluster << " drawn unjoined";
  }

  // A number in an Arabic title keeps its digits left to right, left of the word.
  const auto mixed = text_.Layout(word + U" 2024", 20);
  EXPECT_EQ(Clusters(mixed), (std::vector<size_t>{5, 6, 7, 8, 4, 3, 1, 0}));
}

}  // namespace
}  // namespace quenvik::sheet
