// Where the sheet of a movie goes: the rule lives in base, which Quenvik shares.
#pragma once

#include "base/sheet_path.h"
