// Bytes of a file name or title to code points for drawing.
#pragma once

#include <string>

namespace quenvik::sheet {

// Decodes UTF-8; every byte that is not part of a valid sequence becomes U+FFFD.
std::u32string DecodeUtf8Lossy(const std::string& bytes);

// As DecodeUtf8Lossy, with control characters made visible: a tab becomes a space, other C0
// controls and DEL their symbols from the Control Pictures block (a newline U+2424) when
// `symbols` (some font has them), else spaces; C1 controls U+FFFD. A name with a newline stays
// one line, with no empty boxes.
std::u32string DecodeForDrawing(const std::string& bytes, bool symbols);

// Control bytes escaped as \n, \t or \xHH, so that a file name stays on one line of a log.
std::string EscapeControls(const std::string& text);

}  // namespace quenvik::sheet
