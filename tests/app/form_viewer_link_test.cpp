// lvFilesSelectItem: selecting rows shows their sheets in the real viewer, or hides it.
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <memory>
#include <string>

#include "app/viewer/sheet_view.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

// Fixture whose helpers add movies to the window's file list, with or without a sheet image beside
// each one, and select whole rows of that list.
class ViewerLinkTest : public FormTest {
 protected:
  // The fake tool is installed before any test asks for Form(), so the window finds its tool at
  // start instead of opening the Browse dialog that a missing tool brings up.
  ViewerLinkTest() { InstallFakeTool(ToolPath()); }

  // A movie in the list; with `sheetSize` valid, a JPEG sheet beside it.
  std::string AddMovie(const std::string& name, QSize sheetSize = {}) {
    const std::string movie = MakeMovie(name);
    // The default size is invalid, so no sheet file is written and the row has nothing to show.
    if (sheetSize.isValid()) {
      QImage sheet(sheetSize, QImage::Format_RGB32);
      sheet.fill(QColor(30, 90, 160));
      // The sheet is saved as a JPEG under the name SheetFileName gives, e.g. first.avi gets
      // first_s.jpg, which is the name the viewer is expected to report for that row.
      EXPECT_TRUE(sheet.save(QString::fromStdString(SheetFileName(movie)), "JPG"));
    }
    // Dropping the path is how the movie enters the list, so the rows follow the order of the
    // AddMovie calls.
    Probe(Form()).FileDropper1().DropPath(movie);
    return movie;
  }

  void Select(int row, QItemSelectionModel::SelectionFlags how) {
    // The index names one cell in column 1, and the Rows flag widens it to the whole row; the
    // change of selection is what moves the viewer.
    Probe(Form()).Controls().lvFiles->selectionModel()->select(
        Probe(Form()).FileList().index(row, 1), how | QItemSelectionModel::Rows);
  }

  static std::string SheetFileName(const std::string& movie) {
    // The name is cut at its last dot, so /d/first.avi becomes /d/first_s.jpg; a path with no dot
    // keeps all of it and gets _s.jpg added.
    return movie.substr(0, movie.rfind('.')) + "_s.jpg";
  }
};

TEST_F(ViewerLinkTest, SelectingARowShowsItsSheetMovingOnShowsTheNext) {
  TFormViewer& viewer = Viewer();
  const std::string first = AddMovie("first.avi", {200, 150});
  const std::string second = AddMovie("second.mpg", {120, 90});
  Form().show();

  Select(0, QItemSelectionModel::ClearAndSelect);
  ASSERT_TRUE(viewer.isVisible());
  EXPECT_EQ(viewer.FileName(), SheetFileName(first));
  // The viewer's window title is the sheet's path as well.
  EXPECT_EQ(viewer.windowTitle().toStdString(), SheetFileName(first));

  Select(1, QItemSelectionModel::ClearAndSelect);
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_EQ(viewer.FileName(), SheetFileName(second));
}

// A viewer linked to be made on first use is made when a sheet is first shown, once, and
// then shows the sheets as one linked at once does.
TEST_F(ViewerLinkTest, AViewerMadeOnFirstUseIsMadeForTheFirstSheetOnly) {
  std::unique_ptr<TFormViewer> made;
  int makes = 0;
  // LinkViewer is given a maker instead of a viewer, and the counter shows how often the window
  // calls it.
  Form().LinkViewer([&]() -> TFormViewer& {
    ++makes;
    if (!made) made = std::make_unique<TFormViewer>();
    return *made;
  });
  const std::string first = AddMovie("first.avi", {200, 150});
  AddMovie("none.avi");
  const std::string third = AddMovie("third.avi", {120, 90});
  Form().show();

  Select(1, QItemSelectionModel::ClearAndSelect);  // no sheet: nothing to show it in
  EXPECT_EQ(makes, 0);
  Select(0, QItemSelectionModel::ClearAndSelect);
  // The first row that has a sheet makes the viewer, and later rows reuse it, so makes stays at 1.
  ASSERT_EQ(makes, 1);
  ASSERT_TRUE(made->isVisible());
  EXPECT_EQ(made->FileName(), SheetFileName(first));
  Select(2, QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(makes, 1);
  EXPECT_EQ(made->FileName(), SheetFileName(third));
  ForgetForm();  // the window goes before the viewer it was linked to
}

TEST_F(ViewerLinkTest, ARowWithoutAReadableSheetHidesTheViewer) {
  TFormViewer& viewer = Viewer();
  AddMovie("good.avi", {200, 150});
  AddMovie("none.avi");
  const std::string corrupt = AddMovie("corrupt.avi");
  // This file exists but cannot be read as an image.
  WriteFile(SheetFileName(corrupt), "\xFF\xD8\xFF\xE0 not really a JPEG");
  const std::string folder = AddMovie("folder.avi");
  ::mkdir(SheetFileName(folder).c_str(), 0755);
  const std::string pipe = AddMovie("pipe.avi");
  ASSERT_EQ(::mkfifo(SheetFileName(pipe).c_str(), 0644), 0);
  Form().show();

  // Each pass first shows the good sheet at row 0, so a hidden viewer afterwards is a change and
  // not a viewer that was never shown.
  for (int row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    Select(0, QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(viewer.isVisible());
    Select(row, QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(viewer.isVisible());
  }
}

TEST_F(ViewerLinkTest, ATallSheetStartsAtItsTopASmallOneIsCentred) {
  TFormViewer& viewer = Viewer();
  AddMovie("tall.avi", {1600, 3000});
  AddMovie("small.avi", {120, 90});
  Form().show();
  Select(0, QItemSelectionModel::ClearAndSelect);
  ASSERT_TRUE(viewer.isVisible());
  SheetView& view = *viewer.ImgView321();
  // The tall sheet is scrolled down before leaving it, so coming back shows that it is put back at
  // its top.
  view.ScrollBy(0, 500);
  Select(1, QItemSelectionModel::ClearAndSelect);
  Select(0, QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(view.ScrollPosition().y(), 0);
  EXPECT_EQ(view.ImageOrigin().y(), 0);

  Select(1, QItemSelectionModel::ClearAndSelect);
  const QSize room = view.VisibleExtent();
  // The small sheet is centred: in a 400 by 300 visible area, a 120 by 90 image starts at (140,
  // 105).
  EXPECT_EQ(view.ImageOrigin(), QPoint((room.width() - 120) / 2, (room.height() - 90) / 2));
}

TEST_F(ViewerLinkTest, DeselectingOneOfSeveralHidesSelectingAnotherShows) {
  TFormViewer& viewer = Viewer();
  AddMovie("a.avi", {100, 80});
  AddMovie("b.avi", {100, 80});
  const std::string c = AddMovie("c.avi", {100, 80});
  Form().show();
  Select(0, QItemSelectionModel::ClearAndSelect);
  Select(1, QItemSelectionModel::Select);
  ASSERT_TRUE(viewer.isVisible());
  // Row 1 stays selected, yet taking row 0 out of a selection of two hides the viewer; selecting
  // row 2 brings it back with that row's sheet.
  Select(0, QItemSelectionModel::Deselect);
  EXPECT_FALSE(viewer.isVisible());
  Select(2, QItemSelectionModel::Select);
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_EQ(viewer.FileName(), SheetFileName(c));
}

TEST_F(ViewerLinkTest, PageDownAndUpInTheViewerStepThroughTheRowsWithSheets) {
  TFormViewer& viewer = Viewer();
  const std::string a = AddMovie("a.avi", {100, 80});
  AddMovie("b.avi");  // no sheet: passed over
  const std::string c = AddMovie("c.avi", {100, 80});
  Form().show();
  Select(0, QItemSelectionModel::ClearAndSelect);
  // Selecting a row does not move the current index. NoUpdate sets it without touching the
  // selection, and the page keys step from the current row.
  Probe(Form()).Controls().lvFiles->selectionModel()->setCurrentIndex(
      Probe(Form()).FileList().index(0, 1), QItemSelectionModel::NoUpdate);
  ASSERT_EQ(viewer.FileName(), SheetFileName(a));

  // sendEvent delivers each press and release straight to the viewer before it returns, so the
  // checks that follow already see the result.
  const auto press = [&viewer](Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &up);
  };
  // Row 1 has no sheet, so PageDown goes from row 0 straight to row 2.
  press(Qt::Key_PageDown);
  EXPECT_EQ(viewer.FileName(), SheetFileName(c));
  EXPECT_EQ(Probe(Form()).Controls().lvFiles->currentIndex().row(), 2);
  press(Qt::Key_PageDown);  // the last: stays
  EXPECT_EQ(viewer.FileName(), SheetFileName(c));
  press(Qt::Key_PageUp);
  EXPECT_EQ(viewer.FileName(), SheetFileName(a));
  // After PageUp, only the row it reached is left selected.
  const QModelIndexList selected =
      Probe(Form()).Controls().lvFiles->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.front().row(), 0);
}

}  // namespace
}  // namespace quenvik::test
