/*
 * Gives the Qt-free code one shared translator that passes each text and its context to
 * QCoreApplication::translate.
 */
#include "app/startup/qt_texts.h"

#include <QCoreApplication>
#include <string>

namespace quenvik {

namespace {

class QtTexts : public TextTranslator {
 protected:
  std::string Lookup(SourceText source) const override {
    return QCoreApplication::translate(source.context, source.text).toStdString();
  }
};

}  // namespace

const TextTranslator& TranslatedTexts() {
  static const QtTexts texts;
  return texts;
}

}  // namespace quenvik
