// Quenvik's own look at a movie's sheet before it starts the sheet tool with -u: the same
// rule and the same record as the tool's, from the very argument list the tool would get.
#pragma once

#include <string>
#include <vector>

namespace quenvik {

// True when the sheet tool, started with `exeParams` (the launcher's list, as BuildArguments
// fills it: joined with blanks and split again as the launcher does), would find the sheet of
// every movie it names up to date and make nothing: the sheet exists, is not older than the
// movie and records the same picture options. False when the tool would refuse the list.
bool SheetsUpToDateForParams(const std::vector<std::string>& exeParams);

}  // namespace quenvik
