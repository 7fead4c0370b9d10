// The decimal separator of the user's numeric locale.
#pragma once

#include <string>

namespace quenvik {

// The radix character of the numeric locale that the environment names (LC_ALL,
// then LC_NUMERIC, then LANG), without touching this process's own locale; "." when
// the environment names none or one that is not installed.
std::string DecimalSeparatorFromEnvironment();

}  // namespace quenvik
