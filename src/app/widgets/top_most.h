// TTopMost: keeps its owner window above ordinary windows, or returns it among them.
// The switch acts when OnTop is written and never moves, resizes or activates the owner.
#pragma once

#include <QObject>

class QWidget;

namespace quenvik {

class TTopMost : public QObject {
  Q_OBJECT
 public:
  // Writes OnTop true at once, so a new switch makes a window owner top-most.
  explicit TTopMost(QObject* owner);
  // Writes OnTop false first, so the owner leaves the top-most state (a window call is
  // made only while the owner is shown; see top_most.cpp).
  ~TTopMost() override;

  bool OnTop() const { return onTop_; }
  // Stores `on` and applies it to the owner when the owner is a window (every write acts).
  void SetOnTop(bool on);

 private:
  bool onTop_ = true;
};

// Sets or clears the stays-on-top hint of the top-level `window` keeping its place and
// size, and without activating it when it is shown.
void ApplyStaysOnTop(QWidget& window, bool on);

}  // namespace quenvik
