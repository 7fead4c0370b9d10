// Telling our own sheet tool from another one put in its place: ours takes several movies in
// one call and reports each one's result (--results); another is started once per movie.
#pragma once

#include <string>

namespace quenvik {

// True when `toolPath --version` names our sheet tool. A tool that cannot be started, ends
// badly or takes more than a few seconds to answer is not ours (it is then killed).
bool SheetToolIsOurs(const std::string& toolPath);

}  // namespace quenvik
