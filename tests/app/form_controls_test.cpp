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

// Installing the tool before Form() is first called lets the window find it at start, so no Browse
// dialog is asked for then and the dialog records below start empty.
class ControlsTest : public FormTest {
 protected:
  ControlsTest() { InstallFakeTool(ToolPath()); }
};

// The expected texts give each label's scale: Time Step counts 15 seconds a step (7 gives 105 s,
// shown "1:45"), Output width 128 pixels a step (16 gives 2048px), and quality and blank skip 10
// percent a step.
TEST_F(ControlsTest, ValueLabelsFollowTheirSliders) {
  TForm1& f = Form();
  struct Case {
    QSlider* slider;
    QLabel* label;
    int position;
    const char* text;
  };
  const Case cases[] = {
      {Probe(f).Controls().tbColumns, Probe(f).Controls().lColumns, 1, "1"},
      {Probe(f).Controls().tbColumns, Probe(f).Controls().lColumns, 10, "10"},
      {Probe(f).Controls().tbRows, Probe(f).Controls().lRows, 0, "0"},
      {Probe(f).Controls().tbRows, Probe(f).Controls().lRows, 20, "20"},
      {Probe(f).Controls().tbStep, Probe(f).Controls().lStep, 1, "0:15"},
      {Probe(f).Controls().tbStep, Probe(f).Controls().lStep, 4, "1:00"},
      {Probe(f).Controls().tbStep, Probe(f).Controls().lStep, 7, "1:45"},
      {Probe(f).Controls().tbStep, Probe(f).Controls().lStep, 20, "5:00"},
      {Probe(f).Controls().tbGap, Probe(f).Controls().lGap, 0, "0px"},
      {Probe(f).Controls().tbGap, Probe(f).Controls().lGap, 10, "10px"},
      {Probe(f).Controls().tbWidth, Probe(f).Controls().lWidth, 1, "128px"},
      {Probe(f).Controls().tbWidth, Probe(f).Controls().lWidth, 16, "2048px"},
      {Probe(f).Controls().tbQuality, Probe(f).Controls().lQuality, 10, "100%"},
      {Probe(f).Controls().tbQuality, Probe(f).Controls().lQuality, 1, "10%"},
      {Probe(f).Controls().tbBlank, Probe(f).Controls().lBlank, 1, "10%"},
      {Probe(f).Controls().tbBlank, Probe(f).Controls().lBlank, 10, "100%"},
      {Probe(f).Controls().tbEdge, Probe(f).Controls().lEdge, 0, "0"},
      {Probe(f).Controls().tbEdge, Probe(f).Controls().lEdge, 12, "12"},
      {Probe(f).Controls().tbBeginningOffset, Probe(f).Controls().lBOffset, 15, "15:00"},
      {Probe(f).Controls().tbBeginningOffset, Probe(f).Controls().lBOffset, 60, "60:00"},
      {Probe(f).Controls().tbEndingOffset, Probe(f).Controls().lEOffset, 5, "5:00"},
      {Probe(f).Controls().tbEndingOffset, Probe(f).Controls().lEOffset, 0, "0:00"},
  };
  // Each case sets the slider itself, so the label must follow a programmatic change and not only
  // a drag.
  for (const Case& c : cases) {
    c.slider->setValue(c.position);
    // The streamed slider name and position identify the failing row of the table.
    EXPECT_EQ(c.label->text(), QString::fromLatin1(c.text))
        << c.slider->objectName().toStdString() << " at " << c.position;
  }
  // Out of range: clamped, and the label shows the clamped value.
  Probe(f).Controls().tbColumns->setValue(50);
  // A setValue(50) past the end leaves the slider at its maximum, and the label reads the same
  // "10" as position 10 in the table above.
  EXPECT_EQ(Probe(f).Controls().lColumns->text(), "10");
}

// Each click flips a box, so the expectations depend on the starting states: Add Title, Font and
// Synchronous start unchecked, Always on top starts checked.
TEST_F(ControlsTest, CheckBoxesSwitchTheirControls) {
  TForm1& f = Form();
  // The application palette is taken first so the field's colours are compared with the scheme's,
  // not with whatever the window set.
  const QPalette system = QApplication::palette();
  Probe(f).Controls().txtTitle->setText("kept");
  Probe(f).Controls().chkAddTitle->click();
  EXPECT_TRUE(Probe(f).Controls().txtTitle->isEnabled());
  EXPECT_EQ(Probe(f).Controls().txtTitle->palette().color(QPalette::Base),
            system.color(QPalette::Base));
  Probe(f).Controls().chkAddTitle->click();
  EXPECT_FALSE(Probe(f).Controls().txtTitle->isEnabled());
  EXPECT_EQ(Probe(f).Controls().txtTitle->palette().color(QPalette::Base),
            system.color(QPalette::Button));
  EXPECT_EQ(Probe(f).Controls().txtTitle->text(), "kept");

  Probe(f).Controls().chkUseFont->click();
  EXPECT_TRUE(Probe(f).Controls().cbFonts->isEnabled());
  Probe(f).Controls().chkUseFont->click();
  EXPECT_FALSE(Probe(f).Controls().cbFonts->isEnabled());

  Probe(f).Controls().chkSync->click();
  // Checking Synchronous makes the tool runs unwaited, which the generate tests rely on.
  EXPECT_FALSE(Probe(f).AppExec1().Wait());
  Probe(f).Controls().chkSync->click();
  EXPECT_TRUE(Probe(f).AppExec1().Wait());

  Probe(f).Controls().chkTop->click();
  // Unchecking clears both the component's state and the window's stay-on-top flag, and checking
  // again restores both.
  EXPECT_FALSE(Probe(f).TopMost1().OnTop());
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  Probe(f).Controls().chkTop->click();
  EXPECT_TRUE(Probe(f).TopMost1().OnTop());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ControlsTest, BrowseConfirmedSetsThePathCancelledChangesNothing) {
  TForm1& f = Form();
  const std::string before = Probe(f).ExecutableText();
  // No answer is queued, so the scripted dialog returns nothing, which the window must take as a
  // cancel and leave the path alone.
  Probe(f).Controls().btnBrowseMTN->click();
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  const OpenDialogRequest& request = dialogs_.Requests[0];
  EXPECT_EQ(request.Title, "Please locate mtn.exe executable file");
  EXPECT_EQ(request.Filters, (QStringList{"Executable file (*.exe)", "All files (*)"}));
  // The dialog opens on the path already in the field.
  EXPECT_EQ(request.FileName, before);
  EXPECT_EQ(Probe(f).ExecutableText(), before);

  // The chosen path has a blank in a folder name and no extension; it must be taken exactly as
  // given.
  const std::string chosen = AppDir() + "tools dir/sheet tool";
  dialogs_.Answers.push_back(chosen);
  Probe(f).Controls().btnBrowseMTN->click();
  EXPECT_EQ(Probe(f).ExecutableText(), chosen);
  EXPECT_EQ(Probe(f).Controls().txtExecutable->text(), QString::fromStdString(chosen));
}

TEST_F(ControlsTest, DropsFillTheListAndDeleteRemovesTheSelectedRows) {
  TForm1& f = Form();
  std::filesystem::create_directories(AppDir() + "movies/sub");
  for (const char* name : {"movies/a.avi", "movies/sub/b.MPG", "movies/notes.txt"}) {
    WriteFile(AppDir() + name, "");
  }
  // Dropping the folder walks its subfolder too: a.avi and b.MPG are taken, with the extension
  // matched in any case, and notes.txt is skipped, giving 2 rows.
  Probe(f).FileDropper1().DropPath(AppDir() + "movies");
  ASSERT_EQ(Probe(f).FileList().rowCount(), 2);
  Probe(f).Controls().lvFiles->selectAll();
  // Only a release is sent, with Shift held, and it must still remove every selected row.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::ShiftModifier);
  QApplication::sendEvent(Probe(f).Controls().lvFiles, &release);
  EXPECT_EQ(Probe(f).FileList().rowCount(), 0);
}

TEST_F(ControlsTest, ClosingHidesTheViewerThenSaves) {
  TForm1& f = Form();
  TFormViewer& viewer = Viewer();
  const std::string movie = MakeMovie("trip.avi");
  QImage sheet(64, 48, QImage::Format_RGB32);
  sheet.fill(Qt::darkCyan);
  // A sheet named after the movie with "_s.jpg" lies beside it, so selecting the row below shows
  // the viewer.
  ASSERT_TRUE(sheet.save(QString::fromStdString(AppDir() + "trip_s.jpg"), "JPG"));
  Probe(f).FileDropper1().DropPath(movie);
  f.show();
  Probe(f).Controls().lvFiles->selectRow(0);
  ASSERT_TRUE(viewer.isVisible());

  // The settings file must not exist yet when the viewer goes.
  bool fileExistedAtHide = true;
  // The filter returns false so the hide event still reaches the viewer; it only looks.
  struct HideSpy : QObject {
    std::function<void()> onHide;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) onHide();
      return false;
    }
  } spy;
  // The flag starts true, so if no hide event arrives the check after close fails as well.
  spy.onHide = [&] { fileExistedAtHide = std::filesystem::exists(IniPath()); };
  viewer.installEventFilter(&spy);

  // A changed value proves the saved file holds the current settings, not those read at start.
  Probe(f).Controls().tbColumns->setValue(7);
  EXPECT_TRUE(f.close());
  EXPECT_FALSE(viewer.isVisible());
  EXPECT_FALSE(fileExistedAtHide);
  // Closing also clears the list's selection.
  EXPECT_TRUE(Probe(f).Controls().lvFiles->selectionModel()->selectedRows().isEmpty());
  const std::string ini = ReadFile(IniPath());
  // The [mtn] section must open with the executable path the fixture installed.
  EXPECT_NE(ini.find("[mtn]\nExecutable=" + ToolPath() + "\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nColumns=7\n"), std::string::npos) << ini;
  // The filter goes before the spy leaves scope, since the fixture's viewer outlives it.
  viewer.removeEventFilter(&spy);
}

TEST_F(ControlsTest, AFailedSaveIsReportedAndTheWindowStillCloses) {
  TForm1& f = Form();
  std::filesystem::create_directory(IniPath());  // a folder where the file should go
  f.show();
  // Close still succeeds when the save fails, and the only report is one message naming the path.
  EXPECT_TRUE(f.close());
  ASSERT_EQ(dialogs_.Messages.size(), 1u);
  EXPECT_EQ(dialogs_.Messages[0], "Unable to write to " + IniPath());
}

}  // namespace
}  // namespace quenvik::test
