#include "app/slider_accessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QVariant>

namespace quenvik {

namespace {

constexpr char kValueLabel[] = "quenvikValueLabel";

class LabelledSlider final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  LabelledSlider(QSlider* slider, QLabel* label)
      : QAccessibleWidget(slider, QAccessible::Slider), label_(label) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value && label_) return label_->text();
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QVariant currentValue() const override { return Slider()->value(); }
  void setCurrentValue(const QVariant& value) override { Slider()->setValue(value.toInt()); }
  QVariant maximumValue() const override { return Slider()->maximum(); }
  QVariant minimumValue() const override { return Slider()->minimum(); }
  QVariant minimumStepSize() const override { return Slider()->singleStep(); }

 private:
  QSlider* Slider() const { return static_cast<QSlider*>(widget()); }
  QPointer<QLabel> label_;
};

QAccessibleInterface* LabelledSliderFactory(const QString& /*className*/, QObject* object) {
  auto* slider = qobject_cast<QSlider*>(object);
  if (slider == nullptr) return nullptr;
  auto* label = qobject_cast<QLabel*>(slider->property(kValueLabel).value<QObject*>());
  return label != nullptr ? new LabelledSlider(slider, label) : nullptr;
}

}  // namespace

void SetAccessibleValueLabel(QSlider* slider, QLabel* label) {
  // Qt keeps a factory once, however often it is installed; sliders without a label
  // keep Qt's own interface.
  QAccessible::installFactory(LabelledSliderFactory);
  slider->setProperty(kValueLabel, QVariant::fromValue<QObject*>(label));
  // Qt keeps the interface it made first; one made before the label was tied is let go,
  // so that the next one asked for comes from the factory.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(slider);
      made != nullptr && dynamic_cast<LabelledSlider*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace quenvik
