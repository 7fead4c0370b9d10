// One way to turn a failed libav call into the reason the user reads.
#pragma once

#include <string>
#include <string_view>

#include "sheet/movie_error.h"

namespace quenvik::sheet {

// libav's text for a negative return code; a read given up at the time limit is said so.
std::string AvErrorText(int rc);

// Throws MovieError("<what>: <AvErrorText(rc)>") when rc, a libav return code, is negative.
void CheckAv(int rc, std::string_view what);

}  // namespace quenvik::sheet
