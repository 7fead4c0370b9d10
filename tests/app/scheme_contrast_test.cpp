// The window's own colours as they reach the screen: the value labels' text and the
// executable field's text measured in a grab of the window, under two dark schemes and
// through a live change of scheme and style, dark to light to dark.
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyleFactory>
#include <QTabWidget>
#include <algorithm>
#include <string>

#include "app/widgets/sample_dark_scheme.h"
#include "app/widgets/scheme_colours.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

// A scheme of another kind: a blue-grey window with lighter buttons, as some desktop
// colour schemes have.
QPalette BlueGreyScheme() {
  QPalette p = SampleDarkScheme();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, QColor(46, 52, 64));
    p.setColor(group, QPalette::Button, QColor(76, 86, 106));
    p.setColor(group, QPalette::Base, QColor(36, 40, 50));
    p.setColor(group, QPalette::WindowText, QColor(216, 222, 233));
    p.setColor(group, QPalette::Text, QColor(216, 222, 233));
    p.setColor(group, QPalette::ButtonText, QColor(216, 222, 233));
  }
  return p;
}

// The contrast of the text drawn in `area` of `shot`: its most common colour is the
// background, the pixel farthest from it the text.
double DrawnContrast(const QImage& shot, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
  }
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  }
  double best = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    best = std::max(best, ContrastRatio(QColor(background), QColor(it.key())));
  }
  return best;
}

class SchemeContrastTest : public FormTest {
 protected:
  void TearDown() override {
    QApplication::setPalette(light_);
    QApplication::processEvents();
  }

  // Every value label and the executable field, as drawn now on their pages.
  void ExpectReadable(const char* scheme) {
    TForm1& f = Form();
    QApplication::processEvents();
    Probe(f).Controls().PageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    const QImage settings = f.grab().toImage();
    for (QLabel* l :
         {Probe(f).Controls().lColumns, Probe(f).Controls().lRows, Probe(f).Controls().lStep,
          Probe(f).Controls().lGap, Probe(f).Controls().lBOffset, Probe(f).Controls().lWidth,
          Probe(f).Controls().lQuality, Probe(f).Controls().lBlank, Probe(f).Controls().lEdge,
          Probe(f).Controls().lEOffset}) {
      const QRect area(l->mapTo(&f, QPoint(0, 0)), l->size());
      EXPECT_GE(DrawnContrast(settings, area), 4.5)
          << scheme << " " << l->objectName().toStdString();
    }
    Probe(f).Controls().PageControl1->setCurrentIndex(2);
    QApplication::processEvents();
    const QImage filetypes = f.grab().toImage();
    QLineEdit* field = Probe(f).Controls().txtExecutable;
    const QRect inside =
        QRect(field->mapTo(&f, QPoint(0, 0)), field->size()).adjusted(3, 3, -3, -3);
    EXPECT_GE(DrawnContrast(filetypes, inside), 4.5) << scheme << " executable field";
  }

  const QPalette light_ = QApplication::palette();
};

TEST_F(SchemeContrastTest, TwoDarkSchemesAsPainted) {
  Form().show();
  QApplication::setPalette(SampleDarkScheme());
  ExpectReadable("grey");
  QApplication::setPalette(BlueGreyScheme());
  ExpectReadable("blue-grey");
}

TEST_F(SchemeContrastTest, ALiveChangeDarkToLightToDark) {
  TForm1& f = Form();
  f.show();
  QApplication::setPalette(BlueGreyScheme());
  ExpectReadable("dark");
  // Light again, with a new style object as a platform theme sets one.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(light_);
  QApplication::processEvents();
  for (QLabel* l :
       {Probe(f).Controls().lColumns, Probe(f).Controls().lStep, Probe(f).Controls().lEOffset}) {
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  }
  EXPECT_EQ(Probe(f).Controls().txtExecutable->palette().color(QPalette::Base),
            QColor(166, 202, 240));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(SampleDarkScheme());
  ExpectReadable("dark again");
}

}  // namespace
}  // namespace quenvik::test
