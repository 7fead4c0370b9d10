// The file list's context menu: adding files and folders without dragging, and the actions
// on a row.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/show_in_folder.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

using Lines = std::vector<std::string>;

// Adds helpers to FormTest that read the file list's rows and set its current row.
class FileListMenuTest : public FormTest {
 protected:
  // The rows' captions in model order, which is the order the tests compare against.
  Lines Captions() {
    Lines captions;
    for (int row = 0; row < Probe(Form()).FileList().rowCount(); ++row) {
      captions.emplace_back(Probe(Form()).FileList().Entry(row).Caption());
    }
    return captions;
  }
  // ClearAndSelect with Rows makes the row both the current one and the whole selection, which is
  // what the row actions read.
  void MakeCurrent(int row) {
    Probe(Form()).Controls().lvFiles->selectionModel()->setCurrentIndex(
        Probe(Form()).FileList().index(row, 1),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
};

// Chosen files and folders pass the file-type check and the walk of a drop; Ctrl+O opens
// "Add Files...".
TEST_F(FileListMenuTest, AddedFilesAndFoldersGoThroughTheDropsFilterAndWalk) {
  // With a tool in place there is no Browse at start, so the only dialog requests recorded are the
  // ones this test makes.
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  const std::string movie = MakeMovie("one.avi");
  // notes.txt stands for a chosen file of the wrong type, which the drop's check must drop.
  dialogs_.ChosenFiles = {movie, MakeMovie("notes.txt")};
  QShortcut* ctrlO = nullptr;
  // Finds the shortcut by its key sequence; if several match, the last one found is used.
  for (QShortcut* shortcut : f.findChildren<QShortcut*>()) {
    if (shortcut->key() == QKeySequence(QKeySequence::Open)) ctrlO = shortcut;
  }
  ASSERT_NE(ctrlO, nullptr);
  // Emitting the signal stands in for pressing the keys.
  emit ctrlO->activated();
  EXPECT_EQ(Captions(), Lines{movie});
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  // The filter is built from the default FileTypes, in their order.
  EXPECT_EQ(dialogs_.Requests[0].Filters.front(), "Movies (*.avi *.mpg *.mpeg *.wmv)");

  const std::string folder = AppDir() + "clips";
  std::filesystem::create_directories(folder + "/sub");
  // The expected order below puts B2.avi before b10.avi and the subfolder's file after the
  // folder's own files, while c.txt is dropped by the type check.
  for (const char* name : {"b10.avi", "B2.avi", "sub/x.mpg", "c.txt"}) {
    WriteFile(folder + "/" + name, "");
  }
  dialogs_.ChosenFolder = folder;
  Probe(f).Controls().actAddFolder->trigger();
  EXPECT_EQ(Captions(),
            (Lines{movie, folder + "/B2.avi", folder + "/b10.avi", folder + "/sub/x.mpg"}));

  // Cancelled dialogs add nothing.
  dialogs_.ChosenFiles.clear();
  // An empty choice and a reset folder are how the fake dialogs report Cancel.
  dialogs_.ChosenFolder.reset();
  Probe(f).Controls().actAddFiles->trigger();
  Probe(f).Controls().actAddFolder->trigger();
  EXPECT_EQ(Probe(f).FileList().rowCount(), 4);
}

TEST_F(FileListMenuTest, ActionsActOnTheCurrentRowAndTheSelection) {
  TForm1& f = Form();
  TFormViewer& viewer = Viewer();
  const std::string plain = MakeMovie("plain.avi");
  const std::string withSheet = MakeMovie("shown.avi");
  // The sheet is saved beside shown.avi under the "_s.jpg" name, so only that movie counts as
  // having a sheet.
  QImage sheet(64, 48, QImage::Format_RGB32);
  sheet.fill(Qt::darkGreen);
  ASSERT_TRUE(sheet.save(QString::fromStdString(AppDir() + "shown_s.jpg"), "JPEG"));
  for (const std::string& movie : {plain, withSheet, MakeMovie("third.avi")}) {
    Probe(f).FileDropper1().DropPath(movie);
  }

  MakeCurrent(0);
  // The viewer is closed first so that its visibility afterwards shows what the action did.
  viewer.close();
  // The enabled state is refreshed by hand, since these tests change the current row directly.
  Probe(f).UpdateFileListActions();
  EXPECT_FALSE(Probe(f).Controls().actOpenSheet->isEnabled());  // no sheet for this movie
  EXPECT_TRUE(Probe(f).Controls().actShowInFolder->isEnabled());
  EXPECT_TRUE(Probe(f).Controls().actRemove->isEnabled());
  Probe(f).Controls().actShowInFolder->trigger();
  // The fake records the path it was asked to show instead of opening a file manager.
  EXPECT_EQ(shownInFolder_, Lines{plain});

  MakeCurrent(1);
  viewer.close();
  Probe(f).UpdateFileListActions();
  ASSERT_TRUE(Probe(f).Controls().actOpenSheet->isEnabled());
  Probe(f).Controls().actOpenSheet->trigger();
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_EQ(viewer.FileName(), AppDir() + "shown_s.jpg");

  // Row 1, shown.avi, is the selection here, so that row is the one removed.
  Probe(f).Controls().actRemove->trigger();  // the selected row
  EXPECT_EQ(Captions(), (Lines{plain, AppDir() + "third.avi"}));
  Probe(f).Controls().actClearList->trigger();
  EXPECT_EQ(Probe(f).FileList().rowCount(), 0);
  // With no rows left, every row action is off while adding stays on.
  Probe(f).UpdateFileListActions();
  EXPECT_FALSE(Probe(f).Controls().actClearList->isEnabled());
  EXPECT_FALSE(Probe(f).Controls().actRemove->isEnabled());
  EXPECT_FALSE(Probe(f).Controls().actOpenSheet->isEnabled());
  EXPECT_FALSE(Probe(f).Controls().actShowInFolder->isEnabled());
  EXPECT_TRUE(Probe(f).Controls().actAddFiles->isEnabled());
}

// A right click (or the Menu key) opens the menu on the row under the pointer.
TEST_F(FileListMenuTest, TheMenuOpensOnTheRowItWasAskedFor) {
  TForm1& f = Form();
  f.show();
  for (const char* name : {"a.avi", "b.avi"}) Probe(f).FileDropper1().DropPath(MakeMovie(name));
  // The point is the centre of the second row's column 2, as a right click there would give.
  const QRect second = Probe(f).Controls().lvFiles->visualRect(Probe(f).FileList().index(1, 2));
  emit Probe(f).Controls().lvFiles->customContextMenuRequested(second.center());
  EXPECT_TRUE(Probe(f).Controls().FileListMenu->isVisible());
  // Asking for the menu also moved the current row to the row under that point.
  EXPECT_EQ(Probe(f).Controls().lvFiles->currentIndex().row(), 1);
  Lines texts;
  // Separators are skipped, so only the actions' own texts are compared, in menu order.
  for (QAction* action : Probe(f).Controls().FileListMenu->actions()) {
    if (!action->isSeparator()) texts.push_back(action->text().toStdString());
  }
  EXPECT_EQ(texts, (Lines{"Add Files...", "Add Folder...", "Remove", "Clear List", "Open Sheet",
                          "Show in Folder"}));
  // The menu is closed so that it does not stay open after the test.
  Probe(f).Controls().FileListMenu->close();
}

TEST(ShowInFolder, TheUriKeepsEveryByteOfThePath) {
  // Each byte outside the plain set is written as %XX, even bytes that are not valid UTF-8; a
  // space gives %20, '%' gives %25, and '/' stays as it is.
  EXPECT_EQ(FileUri("/tmp/a b/\xE9t\xE9 100%.avi"), "file:///tmp/a%20b/%E9t%E9%20100%25.avi");
}

}  // namespace
}  // namespace quenvik::test
