// A dark colour scheme of the kind desktop themes give: the screenshots of the window on a
// dark scheme and the test that its own colours stay readable there use the same one.
#pragma once

#include <QColor>
#include <QPalette>

namespace quenvik {

inline QPalette SampleDarkScheme() {
  QPalette p;
  const QColor window(49, 49, 52), text(232, 232, 232);
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::Button, QColor(58, 58, 62));
    p.setColor(group, QPalette::Base, QColor(32, 32, 34));
    p.setColor(group, QPalette::AlternateBase, window);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Highlight, QColor(61, 142, 220));
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::Light, QColor(80, 80, 84));
    p.setColor(group, QPalette::Midlight, QColor(66, 66, 70));
    p.setColor(group, QPalette::Mid, QColor(40, 40, 42));
    p.setColor(group, QPalette::Dark, QColor(28, 28, 30));
    p.setColor(group, QPalette::Shadow, Qt::black);
  }
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
  return p;
}

}  // namespace quenvik
