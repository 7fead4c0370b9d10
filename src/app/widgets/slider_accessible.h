// What a screen reader hears of a slider that has a value label beside it: the label's
// text ("2:00", "1024px", "80%") as the slider's value, not the raw position.
#pragma once

class QLabel;
class QSlider;

namespace quenvik {

// Ties `label` to `slider` for accessibility: from then on the label's text is the slider's
// accessible value text, leads its accessible description (which is what reaches AT-SPI on
// every Qt), and from Qt 6.8 on is its "valuetext" object attribute.
void SetAccessibleValueLabel(QSlider* slider, QLabel* label);

}  // namespace quenvik
