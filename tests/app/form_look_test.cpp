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

#include "app/sample_dark_scheme.h"
#include "app/scheme_colours.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

class LookTest : public FormTest {};

void PressTab(QWidget* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const int key = modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

TEST_F(LookTest, TabLeavesTheFileListForGenerate) {
  TForm1& f = Form();
  for (const char* name : {"a.avi", "b.avi", "c.avi"}) f.FileDropper1->DropPath(MakeMovie(name));
  f.show();
  f.activateWindow();
  f.lvFiles->setFocus();
  f.lvFiles->selectRow(0);
  ASSERT_EQ(f.focusWidget(), f.lvFiles);
  PressTab(f.lvFiles);
  EXPECT_EQ(f.focusWidget(), f.Button1);
  // The list's current row and selection stayed where they were.
  EXPECT_EQ(f.lvFiles->currentIndex().row(), 0);
  EXPECT_EQ(f.lvFiles->selectionModel()->selectedRows().size(), 1);
  PressTab(f.Button1, Qt::ShiftModifier);
  EXPECT_EQ(f.focusWidget(), f.lvFiles);
  EXPECT_EQ(f.lvFiles->currentIndex().row(), 0);
}

TEST_F(LookTest, TheFontPopUpShowsEightRowsOfThirteenPixels) {
  fonts_.Names.clear();
  for (int i = 0; i < 40; ++i) fonts_.Names.push_back("Font " + std::to_string(100 + i));
  TForm1& f = Form();
  f.chkUseFont->setChecked(true);
  f.show();
  f.cbFonts->setCurrentIndex(20);
  f.cbFonts->showPopup();
  QApplication::processEvents();
  QAbstractItemView* view = f.cbFonts->view();
  ASSERT_TRUE(view->isVisible());
  int shown = 0;
  for (int row = 0; row < f.cbFonts->count(); ++row) {
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    if (view->viewport()->rect().contains(rect)) {
      ++shown;
      EXPECT_EQ(rect.height(), 13) << row;
    }
  }
  EXPECT_EQ(shown, 8);
  f.cbFonts->hidePopup();
}

TEST_F(LookTest, FileTypeRowsAreThirteenPixelsHigh) {
  TForm1& f = Form();
  f.show();
  QApplication::processEvents();
  for (int i = 0; i < f.lbFileTypes->count(); ++i) {
    EXPECT_EQ(f.lbFileTypes->visualItemRect(f.lbFileTypes->item(i)).height(), 13) << i;
  }
  // Items run down a column: the second one lies 13 pixels below the first.
  EXPECT_EQ(f.lbFileTypes->visualItemRect(f.lbFileTypes->item(1)).top() -
                f.lbFileTypes->visualItemRect(f.lbFileTypes->item(0)).top(),
            13);
}

// Whether the picture of `w` holds a pixel within `slack` of `colour` in every channel.
bool Shows(QWidget* w, const QColor& colour, int slack = 6) {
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
  f.chkAddTitle->setChecked(true);
  const QColor green(0, 128, 0), skyBlue(166, 202, 240);
  QLabel* labels[] = {f.lColumns, f.lRows,    f.lStep,  f.lGap,  f.lBOffset,
                      f.lWidth,   f.lQuality, f.lBlank, f.lEdge, f.lEOffset};
  ASSERT_FALSE(IsDarkScheme(light));
  for (QLabel* l : labels) EXPECT_EQ(l->palette().color(QPalette::WindowText), green);
  EXPECT_EQ(f.txtExecutable->palette().color(QPalette::Base), skyBlue);

  const QPalette dark = SampleDarkScheme();
  QApplication::setPalette(dark);
  QApplication::processEvents();
  for (QLabel* l : labels) {
    const QColor shade = l->palette().color(QPalette::WindowText);
    EXPECT_GE(ContrastRatio(shade, dark.color(QPalette::Window)), 4.5)
        << shade.name().toStdString();
    EXPECT_GE(ContrastRatio(shade, dark.color(QPalette::Button)), 4.5);
    EXPECT_EQ(shade.toHsl().hslHue(), green.toHsl().hslHue());  // still green
  }
  f.PageControl1->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_TRUE(Shows(f.lWidth, f.lWidth->palette().color(QPalette::WindowText)));
  const QColor field = f.txtExecutable->palette().color(QPalette::Base);
  EXPECT_GE(ContrastRatio(field, f.txtExecutable->palette().color(QPalette::Text)), 4.5);
  EXPECT_EQ(field.toHsl().hslHue(), skyBlue.toHsl().hslHue());
  EXPECT_EQ(f.txtTitle->palette().color(QPalette::Base), dark.color(QPalette::Base));

  QApplication::setPalette(light);
  QApplication::processEvents();
  for (QLabel* l : labels) EXPECT_EQ(l->palette().color(QPalette::WindowText), green);
  EXPECT_EQ(f.txtExecutable->palette().color(QPalette::Base), skyBlue);
  EXPECT_EQ(f.txtTitle->palette().color(QPalette::Base), light.color(QPalette::Base));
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
      {f.tbColumns, "Columns", f.Label2},
      {f.tbRows, "Rows", f.Label4},
      {f.tbStep, "Time Step", f.Label8},
      {f.tbGap, "Gap", f.Label14},
      {f.tbBeginningOffset, "Beginning offset", f.Label18},
      {f.tbWidth, "Output width", f.Label6},
      {f.tbQuality, "Output quality", f.Label10},
      {f.tbBlank, "%Blank skip", f.Label12},
      {f.tbEdge, "Edge detection", f.Label16},
      {f.tbEndingOffset, "Ending offset", f.Label20},
      {f.chkAddTitle, "Add Title", nullptr},
      {f.txtTitle, "Title", nullptr},
      {f.chkTimestamp, "Timestamp", nullptr},
      {f.chkInfoText, "Info Text", nullptr},
      {f.chkUseFont, "Font", nullptr},
      {f.cbFonts, "Font", nullptr},
      {f.chkSync, "Synchronous Process", nullptr},
      {f.chkSkipExisting, "Skip existing sheets", nullptr},
      {f.chkTop, "Always on top", nullptr},
      {f.lvFiles, "File/Folder list (Drop movie files/folders in here.)", f.Label1},
      {f.ProgressBar1, "Progress", f.Label22},
      {f.txtExecutable, "Executable File (mtn.exe)", f.Label3},
      {f.lbFileTypes, "Openable file type (depending on codec installed in your system)", f.Label5},
      {f.txtExtension, "Add this file type", f.Label7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(c.control->accessibleName(), c.name);
    // On Linux Qt names a combo box by its current text for screen readers.
    if (c.control != f.cbFonts) {
      EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
    }
    if (c.caption != nullptr) {
      EXPECT_EQ(c.caption->buddy(), c.control);
    }
  }
  // A slider is announced with its caption and position: "Columns, 3".
  f.tbColumns->setValue(3);
  QAccessibleInterface* columns = QAccessible::queryAccessibleInterface(f.tbColumns);
  ASSERT_NE(columns->valueInterface(), nullptr);
  EXPECT_EQ(columns->valueInterface()->currentValue().toInt(), 3);
}

}  // namespace
}  // namespace quenvik::test
