// Whether a sheet file can be shown: a regular file (links followed) that opens for
// reading. Folders, devices and pipes do not count: a pipe named like a sheet would
// block whoever opens it for reading.
#pragma once

#include <string>

namespace quenvik {

bool SheetCanBeShown(const std::string& sheetPath);

}  // namespace quenvik
