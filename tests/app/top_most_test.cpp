// TTopMost: writes act on a window owner at once and never move, resize or activate it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/widgets/top_most.h"

namespace quenvik::test {
namespace {

// Reads the flag Qt uses to keep a window above others, checked on the widget itself.
bool OnTopFlag(const QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Constructing the switch on a top-level widget turns the flag on at once, before any show.
TEST(TopMost, ANewSwitchMakesItsWindowOwnerTopMost) {
  QWidget window;
  auto* topMost = new TTopMost(&window);
  EXPECT_TRUE(topMost->OnTop());
  EXPECT_TRUE(OnTopFlag(window));
  topMost->SetOnTop(true);  // writing true twice leaves it top-most
  EXPECT_TRUE(OnTopFlag(window));
  topMost->SetOnTop(false);
  EXPECT_FALSE(OnTopFlag(window));
}

// A child widget is no window and a plain QObject is no widget, so SetOnTop only records the value
// OnTop returns. Neither the child nor its parent window gets the flag.
TEST(TopMost, AnOwnerThatIsNoWindowOnlyStoresTheValue) {
  QWidget window;
  auto* child = new QWidget(&window);
  QObject plain;
  TTopMost onChild(child);
  TTopMost onPlain(&plain);
  onChild.SetOnTop(true);
  EXPECT_TRUE(onChild.OnTop());
  EXPECT_FALSE(OnTopFlag(*child));
  EXPECT_FALSE(OnTopFlag(window));
  onPlain.SetOnTop(false);
  EXPECT_FALSE(onPlain.OnTop());
}

// Changing window flags can hide a shown Qt widget. Here each write (off, on, off) must leave the
// window shown at the same geometry, with the other window still active.
TEST(TopMost, SwitchingAShownWindowKeepsItsPlaceSizeAndActivation) {
  QWidget window;
  window.setGeometry(130, 140, 300, 200);
  QWidget other;
  other.setGeometry(500, 400, 100, 100);
  window.show();
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  QWidget* const activeBefore = QApplication::activeWindow();
  const QRect before = window.geometry();
  auto* topMost = new TTopMost(&window);
  for (const bool on : {false, true, false}) {
    topMost->SetOnTop(on);
    QApplication::processEvents();
    EXPECT_EQ(OnTopFlag(window), on);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);
    EXPECT_EQ(QApplication::activeWindow(), activeBefore);
  }
}

// Deleting the switch clears the flag on a shown owner without hiding it.
TEST(TopMost, DestroyingTheSwitchMakesTheShownOwnerOrdinary) {
  QWidget window;
  window.show();
  auto* topMost = new TTopMost(&window);
  ASSERT_TRUE(OnTopFlag(window));
  delete topMost;
  EXPECT_FALSE(OnTopFlag(window));
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace quenvik::test
