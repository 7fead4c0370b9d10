// The viewer as an index into the movie: shots under the pointer, arrow keys, zoom, opening
// the movie in a stand-in player, and Page Down/Up.
#include <gtest/gtest.h>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/viewer/form_viewer.h"
#include "app/viewer/sheet_row_step.h"
#include "app/viewer/sheet_view.h"
#include "app/viewer/shot_geometry.h"
#include "base/shot_record.h"
#include "support/probe_report.h"
#include "support/scoped_env.h"
#include "test_jpegs.h"

namespace quenvik {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A sheet of 4 columns and 3 rows of 300 x 200 shots, 10 pixels apart, under a 60-pixel
// header: 1250 x 700 pixels, larger than the view in both directions at 1:1.
ShotRecord SheetRecordOf() {
  ShotRecord r{1250, 700, {}};
  for (int i = 0; i < 12; ++i) {
    r.shots.push_back({10 + (i % 4) * 310, 60 + (i / 4) * 210, 300, 200, 30.0 * i + 1.25});
  }
  return r;
}

class FormViewerShotsTest : public ::testing::Test {
 protected:
  std::string SheetWithShots(const std::string& name, const std::vector<std::string>& comments) {
    const std::string path = dir_ / name;
    test::WriteJpeg(path, 1250, 700, QColor(40, 90, 160));
    test::AddComments(path, comments);
    return path;
  }
  std::string GoodSheet() { return SheetWithShots("good_s.jpg", FormatShotRecord(record_)); }
  SheetView* View() { return viewer_->ImgView321(); }
  QString Status() { return viewer_->StatusBar()->findChild<QLabel*>()->text(); }

  // The viewport point (logical pixels) over the middle of shot i.
  QPoint PointOver(int i) {
    const ShotPlace& s = record_.shots[static_cast<std::size_t>(i)];
    const QPointF device = QPointF(View()->ImageOrigin()) +
                           QPointF(s.x + s.width / 2.0, s.y + s.height / 2.0) * View()->Scale();
    return (device / View()->devicePixelRatioF()).toPoint();
  }
  void Move(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, View()->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(View()->viewport(), &move);
  }
  void Click(QPoint at) {
    const QPoint global = View()->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(View()->viewport(), &press);
    QApplication::sendEvent(View()->viewport(), &release);
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(viewer_.get(), &press);
  }

  TempDir dir_;
  ShotRecord record_ = SheetRecordOf();
  std::unique_ptr<TFormViewer> viewer_ = std::make_unique<TFormViewer>();
};

TEST_F(FormViewerShotsTest, MapsAPointToItsShotAtOneToOneAndFitted) {
  viewer_->ShowSheet(GoodSheet());
  ASSERT_TRUE(viewer_->isVisible());
  ASSERT_TRUE(View()->Shots());
  EXPECT_EQ(*View()->Shots(), record_);
  EXPECT_EQ(View()->Scale(), 1.0);
  EXPECT_EQ(View()->ScrollPosition(), QPoint(0, 0));  // opens at the top left

  // 1:1, at the top left: shot 1's corner pixels, and the gap and header around it (on a
  // large screen the sheet fits and sits in the middle).
  const qreal dpr = View()->devicePixelRatioF();
  auto logical = [this, dpr](double x, double y) {
    return ((QPointF(View()->ImageOrigin()) + QPointF(x, y)) / dpr).toPoint();
  };
  // (Inside by a pixel: at two device pixels to the pixel a point is two device pixels wide.)
  EXPECT_EQ(View()->ShotAtViewportPos(logical(11, 61)), 0);
  EXPECT_EQ(View()->ShotAtViewportPos(logical(308, 258)), 0);
  EXPECT_EQ(View()->ShotAtViewportPos(logical(314, 100)), -1);  // the gap
  EXPECT_EQ(View()->ShotAtViewportPos(logical(100, 30)), -1);   // the header
  EXPECT_EQ(View()->ShotAtViewportPos(logical(330, 100)), 1);
  // Scrolled: the same point of the view now lies over the next shot.
  if (View()->VisibleExtent().width() + 310 <= 1250) {
    const QPoint at = logical(10, 60);
    View()->ScrollBy(310, 0);
    ASSERT_EQ(View()->ScrollPosition().x(), 310);
    EXPECT_EQ(View()->ShotAtViewportPos(at), 1);
  }

  // Fitted: the whole sheet in the view, every shot under its own middle.
  Press(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(View()->Mode(), SheetView::ZoomMode::Fit);
  EXPECT_LE(View()->Scale(), 1.0);  // never enlarged
  EXPECT_EQ(View()->ShownSize().boundedTo(View()->VisibleExtent()), View()->ShownSize());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(View()->ShotAtViewportPos(PointOver(i)), i) << i;
  EXPECT_TRUE(Status().contains("%")) << Status().toStdString();

  Press(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(View()->Mode(), SheetView::ZoomMode::ActualSize);
  EXPECT_EQ(View()->Scale(), 1.0);
}

TEST_F(FormViewerShotsTest, HoverOutlinesTheShotAndShowsItsTime) {
  viewer_->ShowSheet(GoodSheet());
  Press(Qt::Key_0, Qt::ControlModifier);  // every shot in view
  EXPECT_EQ(Status(), "Point at a shot to see its time.  [" +
                          QString::number(std::lround(View()->Scale() * 100)) + "%]");
  Move(PointOver(6));
  EXPECT_EQ(View()->CurrentShot(), 6);
  EXPECT_EQ(viewer_->ShotText(6), "Shot 7 of 12: 0:03:01.2");
  EXPECT_TRUE(Status().startsWith("Shot 7 of 12: 0:03:01.2")) << Status().toStdString();

  QHelpEvent help(QEvent::ToolTip, PointOver(6), View()->viewport()->mapToGlobal(PointOver(6)));
  QApplication::sendEvent(View()->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), "Shot 7 of 12: 0:03:01.2");
  QToolTip::hideText();

  // The outline is drawn around the shot: the pixels on its edge change colour.
  const QImage outlined = View()->viewport()->grab().toImage();
  const QRect r = View()->ShotRectInViewport(6);
  const qreal dpr = View()->devicePixelRatioF();
  const QColor edge =
      outlined.pixelColor(QPointF((r.left() + 2) * dpr, r.center().y() * dpr).toPoint());
  const QColor inside =
      outlined.pixelColor(QPointF(r.center().x() * dpr, r.center().y() * dpr).toPoint());
  EXPECT_NE(edge, inside);
  Move(QPoint(1, 1));  // the header: no shot
  EXPECT_EQ(View()->CurrentShot(), -1);
}

TEST_F(FormViewerShotsTest, ArrowKeysMoveBetweenShotsAndKeepTheShotInView) {
  viewer_->ShowSheet(GoodSheet());
  Press(Qt::Key_Right);
  EXPECT_EQ(View()->CurrentShot(), 0);  // the first shot to begin with
  Press(Qt::Key_Right);
  EXPECT_EQ(View()->CurrentShot(), 1);
  Press(Qt::Key_Down);
  EXPECT_EQ(View()->CurrentShot(), 5);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);  // the last row: stays
  EXPECT_EQ(View()->CurrentShot(), 9);
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  EXPECT_EQ(View()->CurrentShot(), 11);
  // Scrolled so that the bottom-right shot shows.
  const QRect shown = View()->ShotRectInViewport(11);
  EXPECT_TRUE(View()->viewport()->rect().contains(shown) ||
              shown.width() > View()->viewport()->width() ||
              shown.height() > View()->viewport()->height());
  Press(Qt::Key_Up);
  EXPECT_EQ(View()->CurrentShot(), 7);
  Press(Qt::Key_Left);
  EXPECT_EQ(View()->CurrentShot(), 6);
}

TEST_F(FormViewerShotsTest, CtrlWheelZoomsAroundThePointer) {
  viewer_->ShowSheet(GoodSheet());
  const QPoint at(100, 80);
  const QPointF before = SheetPointOf(QPointF(at) * View()->devicePixelRatioF(),
                                      View()->ImageOrigin(), View()->Scale());
  QWheelEvent wheel(at, View()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View()->viewport(), &wheel);
  EXPECT_DOUBLE_EQ(View()->Scale(), 1.25);
  const QPointF after = SheetPointOf(QPointF(at) * View()->devicePixelRatioF(),
                                     View()->ImageOrigin(), View()->Scale());
  // Where the zoomed sheet is larger than the view, the point under the pointer stays.
  const QSize shown = View()->ShownSize();
  const QSize visible = View()->VisibleExtent();
  if (shown.width() > visible.width()) EXPECT_NEAR(after.x(), before.x(), 1.0);
  if (shown.height() > visible.height()) {
    EXPECT_NEAR(after.y(), before.y(), 1.0);
    // Without Ctrl the wheel still scrolls.
    QWheelEvent plain(at, View()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const int y = View()->ScrollPosition().y();
    QApplication::sendEvent(View()->viewport(), &plain);
    EXPECT_EQ(View()->ScrollPosition().y(), std::min(y + 120, shown.height() - visible.height()));
  }
  EXPECT_DOUBLE_EQ(View()->Scale(), 1.25);
}

TEST_F(FormViewerShotsTest, SheetsWithoutAUsableRecordShowAsBefore) {
  const std::string damaged =
      "quenvik-shots 1\nsheet 1250 700 2\nshot 1 0 0 10 10 1\nshot 2 0 0 10 10 x\n";
  const std::string otherSize = FormatShotRecord(ShotRecord{625, 350, {{0, 0, 10, 10, 1}}})[0];
  const std::string later = "quenvik-shots 2\nwhatever\n";
  for (const std::vector<std::string>& comments :
       {std::vector<std::string>{}, {damaged}, {otherSize}, {later}}) {
    viewer_->ShowSheet(SheetWithShots("plain_s.jpg", comments), "/m/movie.mkv");
    ASSERT_TRUE(viewer_->isVisible());
    EXPECT_EQ(View()->BitmapWidth(), 1250);
    EXPECT_FALSE(View()->Shots());
    EXPECT_EQ(Status(), "This sheet does not record the times of its shots.");
    Move(QPoint(50, 70));
    Press(Qt::Key_Right);
    EXPECT_EQ(View()->CurrentShot(), -1);
    EXPECT_FALSE(viewer_->OpenShot(0));
  }
}

TEST_F(FormViewerShotsTest, PageDownAndUpAskForTheNextAndPreviousSheet) {
  viewer_->ShowSheet(GoodSheet());
  int next = 0;
  int previous = 0;
  QObject::connect(viewer_.get(), &TFormViewer::nextSheetRequested, [&next] { ++next; });
  QObject::connect(viewer_.get(), &TFormViewer::previousSheetRequested,
                   [&previous] { ++previous; });
  Press(Qt::Key_PageDown);
  Press(Qt::Key_PageDown);
  Press(Qt::Key_PageUp);
  EXPECT_EQ(next, 2);
  EXPECT_EQ(previous, 1);
}

TEST(RowWithSheet, SkipsRowsWithoutASheetAndDoesNotWrap) {
  // Rows 1, 2 and 5 have sheets, out of 7.
  const auto has = [](int row) { return row == 1 || row == 2 || row == 5; };
  struct Case {
    int current, step;
    std::optional<int> row;
  };
  const Case cases[] = {
      {1, +1, 2}, {2, +1, 5}, {5, +1, std::nullopt}, {5, -1, 2},  {1, -1, std::nullopt},
      {3, +1, 5}, {3, -1, 2}, {-1, +1, 1},           {-1, -1, 5}, {6, -1, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowWithSheet(c.current, c.step, 7, has), c.row) << c.current << " " << c.step;
  }
  EXPECT_EQ(RowWithSheet(0, +1, 0, has), std::nullopt);
}

// The stand-in player (the launcher tests' argv probe) writes its argument list to a file.
class StandInPlayerTest : public FormViewerShotsTest {
 protected:
  void SetUp() override {
    fs::create_directories(fs::path(dir_.Path()) / "out");
    fs::copy_file(QUENVIK_ARGV_PROBE, fs::path(dir_.Path()) / "stand-in player");
    viewer_->SetMessageHandler([this](const QString& text) { told_.push_back(text); });
  }
  std::vector<std::string> Received() { return test::TakeProbeArguments(dir_ / "out"); }
  std::string Quoted(const std::string& path) { return "'" + path + "'"; }

  std::vector<QString> told_;
  test::ScopedEnv probe_{"QUENVIK_PROBE_DIR", (dir_ / "out").c_str()};
};

TEST_F(StandInPlayerTest, AClickOrEnterOpensTheMovieAtTheShotsTime) {
  const std::string movie = "/films/-a \"b\" c's.mkv";
  viewer_->SetPlayerCommand(Quoted(dir_ / "stand-in player") + " --at=%t %f");
  viewer_->ShowSheet(GoodSheet(), movie);
  Press(Qt::Key_0, Qt::ControlModifier);
  const std::string player = dir_ / "stand-in player";
  Move(PointOver(4));
  Click(PointOver(4));
  EXPECT_EQ(Received(), (std::vector<std::string>{player, "--at=121.250", movie}));
  Press(Qt::Key_Right);  // from the hovered shot 5 to 6
  Press(Qt::Key_Return);
  EXPECT_EQ(Received(), (std::vector<std::string>{player, "--at=151.250", movie}));
  EXPECT_TRUE(told_.empty());
}

TEST_F(StandInPlayerTest, APlayerThatTakesNoTimeOpensFromTheStartAndTheUserIsToldOnce) {
  viewer_->SetPlayerCommand(Quoted(dir_ / "stand-in player"));
  viewer_->ShowSheet(GoodSheet(), "/films/a.mkv");
  const std::vector<std::string> fromTheStart{dir_ / "stand-in player", "/films/a.mkv"};
  ASSERT_TRUE(viewer_->OpenShot(3));
  EXPECT_EQ(Received(), fromTheStart);
  ASSERT_TRUE(viewer_->OpenShot(4));
  EXPECT_EQ(Received(), fromTheStart);
  ASSERT_EQ(told_.size(), 1u);
  EXPECT_TRUE(told_[0].contains("cannot be told where to start")) << told_[0].toStdString();

  // A player that is not there, and a command that cannot be used: said each time.
  viewer_->SetPlayerCommand(Quoted(dir_ / "no such player") + " %f");
  EXPECT_FALSE(viewer_->OpenShot(3));
  viewer_->SetPlayerCommand("player --file=%f");
  EXPECT_FALSE(viewer_->OpenShot(3));
  EXPECT_EQ(told_.size(), 3u);
}

TEST(ClientInside, KeepsTheWholeFrameOnScreensOfEverySizeScaleAndDecoration) {
  const QRect stored(532, 189, 681, 560);
  const QSize screens[] = {{1600, 1000}, {1366, 768}, {1024, 600}, {1920, 1080}, {3840, 2160}};
  const double scales[] = {1, 1.25, 1.5, 2};
  // Left, top, right, bottom in device pixels: none, openbox, a thick title bar, a dock.
  const QMargins decorations[] = {{0, 0, 0, 0}, {1, 21, 1, 5}, {4, 30, 4, 4}, {8, 48, 8, 8}};
  for (const QSize& screen : screens) {
    for (double scale : scales) {
      // A panel at the top of the screen, 24 device pixels high.
      const QRect area(0, static_cast<int>(std::ceil(24 / scale)),
                       static_cast<int>(screen.width() / scale),
                       static_cast<int>((screen.height() - 24) / scale));
      for (const QMargins& d : decorations) {
        const QMargins m(static_cast<int>(std::ceil(d.left() / scale)),
                         static_cast<int>(std::ceil(d.top() / scale)),
                         static_cast<int>(std::ceil(d.right() / scale)),
                         static_cast<int>(std::ceil(d.bottom() / scale)));
        const QRect client = ClientInside(stored, m, area);
        const QRect frame = client.marginsAdded(m);
        const std::string what = std::to_string(screen.width()) + "x" +
                                 std::to_string(screen.height()) + " at " + std::to_string(scale) +
                                 ", top " + std::to_string(m.top());
        EXPECT_TRUE(area.contains(frame)) << what;
        EXPECT_GE(client.width(), 1) << what;
        EXPECT_EQ(frame.width(), std::min(stored.width(), area.width())) << what;
        EXPECT_EQ(frame.height(), std::min(stored.height(), area.height())) << what;
        if (area.contains(stored)) EXPECT_EQ(frame, stored) << what;
      }
    }
  }
  // The case of the report: 1600 x 1000 at scale 2, the frame's title bar was above the top.
  const QRect client = ClientInside(stored, QMargins(1, 11, 1, 3), QRect(0, 0, 800, 500));
  EXPECT_EQ(client.marginsAdded(QMargins(1, 11, 1, 3)), QRect(119, 0, 681, 500));
  EXPECT_EQ(client.top(), 11);
  // A second screen to the right, below a panel.
  EXPECT_EQ(ClientInside(stored, QMargins(), QRect(1600, 40, 1280, 984)),
            QRect(1600, 189, 681, 560));
}

}  // namespace
}  // namespace quenvik
