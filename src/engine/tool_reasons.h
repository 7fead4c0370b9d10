// The reasons the sheet tool gives for a movie that got no sheet, in the user's language.
// The tool writes a small fixed set of English reasons (some with a value in them: a time,
// a codec, a size); the window recognises those by their English wording, which this table
// holds in one place, and shows them translated. Any other text stays as the tool wrote it.
#pragma once

#include <string>

#include "base/user_text.h"

namespace quenvik {

// `reason` (the part after "path: " of the tool's line) in the words of `texts`. A value
// inside a known reason is kept as written, unless it is itself a known reason (the
// system's words after "cannot open: ").
std::string ToolReasonText(const std::string& reason, const TextTranslator& texts);

}  // namespace quenvik
