// What the user meets on the window's pages: the keyboard's way through them, the font
// pop-up, the file types' rows, the colours on a dark scheme and what a screen reader says.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <cstdlib>
#include <string>

#include "app/widgets/sample_dark_scheme.h"
#include "app/widgets/scheme_colours.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

// The fixture adds nothing to FormTest; unlike ControlsTest it installs no tool.
class LookTest : public FormTest {};

void PressTab(QWidget* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Shift turns Tab into Backtab, the key Qt reports for Shift+Tab, and both press and release go
  // straight to the target.
  const int key = modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

TEST_F(LookTest, TabLeavesTheFileListForGenerate) {
  TForm1& f = Form();
  for (const char* name : {"a.avi", "b.avi", "c.avi"})
    Probe(f).FileDropper1().DropPath(MakeMovie(name));
  f.show();
  // The window is shown and activated so that setFocus below takes effect.
  f.activateWindow();
  Probe(f).Controls().lvFiles->setFocus();
  Probe(f).Controls().lvFiles->selectRow(0);
  ASSERT_EQ(f.focusWidget(), Probe(f).Controls().lvFiles);
  // A table view can use Tab to move between its cells; here Tab must leave the list for Generate.
  PressTab(Probe(f).Controls().lvFiles);
  EXPECT_EQ(f.focusWidget(), Probe(f).Controls().Button1);
  // The list's current row and selection stayed where they were.
  EXPECT_EQ(Probe(f).Controls().lvFiles->currentIndex().row(), 0);
  EXPECT_EQ(Probe(f).Controls().lvFiles->selectionModel()->selectedRows().size(), 1);
  PressTab(Probe(f).Controls().Button1, Qt::ShiftModifier);
  EXPECT_EQ(f.focusWidget(), Probe(f).Controls().lvFiles);
  EXPECT_EQ(Probe(f).Controls().lvFiles->currentIndex().row(), 0);
}

TEST_F(LookTest, TheFontPopUpShowsEightRowsOfThirteenPixels) {
  fonts_.Names.clear();
  // Forty names make the pop-up scroll, and index 20 puts the current row mid-list.
  for (int i = 0; i < 40; ++i) fonts_.Names.push_back("Font " + std::to_string(100 + i));
  TForm1& f = Form();
  Probe(f).Controls().chkUseFont->setChecked(true);
  f.show();
  Probe(f).Controls().cbFonts->setCurrentIndex(20);
  Probe(f).Controls().cbFonts->showPopup();
  QApplication::processEvents();
  QAbstractItemView* view = Probe(f).Controls().cbFonts->view();
  ASSERT_TRUE(view->isVisible());
  int shown = 0;
  for (int row = 0; row < Probe(f).Controls().cbFonts->count(); ++row) {
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    // Only rows lying wholly inside the viewport count, so a half-shown row at the edge is not one
    // of the 8.
    if (view->viewport()->rect().contains(rect)) {
      ++shown;
      EXPECT_EQ(rect.height(), 13) << row;
    }
  }
  EXPECT_EQ(shown, 8);
  Probe(f).Controls().cbFonts->hidePopup();
}

TEST_F(LookTest, FileTypeRowsAreThirteenPixelsHigh) {
  TForm1& f = Form();
  f.show();
  QApplication::processEvents();
  for (int i = 0; i < Probe(f).Controls().lbFileTypes->count(); ++i) {
    // Every row of the file type list must be 13 pixels high.
    EXPECT_EQ(Probe(f)
                  .Controls()
                  .lbFileTypes->visualItemRect(Probe(f).Controls().lbFileTypes->item(i))
                  .height(),
              13)
        << i;
  }
  // Items run down a column: the second one lies 13 pixels below the first.
  EXPECT_EQ(Probe(f).Controls()
                    .lbFileTypes->visualItemRect(Probe(f).Controls().lbFileTypes->item(1))
                    .top() -
                Probe(f)
                    .Controls()
                    .lbFileTypes->visualItemRect(Probe(f).Controls().lbFileTypes->item(0))
                    .top(),
            13);
}

// Whether the picture of `w` holds a pixel within `slack` of `colour` in every channel.
bool Shows(QWidget* w, const QColor& colour, int slack = 6) {
  // The widget is rendered to an image, and the scan stops at the first pixel within slack in all
  // three channels, which allows for smoothed text edges.
  const QImage image = w->grab().toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= slack &&
          std::abs(c.green() - colour.green()) <= slack &&
          std::abs(c.blue() - colour.blue()) <= slack) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(LookTest, OwnColoursStayReadableOnADarkSchemeAndFollowItsChanges) {
  const QPalette light = QApplication::palette();
  TForm1& f = Form();
  f.show();
  // Add Title is checked so the title field is enabled and shows the scheme's Base colour instead
  // of its disabled one.
  Probe(f).Controls().chkAddTitle->setChecked(true);
  const QColor green(0, 128, 0), skyBlue(166, 202, 240);
  QLabel* labels[] = {Probe(f).Controls().lColumns, Probe(f).Controls().lRows,
                      Probe(f).Controls().lStep,    Probe(f).Controls().lGap,
                      Probe(f).Controls().lBOffset, Probe(f).Controls().lWidth,
                      Probe(f).Controls().lQuality, Probe(f).Controls().lBlank,
                      Probe(f).Controls().lEdge,    Probe(f).Controls().lEOffset};
  // The expectations for the light scheme hold only if the starting palette is not dark.
  ASSERT_FALSE(IsDarkScheme(light));
  for (QLabel* l : labels) EXPECT_EQ(l->palette().color(QPalette::WindowText), green);
  EXPECT_EQ(Probe(f).Controls().txtExecutable->palette().color(QPalette::Base), skyBlue);

  const QPalette dark = SampleDarkScheme();
  QApplication::setPalette(dark);
  QApplication::processEvents();
  for (QLabel* l : labels) {
    const QColor shade = l->palette().color(QPalette::WindowText);
    // 4.5 to 1 is the usual minimum contrast for normal text, required here against both the
    // window and the button colours.
    EXPECT_GE(ContrastRatio(shade, dark.color(QPalette::Window)), 4.5)
        << shade.name().toStdString();
    EXPECT_GE(ContrastRatio(shade, dark.color(QPalette::Button)), 4.5);
    // The label is made lighter or darker but keeps the hue of its green.
    EXPECT_EQ(shade.toHsl().hslHue(), green.toHsl().hslHue());  // still green
  }
  // Page 1 is shown so the grab paints lWidth and proves the new colour is really drawn.
  Probe(f).Controls().PageControl1->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_TRUE(Shows(Probe(f).Controls().lWidth,
                    Probe(f).Controls().lWidth->palette().color(QPalette::WindowText)));
  const QColor field = Probe(f).Controls().txtExecutable->palette().color(QPalette::Base);
  EXPECT_GE(
      ContrastRatio(field, Probe(f).Controls().txtExecutable->palette().color(QPalette::Text)),
      4.5);
  EXPECT_EQ(field.toHsl().hslHue(), skyBlue.toHsl().hslHue());
  EXPECT_EQ(Probe(f).Controls().txtTitle->palette().color(QPalette::Base),
            dark.color(QPalette::Base));

  // Going back to the light scheme must restore the exact original colours, so the window follows
  // a change both ways.
  QApplication::setPalette(light);
  QApplication::processEvents();
  for (QLabel* l : labels) EXPECT_EQ(l->palette().color(QPalette::WindowText), green);
  EXPECT_EQ(Probe(f).Controls().txtExecutable->palette().color(QPalette::Base), skyBlue);
  EXPECT_EQ(Probe(f).Controls().txtTitle->palette().color(QPalette::Base),
            light.color(QPalette::Base));
}

TEST_F(LookTest, ControlsAreNamedByTheirCaptions) {
  TForm1& f = Form();
  f.show();
  struct Case {
    QWidget* control;
    QString name;
    QLabel* caption;  // the label that names it, when it has one
  };
  const Case cases[] = {
      {Probe(f).Controls().tbColumns, "Columns", Probe(f).Controls().Label2},
      {Probe(f).Controls().tbRows, "Rows", Probe(f).Controls().Label4},
      {Probe(f).Controls().tbStep, "Time Step", Probe(f).Controls().Label8},
      {Probe(f).Controls().tbGap, "Gap", Probe(f).Controls().Label14},
      {Probe(f).Controls().tbBeginningOffset, "Beginning offset", Probe(f).Controls().Label18},
      {Probe(f).Controls().tbWidth, "Output width", Probe(f).Controls().Label6},
      {Probe(f).Controls().tbQuality, "Output quality", Probe(f).Controls().Label10},
      {Probe(f).Controls().tbBlank, "%Blank skip", Probe(f).Controls().Label12},
      {Probe(f).Controls().tbEdge, "Edge detection", Probe(f).Controls().Label16},
      {Probe(f).Controls().tbEndingOffset, "Ending offset", Probe(f).Controls().Label20},
      {Probe(f).Controls().chkAddTitle, "Add Title", nullptr},
      {Probe(f).Controls().txtTitle, "Title", nullptr},
      {Probe(f).Controls().chkTimestamp, "Timestamp", nullptr},
      {Probe(f).Controls().chkInfoText, "Info Text", nullptr},
      {Probe(f).Controls().chkUseFont, "Font", nullptr},
      {Probe(f).Controls().cbFonts, "Font", nullptr},
      {Probe(f).Controls().chkSync, "Synchronous Process", nullptr},
      {Probe(f).Controls().chkSkipExisting, "Skip existing sheets", nullptr},
      {Probe(f).Controls().chkTop, "Always on top", nullptr},
      {Probe(f).Controls().lvFiles, "File/Folder list (Drop movie files/folders in here.)",
       Probe(f).Controls().Label1},
      {Probe(f).Controls().ProgressBar1, "Progress", Probe(f).Controls().Label22},
      {Probe(f).Controls().txtExecutable, "Executable File (mtn.exe)", Probe(f).Controls().Label3},
      {Probe(f).Controls().lbFileTypes,
       "Openable file type (depending on codec installed in your system)",
       Probe(f).Controls().Label5},
      {Probe(f).Controls().txtExtension, "Add this file type", Probe(f).Controls().Label7},
  };
  // The table covers the sliders with their captions, the check boxes, the font list, the file
  // list, progress bar and fields.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
    // Every control must have an accessibility interface before its name can be read.
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(c.control->accessibleName(), c.name);
    // On Linux Qt names a combo box by its current text for screen readers.
    if (c.control != Probe(f).Controls().cbFonts) {
      EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
    }
    if (c.caption != nullptr) {
      // The buddy ties the caption to its control, so the caption names it and its shortcut moves
      // focus there.
      EXPECT_EQ(c.caption->buddy(), c.control);
    }
  }
  // A slider is announced with its caption and position: "Columns, 3".
  Probe(f).Controls().tbColumns->setValue(3);
  QAccessibleInterface* columns =
      QAccessible::queryAccessibleInterface(Probe(f).Controls().tbColumns);
  // The slider's value interface must report the position just set, 3.
  ASSERT_NE(columns->valueInterface(), nullptr);
  EXPECT_EQ(columns->valueInterface()->currentValue().toInt(), 3);
}

}  // namespace
}  // namespace quenvik::test
