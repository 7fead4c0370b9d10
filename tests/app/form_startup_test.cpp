// FormCreate: defaults, an odd settings file, the font table, the Browse dialog at start.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/widgets/top_most.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

QColor BaseOf(const QLineEdit& edit) { return edit.palette().color(QPalette::Base); }

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// The controls placed on `parent`: its direct children that are not windows of their own.
std::vector<QWidget*> PlacedControls(const QWidget& parent) {
  std::vector<QWidget*> controls;
  for (QWidget* w : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isWindow()) controls.push_back(w);
  }
  return controls;
}

std::string NameOf(const QWidget& w) {
  return w.objectName().toStdString() + " " + std::string(w.metaObject()->className());
}

// The room the style gives a check box's or button's caption, in the widget's coordinates.
QRect CaptionRoom(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  const bool box = qobject_cast<const QCheckBox*>(&button) != nullptr;
  return button.style()->subElementRect(
      box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, &button);
}

QSize CaptionSize(const QWidget& w, const QString& text) {
  return w.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Whether the caption of `w` (a label, check box or button) fits the room it has with the
// font it is drawn in; widgets without a caption fit.
bool CaptionFits(const QWidget& w) {
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    const QRect room = label->contentsRect();
    if (label->wordWrap()) return label->heightForWidth(room.width()) <= room.height();
    // Several lines must fit in height too; one line may use the label's whole height.
    const QSize needed = CaptionSize(w, label->text());
    const bool lines = label->text().contains(QLatin1Char('\n'));
    return needed.width() <= room.width() && (!lines || needed.height() <= room.height());
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
    return CaptionSize(w, button->text()).width() <= CaptionRoom(*button).width();
  }
  return true;
}

// The part of `w` that shows something, in its parent's coordinates: a label's text where
// its alignment puts it, a check box's indicator and caption, all of any other widget. (A
// caption's box may reach a pixel into its neighbour; what is drawn may not.)
QRect DrawnRect(const QWidget& w) {
  if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    const QRect room = label->contentsRect();
    const QSize text = CaptionSize(w, label->text()).boundedTo(room.size());
    const QRect drawn =
        QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room);
    return drawn.translated(w.pos());
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(&w)) {
    const int right = CaptionRoom(*box).left() + CaptionSize(w, box->text()).width();
    return QRect(0, 0, std::min(right, w.width()), w.height()).translated(w.pos());
  }
  return w.geometry();
}

// Every control lies inside its page (or the window), none overlaps another on the same
// page, and every caption fits; the window and each tab page are looked at.
void ExpectControlsPlacedWell(TForm1& f) {
  auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  ASSERT_NE(tabs, nullptr);
  // The tab widget gives a page its size when the page is first shown.
  f.show();
  std::vector<QWidget*> parents = {&f};
  for (int i = 0; i < tabs->count(); ++i) parents.push_back(tabs->widget(i));
  for (std::size_t p = 0; p < parents.size(); ++p) {
    QWidget* parent = parents[p];
    SCOPED_TRACE(NameOf(*parent));
    if (p > 0) tabs->setCurrentIndex(static_cast<int>(p) - 1);
    QCoreApplication::processEvents();
    const std::vector<QWidget*> controls = PlacedControls(*parent);
    EXPECT_FALSE(controls.empty());
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const QWidget& w = *controls[i];
      EXPECT_TRUE(parent->rect().contains(w.geometry()))
          << NameOf(w) << " at " << Text(w.geometry()) << " outside " << Text(parent->rect());
      EXPECT_TRUE(CaptionFits(w)) << NameOf(w) << " is " << w.width() << " wide";
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(DrawnRect(w).intersects(DrawnRect(*controls[j])))
            << NameOf(w) << " at " << Text(DrawnRect(w)) << " overlaps " << NameOf(*controls[j])
            << " at " << Text(DrawnRect(*controls[j]));
      }
    }
  }
  tabs->setCurrentIndex(0);
}

TEST_F(FormTest, StartsWithDefaultsWithoutSettingsFile) {
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  EXPECT_TRUE(dialogs_.Requests.empty());
  EXPECT_EQ(Probe(f).AppDir(), AppDir());
  EXPECT_EQ(Probe(f).IniFile(), AppDir() + "quenvik.ini");
  EXPECT_EQ(Probe(f).ExecutableText(), AppDir() + "mtn.exe");
  EXPECT_EQ(Probe(f).Controls().txtExecutable->text(),
            QString::fromStdString(AppDir() + "mtn.exe"));
  EXPECT_EQ(Items(*Probe(f).Controls().lbFileTypes),
            (QStringList{".avi", ".mpg", ".mpeg", ".wmv"}));

  const std::vector<std::tuple<QSlider*, int, QLabel*, QString>> expected = {
      {Probe(f).Controls().tbColumns, 3, Probe(f).Controls().lColumns, "3"},
      {Probe(f).Controls().tbRows, 4, Probe(f).Controls().lRows, "4"},
      {Probe(f).Controls().tbWidth, 8, Probe(f).Controls().lWidth, "1024px"},
      {Probe(f).Controls().tbStep, 8, Probe(f).Controls().lStep, "2:00"},
      {Probe(f).Controls().tbQuality, 8, Probe(f).Controls().lQuality, "80%"},
      {Probe(f).Controls().tbBlank, 8, Probe(f).Controls().lBlank, "80%"},
      {Probe(f).Controls().tbGap, 0, Probe(f).Controls().lGap, "0px"},
      {Probe(f).Controls().tbEdge, 12, Probe(f).Controls().lEdge, "12"},
      {Probe(f).Controls().tbBeginningOffset, 0, Probe(f).Controls().lBOffset, "0:00"},
      {Probe(f).Controls().tbEndingOffset, 0, Probe(f).Controls().lEOffset, "0:00"},
  };
  for (const auto& [slider, position, label, text] : expected) {
    SCOPED_TRACE(slider->objectName().toStdString());
    EXPECT_EQ(slider->value(), position);
    EXPECT_EQ(label->text(), text);
  }
  EXPECT_TRUE(Probe(f).Controls().chkTimestamp->isChecked());
  EXPECT_TRUE(Probe(f).Controls().chkInfoText->isChecked());
  EXPECT_FALSE(Probe(f).Controls().chkAddTitle->isChecked());
  EXPECT_TRUE(Probe(f).Controls().chkTop->isChecked());
  EXPECT_FALSE(Probe(f).Controls().chkUseFont->isChecked());
  EXPECT_FALSE(Probe(f).Controls().chkSync->isChecked());
  EXPECT_EQ(Probe(f).Controls().txtTitle->text(), "");
  EXPECT_FALSE(Probe(f).Controls().txtTitle->isEnabled());
  EXPECT_EQ(BaseOf(*Probe(f).Controls().txtTitle), QApplication::palette().color(QPalette::Button));
  EXPECT_FALSE(Probe(f).Controls().cbFonts->isEnabled());
  EXPECT_EQ(Probe(f).Controls().cbFonts->currentText(), "Tahoma (TrueType)");
  EXPECT_TRUE(Probe(f).AppExec1().Wait());
  EXPECT_TRUE(Probe(f).TopMost1().OnTop());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(Probe(f).Controls().PageControl1->currentIndex(), 0);
  EXPECT_EQ(Probe(f).Controls().lvFiles->columnWidth(0), 0);
  EXPECT_TRUE(dialogs_.Messages.empty());
}

TEST_F(FormTest, WindowHasItsFixedLookAndNamedControls) {
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  EXPECT_EQ(f.windowTitle(), "Quenvik");
  EXPECT_EQ(f.size(), QSize(760, 297));
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(f.font().pixelSize(), 11);
  // The places are made for Tahoma's narrow letters; without it (or the condensed face that
  // stands in for it) the captions below are cut.
  const QString face = QFontInfo(f.font()).family();
  EXPECT_TRUE(face == "Tahoma" || face == "DejaVu Sans Condensed")
      << "the window is drawn in " << face.toStdString()
      << "; install Tahoma or DejaVu Sans Condensed (Debian: fonts-dejavu-extra)";
  const QStringList tabs = {"Files/Folders", "Settings", "Filetypes", "About"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Probe(f).Controls().PageControl1->tabText(i), tabs[i]);

  ExpectControlsPlacedWell(f);
  for (QSlider* s :
       {Probe(f).Controls().tbColumns, Probe(f).Controls().tbRows, Probe(f).Controls().tbStep,
        Probe(f).Controls().tbGap, Probe(f).Controls().tbBeginningOffset,
        Probe(f).Controls().tbWidth, Probe(f).Controls().tbQuality, Probe(f).Controls().tbBlank,
        Probe(f).Controls().tbEdge, Probe(f).Controls().tbEndingOffset}) {
    EXPECT_EQ(s->singleStep(), 1);
    EXPECT_EQ(s->pageStep(), 2);
    EXPECT_EQ(s->tickPosition(), QSlider::TicksBelow);
  }
  EXPECT_EQ(Probe(f).Controls().tbRows->tickInterval(), 2);
  EXPECT_EQ(Probe(f).Controls().tbBeginningOffset->tickInterval(), 15);
  EXPECT_EQ(Probe(f).Controls().lColumns->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // Drawn green, not merely given a green palette entry.
  const QImage drawn = Probe(f).Controls().lColumns->grab().toImage();
  int green = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QColor c = drawn.pixelColor(x, y);
      if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) ++green;
    }
  }
  EXPECT_GT(green, 0);
  EXPECT_TRUE(Probe(f).Controls().txtExecutable->isReadOnly());
  EXPECT_EQ(Probe(f).Controls().txtExecutable->palette().color(QPalette::Base),
            QColor(166, 202, 240));
  EXPECT_EQ(Probe(f).Controls().chkSync->cursor().shape(), Qt::WhatsThisCursor);
  EXPECT_EQ(Probe(f).Controls().chkSync->toolTip().count('\n'), 1);
  EXPECT_TRUE(Probe(f).Controls().Label9->text().contains("Quenvik"));
  EXPECT_EQ(Probe(f).Controls().Button1->text(), "Generate");
  // The Settings page's tab order: the text check boxes and the sliders by name, then the
  // title, the always-on-top and font controls, and the run options.
  QWidget* w = Probe(f).Controls().chkAddTitle;
  for (QWidget* next : std::initializer_list<QWidget*>{
           Probe(f).Controls().chkInfoText, Probe(f).Controls().chkTimestamp,
           Probe(f).Controls().tbBeginningOffset, Probe(f).Controls().tbBlank,
           Probe(f).Controls().tbColumns, Probe(f).Controls().tbEdge,
           Probe(f).Controls().tbEndingOffset, Probe(f).Controls().tbGap,
           Probe(f).Controls().tbQuality, Probe(f).Controls().tbRows, Probe(f).Controls().tbStep,
           Probe(f).Controls().tbWidth, Probe(f).Controls().txtTitle, Probe(f).Controls().chkTop,
           Probe(f).Controls().chkUseFont, Probe(f).Controls().cbFonts, Probe(f).Controls().chkSync,
           Probe(f).Controls().chkSkipExisting}) {
    EXPECT_EQ(w->nextInFocusChain(), next) << w->objectName().toStdString();
    w = next;
  }
}

TEST_F(FormTest, IsCentredWhenFirstShown) {
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  f.show();
  const QRect area = f.screen()->availableGeometry();
  EXPECT_LE((f.geometry().center() - area.center()).manhattanLength(), 4);
}

TEST_F(FormTest, OddSettingsFileIsClampedAndCorrected) {
  InstallFakeTool(ToolPath());
  WriteFile(IniPath(),
            "[mtn]\nColumns=50\nRows=-3\nStep=abc\nWidth=$10\nQuality=0\nTimestamp=yes\n"
            "InfoText=0\nAddTitle=1\nTitle=My \"trip\"\nAlwaysOnTop=0\nUseFont=1\n"
            "Font=zed mono (opentype)\nSynchronous=1\nFileTypes=.mkv, \".my ext\",\n");
  TForm1& f = Form();
  EXPECT_EQ(Probe(f).Controls().tbColumns->value(), 10);
  EXPECT_EQ(Probe(f).Controls().lColumns->text(), "10");
  EXPECT_EQ(Probe(f).Controls().tbRows->value(), 0);
  EXPECT_EQ(Probe(f).Controls().lRows->text(), "0");
  EXPECT_EQ(Probe(f).Controls().tbStep->value(), 8);
  EXPECT_EQ(Probe(f).Controls().lStep->text(), "2:00");
  EXPECT_EQ(Probe(f).Controls().tbWidth->value(), 16);
  EXPECT_EQ(Probe(f).Controls().lWidth->text(), "2048px");
  EXPECT_EQ(Probe(f).Controls().tbQuality->value(), 1);
  EXPECT_EQ(Probe(f).Controls().lQuality->text(), "10%");
  EXPECT_TRUE(Probe(f).Controls().chkTimestamp->isChecked());
  EXPECT_FALSE(Probe(f).Controls().chkInfoText->isChecked());
  EXPECT_TRUE(Probe(f).Controls().txtTitle->isEnabled());
  EXPECT_EQ(BaseOf(*Probe(f).Controls().txtTitle), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(Probe(f).Controls().txtTitle->text(), "My \"trip\"");
  EXPECT_FALSE(Probe(f).Controls().chkTop->isChecked());
  EXPECT_FALSE(Probe(f).TopMost1().OnTop());
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(Probe(f).Controls().cbFonts->isEnabled());
  EXPECT_EQ(Probe(f).Controls().cbFonts->currentText(), "Zed Mono (OpenType)");
  EXPECT_EQ(Probe(f).SelectedFontName(), "Zed Mono (OpenType)");
  EXPECT_TRUE(Probe(f).Controls().chkSync->isChecked());
  EXPECT_FALSE(Probe(f).AppExec1().Wait());
  EXPECT_EQ(Items(*Probe(f).Controls().lbFileTypes), (QStringList{".mkv", ".my ext", ""}));
}

TEST_F(FormTest, UnknownFontLeavesNoSelectionAndSavesAnEmptyFont) {
  InstallFakeTool(ToolPath());
  WriteFile(IniPath(), "[mtn]\nFont=Gone (TrueType)\n");
  TForm1& f = Form();
  EXPECT_EQ(Probe(f).Controls().cbFonts->currentIndex(), -1);
  EXPECT_EQ(Probe(f).SelectedFontName(), "");
  Probe(f).SaveSettings();
  EXPECT_NE(ReadFile(IniPath()).find("\nFont=\n"), std::string::npos);
}

TEST_F(FormTest, WithoutFontTableFontControlsStayOffAndTheStoredChoiceIsKept) {
  InstallFakeTool(ToolPath());
  fonts_ = FontTable{};
  WriteFile(IniPath(), "[mtn]\nUseFont=1\nFont=Tahoma (TrueType)\n");
  TForm1& f = Form();
  EXPECT_FALSE(Probe(f).FontKeyFound());
  EXPECT_FALSE(Probe(f).Controls().chkUseFont->isChecked());
  EXPECT_FALSE(Probe(f).Controls().chkUseFont->isEnabled());
  EXPECT_FALSE(Probe(f).Controls().cbFonts->isEnabled());
  EXPECT_EQ(Probe(f).Controls().cbFonts->count(), 0);
  Probe(f).SaveSettings();
  const std::string ini = ReadFile(IniPath());
  EXPECT_NE(ini.find("\nUseFont=1\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("\nFont=Tahoma (TrueType)\n"), std::string::npos) << ini;
}

TEST_F(FormTest, MissingToolOpensBrowseAtStart) {
  const std::string chosen = AppDir() + "elsewhere.exe";
  InstallFakeTool(chosen);
  dialogs_.Answers.push_back(chosen);
  TForm1& f = Form();
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_EQ(dialogs_.Requests[0].FileName, AppDir() + "mtn.exe");
  EXPECT_EQ(Probe(f).ExecutableText(), chosen);
}

// A stored tool path that no longer exists: the tool beside the program is taken without a
// dialog and stored at the close; with none there either, the dialog opens.
TEST_F(FormTest, StaleToolPathFallsBackToTheToolBesideTheProgram) {
  const std::string stale = AppDir() + "gone/mtn.exe";
  WriteFile(IniPath(), "[mtn]\nExecutable=" + stale + "\n");
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  EXPECT_TRUE(dialogs_.Requests.empty());
  EXPECT_EQ(Probe(f).ExecutableText(), ToolPath());
  f.close();
  EXPECT_NE(ReadFile(IniPath()).find("\nExecutable=" + ToolPath() + "\n"), std::string::npos);
  ForgetForm();

  std::filesystem::remove(ToolPath());
  WriteFile(IniPath(), "[mtn]\nExecutable=" + stale + "\n");
  TForm1& again = Form();
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_EQ(Probe(again).ExecutableText(), stale);
}

TEST_F(FormTest, BrowseCancelledAtStartKeepsTheMissingPath) {
  TForm1& f = Form();
  EXPECT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_EQ(Probe(f).ExecutableText(), AppDir() + "mtn.exe");
  EXPECT_TRUE(dialogs_.Messages.empty());
}

}  // namespace

// The "Settings" page makes its controls and reads the font table when it is first shown;
// until then the window starts, links the viewer and closes with the values it read.
TEST_F(FormTest, TheSettingsPageIsMadeWhenFirstShownAndTheValuesWaitForIt) {
  InstallFakeTool(ToolPath());
  const FontTable table = fonts_;
  fonts_ = FontTable{};
  WriteFile(IniPath(), "[mtn]\nColumns=5\nAlwaysOnTop=0\nSynchronous=1\nPlayerCommand=mpv %f\n");
  TForm1& f = Form();
  EXPECT_EQ(f.findChild<QSlider*>("tbColumns"), nullptr);
  EXPECT_EQ(f.PlayerCommandText(), "mpv %f");
  fonts_ = table;
  f.show();
  EXPECT_EQ(f.findChild<QSlider*>("tbColumns"), nullptr);
  f.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
  auto* columns = f.findChild<QSlider*>("tbColumns");
  ASSERT_NE(columns, nullptr);
  EXPECT_TRUE(columns->isVisible());
  EXPECT_EQ(columns->value(), 5);
  EXPECT_EQ(f.findChild<QLabel*>("lColumns")->text(), "5");
  EXPECT_FALSE(f.findChild<QCheckBox*>("chkTop")->isChecked());
  EXPECT_TRUE(f.findChild<QCheckBox*>("chkSync")->isChecked());
  // The font table read when the page came, not at start.
  EXPECT_EQ(f.findChild<QComboBox*>("cbFonts")->count(), static_cast<int>(table.Names.size()));
}

// Closing a window whose "Settings" page was never shown writes back what was read.
TEST_F(FormTest, AWindowClosedWithoutItsSettingsPageSavesTheValuesItRead) {
  InstallFakeTool(ToolPath());
  WriteFile(IniPath(), "[mtn]\nColumns=5\nTitle=Trip\nAddTitle=1\nFont=Tahoma (TrueType)\n");
  TForm1& f = Form();
  EXPECT_EQ(f.findChild<QSlider*>("tbColumns"), nullptr);
  f.close();
  const std::string ini = ReadFile(IniPath());
  for (const char* line :
       {"\nColumns=5\n", "\nTitle=Trip\n", "\nAddTitle=1\n", "\nFont=Tahoma (TrueType)\n"}) {
    EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
  }
}

}  // namespace quenvik::test
