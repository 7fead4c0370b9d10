#include "app/widgets/slider_accessible.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QHash>
#include <QList>
#endif

namespace quenvik {

namespace {

constexpr char kValueLabel[] = "quenvikValueLabel";

class LabelledSlider final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  LabelledSlider(QSlider* slider, QLabel* label)
      : QAccessibleWidget(slider, QAccessible::Slider), label_(label) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value && label_) return label_->text();
    // Qt's AT-SPI bridge passes on the value as a number only (8.0 for "2:00"); the
    // description is read by every screen reader, so it carries the shown value first.
    if (t == QAccessible::Description && label_) {
      const QString more = QAccessibleWidget::text(t);
      return more.isEmpty() ? label_->text() : label_->text() + QStringLiteral(". ") + more;
    }
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (t == QAccessible::AttributesInterface) return &attributes_;
#endif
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // From Qt 6.8 on, the bridge passes on object attributes: "valuetext" is the one screen
  // readers take for a value's words (as a web page's aria-valuetext).
  class ValueText final : public QAccessibleAttributesInterface {
   public:
    explicit ValueText(const LabelledSlider* slider) : slider_(slider) {}
    QList<QAccessible::Attribute> attributeKeys() const override {
      return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
      if (key != QAccessible::Attribute::Custom) return {};
      return QVariant::fromValue(QHash<QString, QString>{
          {QStringLiteral("valuetext"), slider_->text(QAccessible::Value)}});
    }

   private:
    const LabelledSlider* slider_;
  };
  ValueText attributes_{this};
#endif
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
  // Queued: the label shows the new value only once every handler of the change has run;
  // then screen readers hear that the description (the shown value) changed.
  QObject::connect(
      slider, &QAbstractSlider::valueChanged, slider,
      [slider] {
        if (!QAccessible::isActive()) return;
        QAccessibleEvent changed(slider, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
      },
      Qt::QueuedConnection);
  // Qt keeps the interface it made first; one made before the label was tied is let go,
  // so that the next one asked for comes from the factory.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(slider);
      made != nullptr && dynamic_cast<LabelledSlider*>(made) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace quenvik
