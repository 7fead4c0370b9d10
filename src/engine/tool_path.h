// Where the sheet tool is and how the launcher names it: the pieces of a run that need
// no window.
#pragma once

#include <string>

namespace quenvik {

// The launcher's program word for the tool file `toolName` in the tool's folder (the
// folder the tool runs in): "./name" in double quotes, so a name with blanks stays one
// word. (A double quote cannot stand in a program word; such a name fails to start with
// the launcher's message.)
std::string ToolCommandWord(const std::string& toolName);

// True when a file (not a folder) exists at `path`.
bool FileExists(const std::string& path);

// `path` made absolute against the current directory (unchanged when it already is).
std::string AbsoluteToolPath(const std::string& path);

// The tool's name and folder from its full path, split at the last '/'; the folder keeps
// its '/' (empty when there is none).
void SplitToolPath(const std::string& path, std::string& name, std::string& folder);

}  // namespace quenvik
