// Whether a movie's sheet can stay as it is: the rule of the sheet tool's -u, which Quenvik
// applies itself before it starts the tool at all.
#pragma once

#include <string>
#include <vector>

#include "base/sheet_options.h"

namespace quenvik::sheet {

// True when the sheet exists, is not older than the movie (modification times) and records
// exactly `record` (SheetRecord). A movie that cannot be looked at, a sheet that is damaged,
// not a JPEG or has no record counts as not up to date.
bool SheetIsUpToDate(const std::string& movie, const std::string& sheet, const std::string& record);

// The movies of `options` that a run with -u must still make, in their order; the others
// (up to date for the record of `options`) are appended to *up_to_date when it is given.
std::vector<std::string> MoviesToMake(const Options& options,
                                      std::vector<std::string>* up_to_date = nullptr);

// For a program that starts the tool: true when the tool, given `args` (its argv[1..], as it
// receives them), would find every movie's sheet up to date and make nothing. False for an
// argument list the tool refuses or that names no movie.
bool SheetsUpToDateForArguments(const std::vector<std::string>& args);

}  // namespace quenvik::sheet
