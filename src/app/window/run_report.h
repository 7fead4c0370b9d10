// The message at the end of a run: which movies got no sheet, and how far a stopped run
// came. Worded from the run's counts alone, for waited and all-at-once runs alike.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "engine/tool_failures.h"

namespace quenvik {

class RunReport {
  Q_DECLARE_TR_FUNCTIONS(RunReport)

 public:
  // Empty when there is nothing to say: every started tool made its sheet, no sheet was
  // passed over as up to date and the run was not stopped. Otherwise "3 of 41 movies got no
  // sheet:", "12 made, 488 up to date, 2 got no sheet:" (when sheets were up to date) or
  // "Stopped after 5 of 20 movies: 4 made, 1 got no sheet, 2 stopped:", then up to ten "path:
  // reason" lines and "and N more".
  static QString EndMessage(const RunTally& tally);
};

}  // namespace quenvik
