// Bytes of a file name or title to code points for drawing.
#pragma once

#include <string>

namespace quenvik::sheet {

// Decodes UTF-8; every byte that is not part of a valid sequence becomes U+FFFD.
std::u32string DecodeUtf8Lossy(const std::string& bytes);

}  // namespace quenvik::sheet
