// The options of one sheet as the "Settings" page holds them, and the argument
// list of the sheet tool derived from them.
#pragma once

#include <string>
#include <vector>

#include "base/sheet_look.h"

namespace quenvik {

// The sheet's look, and the font file looked up for the current run.
struct ThumbnailOptions : SheetLook {
  std::string FontFile;  // empty when none was looked up
};

// Appends the sheet tool's arguments for one movie to `list` (neither cleared nor read).
void BuildArguments(const ThumbnailOptions& options, const std::string& moviePath,
                    std::vector<std::string>& list);

}  // namespace quenvik
