// The order in which the parts of a line of mixed left-to-right and right-to-left text are
// shown (Unicode bidirectional algorithm, by FriBidi).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quenvik::sheet {

struct BidiRun {
  size_t start = 0;  // in the text, in logical (reading) order
  size_t length = 0;
  bool right_to_left = false;
};

// Splits text into runs of one direction and returns them left to right as shown. The
// line's own direction follows its first strong letter ("File: ..." is left to right); the
// characters inside a right-to-left run are still in logical order (the shaper lays them out).
std::vector<BidiRun> VisualRuns(const std::u32string& text);

}  // namespace quenvik::sheet
