// Decimal values as any locale writes them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sheet/options.h"

namespace quenvik::sheet {
namespace {

struct DecimalCase {
  std::string text;
  double value;  // NaN: a usage error
};

TEST(SheetOptionsDecimal, AnySeparatorBetweenTheDigits) {
  const double bad = std::nan("");
  const std::vector<DecimalCase> cases = {
      {"0.8", 0.8},
      {"0,8", 0.8},
      {"0\xd9\xab"
       "8",
       0.8},  // ps_AF: U+066B ARABIC DECIMAL SEPARATOR
      {"1\xe2\x80\xa4"
       "25",
       1.25},  // a three-byte separator (U+2024)
      {"2", 2},
      {".5", 0.5},
      {"5.", 5},
      {"-0.5", bad},  // out of range, not 0.5
      {"0.8.1", bad},
      {"1abc", bad},
      {"abc", bad},
      {"\xd9\xab", bad},
      {"", bad},
      {"0---------8", bad},  // longer than any locale's separator
  };
  for (const DecimalCase& c : cases) {
    SCOPED_TRACE("-b \"" + c.text + "\"");
    if (std::isnan(c.value)) {
      EXPECT_THROW(ParseOptions({"-b", c.text, "m.avi"}), UsageError);
    } else {
      EXPECT_DOUBLE_EQ(ParseOptions({"-b", c.text, "m.avi"}).blank_fraction, c.value);
      EXPECT_DOUBLE_EQ(ParseOptions({"-B" + c.text, "m.avi"}).begin_offset, c.value);
    }
  }
}

}  // namespace
}  // namespace quenvik::sheet
