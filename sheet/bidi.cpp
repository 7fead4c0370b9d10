/*
 * Splits UTF-32 text into runs of equal bidi embedding level using FriBidi, then puts the runs in
 * visual order by rule L2. Each run holds its start, its length and whether its level is odd,
 * meaning right to left.
 */
#include "sheet/bidi.h"

#include <algorithm>

#include <fribidi.h>

namespace quenvik::sheet {

std::vector<BidiRun> VisualRuns(const std::u32string& text) {
  std::vector<BidiRun> runs;
  if (text.empty()) return runs;
  const auto len = static_cast<FriBidiStrIndex>(text.size());
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  fribidi_get_bidi_types(chars, len, types.data());
  fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong letter
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction,
                                          levels.data()) == 0) {
    // If FriBidi fails, the whole text becomes one left-to-right run.
    return {{0, text.size(), false}};
  }

  std::vector<FriBidiLevel> run_levels;
  for (size_t i = 0; i < text.size(); ++i) {
    // A run starts wherever the level changes, so levels 0,0,1,1,0 give the runs [0,2), [2,4) and
    // [4,5).
    if (i == 0 || levels[i] != levels[i - 1]) {
      runs.push_back({i, 0, (levels[i] & 1) != 0});
      run_levels.push_back(levels[i]);
    }
    ++runs.back().length;
  }
  // Rule L2: from the highest level down to the lowest odd one, reverse every stretch of
  // runs at that level or above.
  const FriBidiLevel highest = *std::max_element(run_levels.begin(), run_levels.end());
  // With no odd level the reversal loop does not run, and the runs stay in logical order.
  FriBidiLevel lowest_odd = highest + 1;
  for (FriBidiLevel l : run_levels) {
    if (l & 1) lowest_odd = std::min(lowest_odd, l);
  }
  // For run levels 1,2,1: level 2 reverses the middle run on its own, and level 1 reverses all
  // three.
  for (int level = highest; level >= lowest_odd; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (run_levels[i] < level) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < runs.size() && run_levels[end] >= level) ++end;
      std::reverse(runs.begin() + i, runs.begin() + end);
      // The levels are reversed with their runs, so the next, lower pass reads them aligned.
      std::reverse(run_levels.begin() + i, run_levels.begin() + end);
      i = end;
    }
  }
  return runs;
}

}  // namespace quenvik::sheet
