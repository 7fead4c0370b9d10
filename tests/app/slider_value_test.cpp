// A screen reader hears a slider's value as its label shows it.
#include <QAccessible>
#include <QLabel>
#include <QSlider>

#include "form_fixture.h"

namespace quenvik::test {
namespace {

class SliderValueTest : public FormTest {};

TEST_F(SliderValueTest, TheAccessibleValueIsTheLabelsText) {
  TForm1& f = Form();
  struct Case {
    QSlider* slider;
    QLabel* label;
    int position;
    const char* heard;
  };
  const Case cases[] = {
      {Probe(f).Controls().tbColumns, Probe(f).Controls().lColumns, 3, "3"},
      {Probe(f).Controls().tbRows, Probe(f).Controls().lRows, 0, "0"},
      {Probe(f).Controls().tbStep, Probe(f).Controls().lStep, 8, "2:00"},
      {Probe(f).Controls().tbGap, Probe(f).Controls().lGap, 4, "4px"},
      {Probe(f).Controls().tbBeginningOffset, Probe(f).Controls().lBOffset, 5, "5:00"},
      {Probe(f).Controls().tbWidth, Probe(f).Controls().lWidth, 8, "1024px"},
      {Probe(f).Controls().tbQuality, Probe(f).Controls().lQuality, 8, "80%"},
      {Probe(f).Controls().tbBlank, Probe(f).Controls().lBlank, 3, "30%"},
      {Probe(f).Controls().tbEdge, Probe(f).Controls().lEdge, 12, "12"},
      {Probe(f).Controls().tbEndingOffset, Probe(f).Controls().lEOffset, 60, "60:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider->objectName().toStdString());
    c.slider->setValue(c.position);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.slider);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Slider);
    EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromLatin1(c.heard));
    EXPECT_EQ(c.label->text(), QString::fromLatin1(c.heard));
    // What AT-SPI passes on as words on every Qt: the description, led by the shown value.
    EXPECT_TRUE(accessible->text(QAccessible::Description).startsWith(QString::fromLatin1(c.heard)))
        << accessible->text(QAccessible::Description).toStdString();
    // Still named by its caption, and still set through its position.
    EXPECT_EQ(accessible->text(QAccessible::Name), c.slider->accessibleName());
    ASSERT_NE(accessible->valueInterface(), nullptr);
    accessible->valueInterface()->setCurrentValue(c.slider->minimum());
    EXPECT_EQ(c.slider->value(), c.slider->minimum());
  }
}

}  // namespace
}  // namespace quenvik::test
