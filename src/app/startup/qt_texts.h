// The words of the parts without Qt in the user's language: their marked texts looked up
// in the translators the application has installed.
#pragma once

#include "base/user_text.h"

namespace quenvik {

// Looks each text up with QCoreApplication::translate in its own context; a text
// without a translation stays English.
const TextTranslator& TranslatedTexts();

}  // namespace quenvik
