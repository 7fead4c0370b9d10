// What a screen reader hears of a slider that has a value label beside it: the label's
// text ("2:00", "1024px", "80%") as the slider's value, not the raw position.
#pragma once

class QLabel;
class QSlider;

namespace quenvik {

// Ties `label` to `slider` for accessibility: the slider's accessible value text is the
// label's text from then on.
void SetAccessibleValueLabel(QSlider* slider, QLabel* label);

}  // namespace quenvik
