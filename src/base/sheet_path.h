// Where the sheet of a movie goes (the tool writes it there; Quenvik looks for it there).
#pragma once

#include <string>

namespace quenvik::sheet {

// The movie path without its extension (from the last '.' after the last '/') plus suffix;
// with output_dir set, the same name inside that folder.
std::string SheetPathFor(const std::string& movie, const std::string& suffix,
                         const std::string& output_dir);

}  // namespace quenvik::sheet
