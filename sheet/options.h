// The sheet tool's command line: the options themselves are parsed in base (Quenvik reads
// them as well, to know a run's sheet record); here is the --help text.
#pragma once

#include <string>

#include "base/sheet_options.h"

namespace quenvik::sheet {

// The --help text, naming the tool as it was called (`program`).
std::string UsageText(const std::string& program = "mtn.exe");

}  // namespace quenvik::sheet
