#include "engine/sheet_up_to_date_check.h"

#include "base/sheet_up_to_date.h"
#include "engine/command_line.h"

namespace quenvik {

bool SheetsUpToDateForParams(const std::vector<std::string>& exeParams) {
  // The program name only takes the first word's place; the tool's argv[1..] follow it.
  std::vector<std::string> argv = SplitCommandLine(JoinCommandLine("mtn.exe", exeParams));
  argv.erase(argv.begin());
  return sheet::SheetsUpToDateForArguments(argv);
}

}  // namespace quenvik
