// Value labels, check boxes, Browse, the lists' wiring, and closing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <filesystem>
#include <functional>
#include <string>

#include "app/widgets/top_most.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

class ControlsTest : public FormTest {
 protected:
  ControlsTest() { InstallFakeTool(ToolPath()); }
};

TEST_F(ControlsTest, ValueLabelsFollowTheirSliders) {
  TForm1& f = Form();
  struct Case {
    QSlider* slider;
    QLabel* label;
    int position;
    const char* text;
  };
  const Case cases[] = {
      {f.Controls().tbColumns, f.Controls().lColumns, 1, "1"},
      {f.Controls().tbColumns, f.Controls().lColumns, 10, "10"},
      {f.Controls().tbRows, f.Controls().lRows, 0, "0"},
      {f.Controls().tbRows, f.Controls().lRows, 20, "20"},
      {f.Controls().tbStep, f.Controls().lStep, 1, "0:15"},
      {f.Controls().tbStep, f.Controls().lStep, 4, "1:00"},
      {f.Controls().tbStep, f.Controls().lStep, 7, "1:45"},
      {f.Controls().tbStep, f.Controls().lStep, 20, "5:00"},
      {f.Controls().tbGap, f.Controls().lGap, 0, "0px"},
      {f.Controls().tbGap, f.Controls().lGap, 10, "10px"},
      {f.Controls().tbWidth, f.Controls().lWidth, 1, "128px"},
      {f.Controls().tbWidth, f.Controls().lWidth, 16, "2048px"},
      {f.Controls().tbQuality, f.Controls().lQuality, 10, "100%"},
      {f.Controls().tbQuality, f.Controls().lQuality, 1, "10%"},
      {f.Controls().tbBlank, f.Controls().lBlank, 1, "10%"},
      {f.Controls().tbBlank, f.Controls().lBlank, 10, "100%"},
      {f.Controls().tbEdge, f.Controls().lEdge, 0, "0"},
      {f.Controls().tbEdge, f.Controls().lEdge, 12, "12"},
      {f.Controls().tbBeginningOffset, f.Controls().lBOffset, 15, "15:00"},
      {f.Controls().tbBeginningOffset, f.Controls().lBOffset, 60, "60:00"},
      {f.Controls().tbEndingOffset, f.Controls().lEOffset, 5, "5:00"},
      {f.Controls().tbEndingOffset, f.Controls().lEOffset, 0, "0:00"},
  };
  for (const Case& c : cases) {
    c.slider->setValue(c.position);
    EXPECT_EQ(c.label->text(), QString::fromLatin1(c.text))
        << c.slider->objectName().toStdString() << " at " << c.position;
  }
  // Out of range: clamped, and the label shows the clamped value.
  f.Controls().tbColumns->setValue(50);
  EXPECT_EQ(f.Controls().lColumns->text(), "10");
}

TEST_F(ControlsTest, CheckBoxesSwitchTheirControls) {
  TForm1& f = Form();
  const QPalette system = QApplication::palette();
  f.Controls().txtTitle->setText("kept");
  f.Controls().chkAddTitle->click();
  EXPECT_TRUE(f.Controls().txtTitle->isEnabled());
  EXPECT_EQ(f.Controls().txtTitle->palette().color(QPalette::Base), system.color(QPalette::Base));
  f.Controls().chkAddTitle->click();
  EXPECT_FALSE(f.Controls().txtTitle->isEnabled());
  EXPECT_EQ(f.Controls().txtTitle->palette().color(QPalette::Base), system.color(QPalette::Button));
  EXPECT_EQ(f.Controls().txtTitle->text(), "kept");

  f.Controls().chkUseFont->click();
  EXPECT_TRUE(f.Controls().cbFonts->isEnabled());
  f.Controls().chkUseFont->click();
  EXPECT_FALSE(f.Controls().cbFonts->isEnabled());

  f.Controls().chkSync->click();
  EXPECT_FALSE(f.AppExec1.Wait());
  f.Controls().chkSync->click();
  EXPECT_TRUE(f.AppExec1.Wait());

  f.Controls().chkTop->click();
  EXPECT_FALSE(f.TopMost1->OnTop());
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  f.Controls().chkTop->click();
  EXPECT_TRUE(f.TopMost1->OnTop());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ControlsTest, BrowseConfirmedSetsThePathCancelledChangesNothing) {
  TForm1& f = Form();
  const std::string before = f.ExecutableText();
  f.Controls().btnBrowseMTN->click();
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  const OpenDialogRequest& request = dialogs_.Requests[0];
  EXPECT_EQ(request.Title, "Please locate mtn.exe executable file");
  EXPECT_EQ(request.Filters, (QStringList{"Executable file (*.exe)", "All files (*)"}));
  EXPECT_EQ(request.FileName, before);
  EXPECT_EQ(f.ExecutableText(), before);

  const std::string chosen = AppDir() + "tools dir/sheet tool";
  dialogs_.Answers.push_back(chosen);
  f.Controls().btnBrowseMTN->click();
  EXPECT_EQ(f.ExecutableText(), chosen);
  EXPECT_EQ(f.Controls().txtExecutable->text(), QString::fromStdString(chosen));
}

TEST_F(ControlsTest, DropsFillTheListAndDeleteRemovesTheSelectedRows) {
  TForm1& f = Form();
  std::filesystem::create_directories(AppDir() + "movies/sub");
  for (const char* name : {"movies/a.avi", "movies/sub/b.MPG", "movies/notes.txt"}) {
    WriteFile(AppDir() + name, "");
  }
  f.FileDropper1->DropPath(AppDir() + "movies");
  ASSERT_EQ(f.FileList->rowCount(), 2);
  f.Controls().lvFiles->selectAll();
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::ShiftModifier);
  QApplication::sendEvent(f.Controls().lvFiles, &release);
  EXPECT_EQ(f.FileList->rowCount(), 0);
}

TEST_F(ControlsTest, ClosingHidesTheViewerThenSaves) {
  TForm1& f = Form();
  TFormViewer& viewer = Viewer();
  const std::string movie = MakeMovie("trip.avi");
  QImage sheet(64, 48, QImage::Format_RGB32);
  sheet.fill(Qt::darkCyan);
  ASSERT_TRUE(sheet.save(QString::fromStdString(AppDir() + "trip_s.jpg"), "JPG"));
  f.FileDropper1->DropPath(movie);
  f.show();
  f.Controls().lvFiles->selectRow(0);
  ASSERT_TRUE(viewer.isVisible());

  // The settings file must not exist yet when the viewer goes.
  bool fileExistedAtHide = true;
  struct HideSpy : QObject {
    std::function<void()> onHide;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) onHide();
      return false;
    }
  } spy;
  spy.onHide = [&] { fileExistedAtHide = std::filesystem::exists(IniPath()); };
  viewer.installEventFilter(&spy);

  f.Controls().tbColumns->setValue(7);
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(viewer.isVisible());
  EXPECT_FALSE(fileExistedAtHide);
  EXPECT_TRUE(f.Controls().lvFiles->selectionModel()->selectedRows().isEmpty());
  const std::string ini = ReadFile(IniPath());
  EXPECT_NE(ini.find("[mtn]\nExecutable=" + ToolPath() + "\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nColumns=7\n"), std::string::npos) << ini;
  viewer.removeEventFilter(&spy);
}

TEST_F(ControlsTest, AFailedSaveIsReportedAndTheWindowStillCloses) {
  TForm1& f = Form();
  std::filesystem::create_directory(IniPath());  // a folder where the file should go
  f.show();
  EXPECT_TRUE(f.close());
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0], "Unable to write to " + IniPath());
}

}  // namespace
}  // namespace quenvik::test
