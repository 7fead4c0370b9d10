// Where the program lives.
#pragma once

#include <string>

namespace quenvik {

// The folder of this program's executable, ending with '/': the settings file and the
// default sheet tool live there. Empty when the system does not say.
std::string ProgramFolder();

}  // namespace quenvik
