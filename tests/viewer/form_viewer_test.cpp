/*
 * Drives a TFormViewer through its public calls and through synthetic Qt key and wheel events.
 * Each test checks window placement, scrolling, centring, failed loads or buffer reuse, using
 * sheets written as JPEG files into a per-test temporary directory. Each test gets a fresh
 * fixture, so the viewer, its SheetView (reached through ImgView321) and the directory all start
 * new. Several tests show a throwaway 10 x 10 sheet first, so their later checks run against a
 * frame that has already settled. Scroll positions and extents are compared in the view's device
 * pixels, the units VisibleExtent reports.
 */
#include "app/viewer/form_viewer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/viewer/sheet_view.h"
#include "test_jpegs.h"

namespace quenvik {
namespace {

using test::TempDir;
using test::WriteJpeg;

class FormViewerTest : public ::testing::Test {
 protected:
  // Writes a solid-colour JPEG of w x h pixels into the fixture's directory and returns its full
  // path, so each test controls the size of the sheet it loads.
  std::string Sheet(const std::string& name, int w, int h, QColor colour = Qt::red) {
    const std::string path = dir_ / name;
    WriteJpeg(path, w, h, colour);
    return path;
  }
  SheetView* View() { return viewer_->ImgView321(); }
  // The height of the visible area in the same units as ScrollPosition; the wheel test derives the
  // bottom scroll limit from it.
  int VisibleHeight() { return View()->VisibleExtent().height(); }

  // Builds a vertical wheel event at a fixed point inside target and delivers it synchronously, so
  // the scroll result can be checked on the next line; a negative delta scrolls down the sheet.
  void SendWheel(QWidget* target, int delta) {
    const QPointF at(10, 10);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
  }
  // Only a release is sent, and it goes to the viewer rather than the view, which takes no focus.
  void ReleaseKey(int key) {
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(viewer_.get(), &release);
  }

  TempDir dir_;
  // Created without a parent and owned by the fixture, so each test's window is destroyed with the
  // fixture.
  std::unique_ptr<TFormViewer> viewer_ = std::make_unique<TFormViewer>();
};

TEST_F(FormViewerTest, IsCreatedHiddenWithItsStoredLook) {
  EXPECT_FALSE(viewer_->isVisible());
  EXPECT_TRUE(viewer_->isWindow());
  EXPECT_EQ(viewer_->font().family(), "Tahoma");
  EXPECT_EQ(viewer_->font().pixelSize(), 11);
  // Closing this window does not count toward quitting the application.
  EXPECT_FALSE(viewer_->testAttribute(Qt::WA_QuitOnClose));

  SheetView* view = View();
  EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(view->viewport()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(view->verticalScrollBar()->singleStep(), 8);
  EXPECT_EQ(view->horizontalScrollBar()->singleStep(), 8);
  EXPECT_TRUE(viewer_->StatusBar()->isSizeGripEnabled());  // the window's corner
}

TEST_F(FormViewerTest, TakesTheApplicationIcon) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::magenta);
  const QIcon icon(pixmap);
  QApplication::setWindowIcon(icon);
  // Compared by cache key: the viewer must carry the very icon set on the application, not merely
  // one with equal pixels.
  EXPECT_EQ(viewer_->windowIcon().cacheKey(), icon.cacheKey());
  // Restores an empty application icon so later tests in the same process do not inherit the
  // magenta one.
  QApplication::setWindowIcon(QIcon());
}

// The tests run on a 1600 x 1000 screen, where the stored place fits, and once more at
// scale 2, where that screen is 800 x 500 and the stored place lies mostly off it.
TEST_F(FormViewerTest, FirstShowPutsTheFrameAtItsStoredPlaceKeptOnTheScreen) {
  // The frame rectangle the viewer restores on first show; on a 1600 x 1000 screen it spans x
  // 532..1212 and y 189..748, so it fits.
  const QRect stored(532, 189, 681, 560);
  viewer_->ShowSheet(Sheet("first_s.jpg", 100, 100));
  ASSERT_TRUE(viewer_->isVisible());
  const QRect area = viewer_->screen()->availableGeometry();
  if (area.contains(stored)) {
    EXPECT_EQ(viewer_->frameGeometry(), stored);
  } else {
    EXPECT_TRUE(area.contains(viewer_->frameGeometry())) << area.width() << "x" << area.height();
    // Moved, not shrunk, the way it fits (the width; the frame's thickness aside).
    EXPECT_GT(viewer_->frameGeometry().width(), stored.width() - 16);
    // The stored 560-pixel height exceeds the 500-pixel area at scale 2, so the frame must take
    // exactly the area's height.
    EXPECT_EQ(viewer_->frameGeometry().height(), area.height());
  }
  // The view fills the client area above the status line.
  EXPECT_EQ(View()->geometry().width(), viewer_->width());
  EXPECT_EQ(View()->geometry().top(), 0);
  // bottom() is inclusive, so adding 1 gives the first row of the status bar directly beneath the
  // view.
  EXPECT_EQ(View()->geometry().bottom() + 1, viewer_->StatusBar()->geometry().top());
  EXPECT_EQ(viewer_->StatusBar()->geometry().bottom() + 1, viewer_->height());

  // Moved off the screen by the user and shown again: back on it.
  viewer_->close();
  // Puts the top-left corner 20 pixels inside the area's bottom-right, so most of the frame lies
  // off screen before the next show.
  viewer_->move(area.right() - 20, area.bottom() - 20);
  viewer_->ShowSheet(Sheet("second_s.jpg", 100, 100));
  EXPECT_TRUE(area.contains(viewer_->frameGeometry()));
}

TEST_F(FormViewerTest, ShowsATallSheetWithItsTopEdgeAtTheTop) {
  viewer_->ShowSheet(Sheet("first_s.jpg", 10, 10));  // the frame settles on the first show
  const std::string path = Sheet("trip_s.jpg", 2900, 3000);
  viewer_->ShowSheet(path);

  ASSERT_TRUE(viewer_->isVisible());
  // The caption is the path string exactly, with nothing added.
  EXPECT_EQ(viewer_->windowTitle().toStdString(), path);
  EXPECT_EQ(viewer_->FileName(), path);
  EXPECT_EQ(View()->BitmapHeight(), 3000);
  // Both zero: a sheet taller than the view opens scrolled to its top with the image origin at the
  // viewport top, instead of being centred.
  EXPECT_EQ(View()->ScrollPosition().y(), 0);
  EXPECT_EQ(View()->ImageOrigin().y(), 0);
  // Wider than the view too: it opens at the left edge, where the header begins.
  ASSERT_LT(View()->VisibleExtent().width(), 2900);
  EXPECT_EQ(View()->ScrollPosition().x(), 0);
  // VisibleExtent is in device pixels: the viewport's logical size times the device pixel ratio.
  EXPECT_EQ(View()->VisibleExtent(), View()->viewport()->size() * View()->devicePixelRatio());
}

TEST_F(FormViewerTest, CentresASmallSheetOnTheWindowColour) {
  viewer_->ShowSheet(Sheet("small_s.jpg", 120, 80, QColor(0, 160, 0)));
  ASSERT_TRUE(viewer_->isVisible());
  const QSize visible = View()->VisibleExtent();
  // Centred with integer division; for example, a 600 x 400 visible area puts the 120 x 80 sheet
  // at (240, 160).
  EXPECT_EQ(View()->ImageOrigin(),
            QPoint((visible.width() - 120) / 2, (visible.height() - 80) / 2));
  EXPECT_EQ(View()->ScrollPosition(), QPoint(0, 0));
  // A sheet smaller than the view has no scroll range, so the wheel must leave the position at (0,
  // 0).
  viewer_->FormMouseWheel(-120);  // nothing to scroll
  EXPECT_EQ(View()->ScrollPosition(), QPoint(0, 0));

  const QImage shot = View()->viewport()->grab().toImage();
  const QColor centre = shot.pixelColor(visible.width() / 2, visible.height() / 2);
  // The tolerances allow for JPEG compression shifting the colour slightly.
  EXPECT_NEAR(centre.green(), 160, 8);
  EXPECT_LT(centre.red(), 10);
  // The corners lie outside the centred sheet and must show the window's palette colour exactly.
  EXPECT_EQ(shot.pixelColor(2, 2), viewer_->palette().window().color());
  EXPECT_EQ(shot.pixelColor(visible.width() - 3, visible.height() - 3),
            viewer_->palette().window().color());
}

TEST_F(FormViewerTest, DrawsSheetPixelsOneToOne) {
  // Columns of alternating colour a pixel wide show any scaling or offset.
  QImage stripes(3000, 900, QImage::Format_RGB32);
  for (int x = 0; x < stripes.width(); ++x)
    for (int y = 0; y < stripes.height(); ++y)
      stripes.setPixel(x, y, (x % 2 == 0) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  const std::string path = dir_ / "stripes_s.jpg";
  // Quality 100 keeps the one-pixel stripes distinct enough that each column still decodes clearly
  // dark or light.
  ASSERT_TRUE(stripes.save(QString::fromStdString(path), "JPG", 100));
  viewer_->ShowSheet(path);
  ASSERT_TRUE(viewer_->isVisible());

  const QImage shot = View()->viewport()->grab().toImage();  // in device pixels
  ASSERT_EQ(shot.size(), View()->VisibleExtent());
  // The image origin's x is the negative of the horizontal scroll, so left is the sheet column
  // drawn at viewport x 0.
  const int left = -View()->ImageOrigin().x();
  ASSERT_EQ(left, View()->ScrollPosition().x());
  const int row = std::max(0, View()->ImageOrigin().y()) + 5;  // centred when the view is taller
  for (int x = 0; x < 40; ++x) {
    // Even sheet columns are black, so viewport column x is white exactly when x + left is odd;
    // any scaling or one-pixel shift breaks the pattern.
    const bool white = ((x + left) % 2) == 1;
    EXPECT_EQ(qGray(shot.pixel(x, row)) > 128, white) << "column " << x;
  }
}

TEST_F(FormViewerTest, ABadLoadHidesTheWindowAndKeepsTheCaption) {
  viewer_->ShowSheet(Sheet("good_s.jpg", 300, 300));
  ASSERT_TRUE(viewer_->isVisible());

  const std::string corrupt = dir_ / "corrupt_s.jpg";
  // A short file that fails to decode.
  test::WriteFile(corrupt, "\xFF\xD8\xFF\xE0 not really a picture");
  viewer_->ShowSheet(corrupt);
  EXPECT_FALSE(viewer_->isVisible());
  // A failed load still records the requested path and caption; only the window is hidden.
  EXPECT_EQ(viewer_->FileName(), corrupt);
  EXPECT_EQ(viewer_->windowTitle().toStdString(), corrupt);

  viewer_->ShowSheet(Sheet("good2_s.jpg", 300, 300));
  EXPECT_TRUE(viewer_->isVisible());
  // A nonexistent file is handled the same way as a corrupt one.
  viewer_->ShowSheet(dir_ / "missing_s.jpg");
  EXPECT_FALSE(viewer_->isVisible());
}

TEST_F(FormViewerTest, AHugeHeaderHidesTheWindowWithoutTakingMemory) {
  std::string bytes = test::ReadFile(Sheet("base.jpg", 64, 64));
  // Only the declared frame size changes, and the scan data stays that of 64 x 64, so the refusal
  // must come from the header alone.
  test::SetFrameSize(bytes, 40000, 40000);
  const std::string huge = dir_ / "huge_s.jpg";
  test::WriteFile(huge, bytes);
  viewer_->ShowSheet(huge);
  EXPECT_FALSE(viewer_->isVisible());
  // Zero capacity shows that no pixel buffer was allocated for the claimed size.
  EXPECT_EQ(View()->Loader().BufferCapacity(), 0u);
}

TEST_F(FormViewerTest, WheelScrolls120PerNotchAndStopsAtBothEnds) {
  viewer_->ShowSheet(Sheet("tall_s.jpg", 600, 2000));
  ASSERT_EQ(View()->ScrollPosition().y(), 0);

  viewer_->FormMouseWheel(120);  // away from the user, already at the top
  EXPECT_EQ(View()->ScrollPosition().y(), 0);
  viewer_->FormMouseWheel(-120);
  // One notch of -120 moves the scroll position down by exactly 120.
  EXPECT_EQ(View()->ScrollPosition().y(), 120);

  // Real wheel events, over the picture and over a scroll bar, go the same way.
  SendWheel(View()->viewport(), -120);
  EXPECT_EQ(View()->ScrollPosition().y(), 240);
  SendWheel(View()->verticalScrollBar(), 120);
  EXPECT_EQ(View()->ScrollPosition().y(), 120);

  // Forty notches would reach 4800, far past the end, so the position must stop at 2000 minus the
  // visible height.
  for (int i = 0; i < 40; ++i) viewer_->FormMouseWheel(-120);
  EXPECT_EQ(View()->ScrollPosition().y(), 2000 - VisibleHeight());
  EXPECT_EQ(View()->ImageOrigin().y(), VisibleHeight() - 2000);  // bottom edge at the bottom
}

TEST_F(FormViewerTest, EscapeHidesAndOtherKeysDoNothing) {
  viewer_->ShowSheet(Sheet("k_s.jpg", 100, 100));
  ASSERT_TRUE(viewer_->isVisible());
  // Each of these keys is released in turn, and the window must remain visible after each one.
  for (int key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Return, Qt::Key_Down}) {
    ReleaseKey(key);
    EXPECT_TRUE(viewer_->isVisible()) << key;
  }
  ReleaseKey(Qt::Key_Escape);
  EXPECT_FALSE(viewer_->isVisible());
}

TEST_F(FormViewerTest, ClosingOnlyHides) {
  const std::string path = Sheet("c_s.jpg", 100, 100);
  viewer_->ShowSheet(path);
  ASSERT_TRUE(viewer_->isVisible());
  // close() returns true, so the close is accepted, yet the widget is only hidden and keeps its
  // content.
  EXPECT_TRUE(viewer_->close());
  EXPECT_FALSE(viewer_->isVisible());
  EXPECT_EQ(View()->BitmapHeight(), 100);  // keeps its last picture and caption
  EXPECT_EQ(viewer_->FileName(), path);
  viewer_->ShowSheet(path);
  EXPECT_TRUE(viewer_->isVisible());
}

TEST_F(FormViewerTest, EverySheetOpensAtItsTopLeftCorner) {
  viewer_->ShowSheet(Sheet("first_s.jpg", 10, 10));  // the frame settles on the first show
  viewer_->ShowSheet(Sheet("a_s.jpg", 2000, 3000));
  EXPECT_EQ(View()->ScrollPosition(), QPoint(0, 0));
  // Scrolls away from the corner, so each of the following loads must reset the position.
  View()->ScrollBy(300, 500);
  EXPECT_EQ(View()->ScrollPosition(), QPoint(300, 500));
  viewer_->ShowSheet(Sheet("b_s.jpg", 2000, 3000, Qt::blue));  // same size
  EXPECT_EQ(View()->ScrollPosition(), QPoint(0, 0));
  View()->ScrollBy(300, 500);
  viewer_->ShowSheet(Sheet("c_s.jpg", 2001, 3000));  // another size
  EXPECT_EQ(View()->ScrollPosition(), QPoint(0, 0));
}

TEST_F(FormViewerTest, ReusesThePixelBufferForEqualOrSmallerSheets) {
  viewer_->ShowSheet(Sheet("one_s.jpg", 800, 1200));
  // The pixel address of the first decoded image; equal addresses later mean the same allocation
  // was refilled.
  const uchar* bits = View()->Bitmap().constBits();
  viewer_->ShowSheet(Sheet("two_s.jpg", 800, 1200, Qt::blue));
  EXPECT_EQ(View()->Bitmap().constBits(), bits);
  // 640 x 480 needs fewer bytes than 800 x 1200, so it fits in the existing allocation.
  viewer_->ShowSheet(Sheet("three_s.jpg", 640, 480, Qt::green));
  EXPECT_EQ(View()->Bitmap().constBits(), bits);
  EXPECT_TRUE(viewer_->isVisible());
}

TEST_F(FormViewerTest, PathBytesSurviveAndTheCaptionShowsThemAsTheyAre) {
  // Qt cannot write a name that is not UTF-8: write, then rename by bytes.
  const std::string path = dir_ / "odd [*] \xff name_s.jpg";
  // std::rename takes the path as raw bytes, outside Qt's string conversion.
  ASSERT_EQ(std::rename(Sheet("plain_s.jpg", 50, 40).c_str(), path.c_str()), 0);
  viewer_->ShowSheet(path);
  ASSERT_TRUE(viewer_->isVisible());
  EXPECT_EQ(viewer_->FileName(), path);
  ASSERT_NE(viewer_->windowHandle(), nullptr);
  const QString shown = viewer_->windowHandle()->title();
  // Qt normally removes the [*] placeholder from window titles, so finding it shows the caption is
  // used as it is; only the readable parts on either side of the odd byte are checked.
  EXPECT_TRUE(shown.contains("odd [*] ")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(" name_s.jpg")) << shown.toStdString();
}

TEST_F(FormViewerTest, WithAParentItStaysAnOrdinaryTopLevelWindow) {
  QWidget main;
  main.show();
  // Owned by main through the parent, so it is deleted when main goes out of scope.
  auto* viewer = new TFormViewer(&main);
  viewer->ShowSheet(Sheet("p_s.jpg", 50, 50));
  ASSERT_TRUE(viewer->isVisible());
  EXPECT_TRUE(viewer->isWindow());
  ASSERT_NE(viewer->windowHandle(), nullptr);
  // No transient parent, so the window is not tied to main the way a dialog would be.
  EXPECT_EQ(viewer->windowHandle()->transientParent(), nullptr);
}

}  // namespace
}  // namespace quenvik
