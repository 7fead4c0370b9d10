/*
 * Decodes UTF-8 one sequence at a time, and builds the drawing and log forms on top of that.
 * DecodeForDrawing post-processes the decoded code points, while EscapeControls works on the raw
 * bytes without decoding.
 */
#include "sheet/utf8.h"

namespace quenvik::sheet {

std::u32string DecodeUtf8Lossy(const std::string& bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int len = 0;
    char32_t cp = 0, min = 0;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07, min = 0x10000;
    }
    // A lead byte matching no pattern (a stray continuation byte or 0xF8 and above) leaves len 0,
    // and a truncated sequence fails the length check. Either way, one U+FFFD replaces only that
    // byte and decoding resumes at the next, e.g. E2 82 41 gives U+FFFD, U+FFFD, 'A'.
    bool ok = len > 0 && i + len <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (s[i + k] & 0x3F);
      }
    }
    // Rejects overlong forms below each length's minimum, values past U+10FFFF and surrogates,
    // e.g. C0 80 decodes to 0, which is below 0x80.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(cp);
      i += len;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
    }
  }
  return out;
}

std::u32string DecodeForDrawing(const std::string& bytes, bool symbols) {
  std::u32string out = DecodeUtf8Lossy(bytes);
  for (char32_t& c : out) {
    if (c == U'\t' || (!symbols && (c < 0x20 || c == 0x7F))) {
      c = U' ';
    } else if (c == U'\n') {
      c = U'\u2424';  // symbol for newline
    } else if (c < 0x20) {
      c = U'\u2400' + c;
    } else if (c == 0x7F) {
      c = U'\u2421';
    } else if (c >= 0x80 && c < 0xA0) {
      c = U'\uFFFD';
    }
  }
  return out;
}

std::string EscapeControls(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace quenvik::sheet
