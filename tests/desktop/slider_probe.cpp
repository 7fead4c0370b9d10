// A window with one slider and its value label, tied as the main window ties them, for the
// AT-SPI check (atspi_slider_test.sh): it stays open until it is ended.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QString>
#include <QWidget>

#include "app/widgets/slider_accessible.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Slider probe"));
  auto* layout = new QHBoxLayout(&window);
  auto* slider = new QSlider(Qt::Horizontal, &window);
  auto* label = new QLabel(&window);
  slider->setRange(0, 60);
  slider->setAccessibleName(QStringLiteral("Time Step"));
  layout->addWidget(slider);
  layout->addWidget(label);
  // The label follows the slider as the main window's value labels do: minutes.
  QObject::connect(slider, &QSlider::valueChanged, label,
                   [label](int v) { label->setText(QStringLiteral("%1:00").arg(v)); });
  quenvik::SetAccessibleValueLabel(slider, label);
  slider->setValue(2);
  window.show();
  return app.exec();
}
