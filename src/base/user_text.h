// Texts the user reads, worded by the parts without Qt. Each is an English source text
// marked with QUENVIK_TEXT (so that Qt's lupdate collects it, as it collects tr()) and
// turned into the words shown by a TextTranslator: English as written, or the user's
// language when the window hands over its own translator.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quenvik {

// An English source text and the translation context it is filed under.
struct SourceText {
  const char* context;
  const char* text;
};

// lupdate reads QUENVIK_TEXT as QT_TRANSLATE_NOOP (-tr-function-alias).
#define QUENVIK_TEXT(context, text) (::quenvik::SourceText{context, text})

class TextTranslator {
 public:
  virtual ~TextTranslator() = default;

  // `source` in the translator's language, with %1, %2, ... %9 replaced by `args` in
  // order; an argument's own text is never read for further markers.
  std::string Text(SourceText source, std::initializer_list<std::string_view> args = {}) const;

 protected:
  // The translated pattern of `source`; English returns source.text itself.
  virtual std::string Lookup(SourceText source) const;
};

// The English texts, as the source wrote them.
const TextTranslator& EnglishTexts();

}  // namespace quenvik
