/*
 * Decodes stored bytes for display, and turns shown text back into bytes, keeping the stored
 * original while it still decodes to that text.
 */
#include "files/display_text.h"

namespace quenvik {

QString DisplayText(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string TextBytes(const QString& shown, const QByteArray& original) {
  if (!original.isEmpty() && QString::fromLocal8Bit(original) == shown) {
    return original.toStdString();
  }
  return shown.toLocal8Bit().toStdString();
}

}  // namespace quenvik
