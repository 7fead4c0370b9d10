/*
 * Fills a looked-up pattern with arguments: %1 to %9 take the matching argument, while a %N with
 * no such argument, or any other %, is copied as it stands. For example, "%1 of %3" with the two
 * arguments "a" and "b" gives "a of %3".
 */
#include "base/user_text.h"

#include <cstddef>

namespace quenvik {

std::string TextTranslator::Text(SourceText source,
                                 std::initializer_list<std::string_view> args) const {
  const std::string pattern = Lookup(source);
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < args.size()) {
        text += *(args.begin() + index);
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

std::string TextTranslator::Lookup(SourceText source) const { return source.text; }

const TextTranslator& EnglishTexts() {
  static const TextTranslator english;
  return english;
}

}  // namespace quenvik
