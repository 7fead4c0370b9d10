// Finding the file of a program named on a command line, in the order Windows uses
// for a bare name: the folder of this program's own executable, the current
// directory (the folder the program will run in), then the folders of PATH.
#pragma once

#include <string>

namespace quenvik {

// The folder of the running executable (from /proc/self/exe), without a trailing
// '/' except for the root; empty when it cannot be read.
std::string OwnExecutableFolder();

// `folder` stands for the current directory when it is not empty: the folder the program
// will be started in. A name holding a '/' is returned as it stands when absolute, else
// taken relative to that directory. A bare name gives the first existing non-folder file of that
// name in the search order; whether it can be run is left to the start. Empty when nothing is found
// or the name is empty. An unset PATH searches /usr/local/bin, /usr/bin and /bin; empty PATH
// entries are skipped, since the current directory is searched already.
std::string FindProgram(const std::string& name, const std::string& folder = {});

}  // namespace quenvik
