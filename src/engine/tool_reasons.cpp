#include "engine/tool_reasons.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quenvik {

namespace {

// The sheet tool's reasons, word for word as it writes them; %1 and %2 stand for the values
// it puts in. Texts without a value come first, so that "cannot decode: bad codec
// parameters" is not taken for "cannot decode: %1".
constexpr std::array kReasons = {
    QUENVIK_TEXT("ToolReasons", "not a movie, or damaged (invalid data)"),
    QUENVIK_TEXT("ToolReasons", "not a movie (a still picture)"),
    QUENVIK_TEXT("ToolReasons",
                 "refers to other files (a playlist or a list of files): only single movies "
                 "are read"),
    QUENVIK_TEXT("ToolReasons", "is a folder, not a movie"),
    QUENVIK_TEXT("ToolReasons", "not a regular file"),
    QUENVIK_TEXT("ToolReasons", "empty file"),
    QUENVIK_TEXT("ToolReasons", "out of memory"),
    QUENVIK_TEXT("ToolReasons", "no video stream"),
    QUENVIK_TEXT("ToolReasons", "cannot decode: bad codec parameters"),
    QUENVIK_TEXT("ToolReasons", "cannot decode: unknown picture size"),
    QUENVIK_TEXT("ToolReasons", "the sheet is too narrow for a shot"),
    QUENVIK_TEXT("ToolReasons", "the sheet would overwrite the movie"),
    QUENVIK_TEXT("ToolReasons", "sheet size out of JPEG's range"),
    QUENVIK_TEXT("ToolReasons", "the sheet's comment is too long"),
    QUENVIK_TEXT("ToolReasons", "gave up, reading took too long"),
    // The system's and libav's words that the tool passes on most often.
    QUENVIK_TEXT("ToolReasons", "No such file or directory"),
    QUENVIK_TEXT("ToolReasons", "Permission denied"),
    QUENVIK_TEXT("ToolReasons", "Input/output error"),
    QUENVIK_TEXT("ToolReasons", "Too many levels of symbolic links"),
    QUENVIK_TEXT("ToolReasons", "Invalid data found when processing input"),
    QUENVIK_TEXT("ToolReasons", "End of file"),
    // With values.
    QUENVIK_TEXT("ToolReasons", "no decoder for video codec %1"),
    QUENVIK_TEXT("ToolReasons", "cannot decode a frame near %1"),
    QUENVIK_TEXT("ToolReasons", "damaged: reading stops at %1 % of the file, no picture after %2"),
    QUENVIK_TEXT("ToolReasons", "the movie ends early (cut off): no picture after %1"),
    QUENVIK_TEXT("ToolReasons",
                 "the sheet would be too large (%1x%2 pixels): ask for a smaller width"),
    QUENVIK_TEXT("ToolReasons", "cannot encode the sheet: %1"),
    QUENVIK_TEXT("ToolReasons", "cannot write the sheet: %1"),
    QUENVIK_TEXT("ToolReasons", "cannot open: %1"),
    QUENVIK_TEXT("ToolReasons", "cannot read the movie: %1"),
    QUENVIK_TEXT("ToolReasons", "cannot decode: %1"),
};

// Where the next %1 ... %9 of `pattern` starts at or after `from`, or npos. A lone "%"
// ("stops at 40 % of the file") is a word like any other.
std::size_t NextMarker(std::string_view pattern, std::size_t from) {
  for (std::size_t i = from; i + 1 < pattern.size(); ++i) {
    if (pattern[i] == '%' && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') return i;
  }
  return std::string_view::npos;
}

// The values `text` holds where `pattern` has %1, %2, ...; nothing when the text is not
// worded by the pattern. A value is never empty and ends where the pattern's next words
// are first found; the last one at the text's end.
std::optional<std::vector<std::string>> Match(std::string_view pattern, std::string_view text) {
  std::vector<std::string> values;
  std::size_t at = 0;  // in text
  std::size_t p = 0;   // in pattern
  while (true) {
    const std::size_t marker = NextMarker(pattern, p);
    const std::string_view words = pattern.substr(p, marker - p);
    if (text.substr(at, words.size()) != words) return std::nullopt;
    at += words.size();
    if (marker == std::string_view::npos) break;
    p = marker + 2;
    const std::size_t following = NextMarker(pattern, p);
    const std::string_view next = pattern.substr(p, following - p);
    const std::size_t end = next.empty() ? text.size() : text.find(next, at + 1);
    if (end == std::string_view::npos || end <= at) return std::nullopt;
    values.emplace_back(text.substr(at, end - at));
    at = end;
  }
  if (at != text.size()) return std::nullopt;
  return values;
}

}  // namespace

std::string ToolReasonText(const std::string& reason, const TextTranslator& texts) {
  for (const SourceText& known : kReasons) {
    const std::optional<std::vector<std::string>> values = Match(known.text, reason);
    if (!values) continue;
    std::vector<std::string> shown;
    for (const std::string& value : *values) shown.push_back(ToolReasonText(value, texts));
    switch (shown.size()) {
      case 0:
        return texts.Text(known);
      case 1:
        return texts.Text(known, {shown[0]});
      default:
        return texts.Text(known, {shown[0], shown[1]});
    }
  }
  return reason;
}

}  // namespace quenvik
