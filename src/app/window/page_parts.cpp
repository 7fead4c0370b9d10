#include "app/window/page_parts.h"

#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>
#include <algorithm>

namespace quenvik {

QFont WindowFont() {
  QFont font(QStringLiteral("Tahoma"));
  // Where Tahoma is missing, a condensed face keeps the captions within the fixed places
  // made for Tahoma's narrow letters. Only a face that is there is named: Qt works out
  // the fallbacks of every family named when the window first measures a text.
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
  } else {
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed")});
  }
  font.setPixelSize(11);
  return font;
}

QLabel* CaptionLabel(QWidget* page, const char* name, const QString& text, int left, int top,
                     int width) {
  auto* label = Place(new QLabel(text, page), name, left, top, width, 13);
  label->adjustSize();
  label->resize(std::max(width, label->width()), 13);
  return label;
}

QLabel* ValueLabel(QWidget* page, const char* name, const QString& text, int left, int top) {
  auto* label = Place(new QLabel(text, page), name, left, top, 39, 13);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Otherwise the label takes the window's button-face background role and draws its
  // text in the button-text colour.
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

QCheckBox* CheckBox(QWidget* page, const char* name, const QString& text, int left, int top,
                    int width) {
  return Place(new QCheckBox(text, page), name, left, top, width, 17);
}

void Caption(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  control->setAccessibleName(label->text());
}

void ChainTabOrder(const std::vector<QWidget*>& widgets) {
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace quenvik
