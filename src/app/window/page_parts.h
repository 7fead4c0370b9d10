// The pieces the main window's pages are built of: its font, placed controls, captions and
// value labels, and the tab order.
#pragma once

#include <QString>
#include <vector>

class QCheckBox;
class QFont;
class QLabel;
class QWidget;

namespace quenvik {

// Tahoma at 11 pixels, or a condensed face where Tahoma is missing.
QFont WindowFont();

// Names `widget` and sets its place and size on its page.
template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// A caption label: 13 high, as wide as its text.
QLabel* CaptionLabel(QWidget* page, const char* name, const QString& text, int left, int top,
                     int width);
// A slider's value label: right-aligned, 39 by 13; its colour is the window's to set.
QLabel* ValueLabel(QWidget* page, const char* name, const QString& text, int left, int top);
QCheckBox* CheckBox(QWidget* page, const char* name, const QString& text, int left, int top,
                    int width);
// The caption names its control for screen readers, and Alt+its mnemonic would focus it.
void Caption(QLabel* label, QWidget* control);
// Tab goes from each widget to the next, in the order given.
void ChainTabOrder(const std::vector<QWidget*>& widgets);

}  // namespace quenvik
