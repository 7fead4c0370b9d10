// Texts kept as bytes (paths, file types, titles) and the strings widgets show for them.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace quenvik {

// The bytes decoded through the locale's encoding, for display only.
QString DisplayText(std::string_view bytes);

// The bytes a widget's text stands for: `original` while `shown` still displays it
// unchanged (so names that are not valid in the locale survive), else `shown` encoded.
std::string TextBytes(const QString& shown, const QByteArray& original);

}  // namespace quenvik
