// FormCreate: defaults, an odd settings file, the font table, the Browse dialog at start.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/top_most.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

QStringList Items(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

QColor BaseOf(const QLineEdit& edit) { return edit.palette().color(QPalette::Base); }

TEST_F(FormTest, StartsWithDefaultsWithoutSettingsFile) {
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  EXPECT_TRUE(dialogs_.Requests.empty());
  EXPECT_EQ(f.AppDir, AppDir());
  EXPECT_EQ(f.IniFile, AppDir() + "quenvik.ini");
  EXPECT_EQ(f.ExecutableText(), AppDir() + "mtn.exe");
  EXPECT_EQ(f.Controls().txtExecutable->text(), QString::fromStdString(AppDir() + "mtn.exe"));
  EXPECT_EQ(Items(*f.Controls().lbFileTypes), (QStringList{".avi", ".mpg", ".mpeg", ".wmv"}));

  const std::vector<std::tuple<QSlider*, int, QLabel*, QString>> expected = {
      {f.Controls().tbColumns, 3, f.Controls().lColumns, "3"},
      {f.Controls().tbRows, 4, f.Controls().lRows, "4"},
      {f.Controls().tbWidth, 8, f.Controls().lWidth, "1024px"},
      {f.Controls().tbStep, 8, f.Controls().lStep, "2:00"},
      {f.Controls().tbQuality, 8, f.Controls().lQuality, "80%"},
      {f.Controls().tbBlank, 8, f.Controls().lBlank, "80%"},
      {f.Controls().tbGap, 0, f.Controls().lGap, "0px"},
      {f.Controls().tbEdge, 12, f.Controls().lEdge, "12"},
      {f.Controls().tbBeginningOffset, 0, f.Controls().lBOffset, "0:00"},
      {f.Controls().tbEndingOffset, 0, f.Controls().lEOffset, "0:00"},
  };
  for (const auto& [slider, position, label, text] : expected) {
    SCOPED_TRACE(slider->objectName().toStdString());
    EXPECT_EQ(slider->value(), position);
    EXPECT_EQ(label->text(), text);
  }
  EXPECT_TRUE(f.Controls().chkTimestamp->isChecked());
  EXPECT_TRUE(f.Controls().chkInfoText->isChecked());
  EXPECT_FALSE(f.Controls().chkAddTitle->isChecked());
  EXPECT_TRUE(f.Controls().chkTop->isChecked());
  EXPECT_FALSE(f.Controls().chkUseFont->isChecked());
  EXPECT_FALSE(f.Controls().chkSync->isChecked());
  EXPECT_EQ(f.Controls().txtTitle->text(), "");
  EXPECT_FALSE(f.Controls().txtTitle->isEnabled());
  EXPECT_EQ(BaseOf(*f.Controls().txtTitle), QApplication::palette().color(QPalette::Button));
  EXPECT_FALSE(f.Controls().cbFonts->isEnabled());
  EXPECT_EQ(f.Controls().cbFonts->currentText(), "Tahoma (TrueType)");
  EXPECT_TRUE(f.AppExec1.Wait());
  EXPECT_TRUE(f.TopMost1->OnTop());
  EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(f.Controls().PageControl1->currentIndex(), 0);
  EXPECT_EQ(f.Controls().lvFiles->columnWidth(0), 0);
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
  const QStringList tabs = {"Files/Folders", "Settings", "Filetypes", "About"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Controls().PageControl1->tabText(i), tabs[i]);

  const std::vector<std::pair<const char*, QRect>> places = {
      {"PageControl1", {8, 8, 745, 281}},       {"lvFiles", {8, 28, 721, 185}},
      {"ProgressBar1", {56, 220, 537, 25}},     {"Button1", {600, 220, 129, 25}},
      {"tbColumns", {8, 32, 137, 33}},          {"tbEndingOffset", {584, 88, 137, 33}},
      {"lColumns", {96, 16, 39, 13}},           {"lEOffset", {672, 72, 39, 13}},
      {"txtTitle", {80, 136, 361, 21}},         {"cbFonts", {512, 136, 201, 21}},
      {"chkSync", {464, 224, 145, 17}},         {"chkTop", {616, 224, 97, 17}},
      {"txtExecutable", {16, 32, 585, 21}},     {"btnBrowseMTN", {608, 32, 113, 21}},
      {"lbFileTypes", {16, 88, 705, 121}},      {"txtExtension", {288, 216, 121, 21}},
      {"btnAddExtension", {416, 216, 113, 21}}, {"chkSkipExisting", {16, 224, 280, 17}},
  };
  for (const auto& [name, rect] : places) {
    auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->geometry(), rect) << name;
  }
  for (QSlider* s :
       {f.Controls().tbColumns, f.Controls().tbRows, f.Controls().tbStep, f.Controls().tbGap,
        f.Controls().tbBeginningOffset, f.Controls().tbWidth, f.Controls().tbQuality,
        f.Controls().tbBlank, f.Controls().tbEdge, f.Controls().tbEndingOffset}) {
    EXPECT_EQ(s->singleStep(), 1);
    EXPECT_EQ(s->pageStep(), 2);
    EXPECT_EQ(s->tickPosition(), QSlider::TicksBelow);
  }
  EXPECT_EQ(f.Controls().tbRows->tickInterval(), 2);
  EXPECT_EQ(f.Controls().tbBeginningOffset->tickInterval(), 15);
  EXPECT_EQ(f.Controls().lColumns->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // Drawn green, not merely given a green palette entry.
  const QImage drawn = f.Controls().lColumns->grab().toImage();
  int green = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QColor c = drawn.pixelColor(x, y);
      if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) ++green;
    }
  }
  EXPECT_GT(green, 0);
  EXPECT_TRUE(f.Controls().txtExecutable->isReadOnly());
  EXPECT_EQ(f.Controls().txtExecutable->palette().color(QPalette::Base), QColor(166, 202, 240));
  EXPECT_EQ(f.Controls().chkSync->cursor().shape(), Qt::WhatsThisCursor);
  EXPECT_EQ(f.Controls().chkSync->toolTip().count('\n'), 1);
  EXPECT_TRUE(f.Controls().Label9->text().contains("Quenvik"));
  EXPECT_EQ(f.Controls().Button1->text(), "Generate");
  // The Settings page's tab order, as numbered.
  QWidget* w = f.Controls().chkAddTitle;
  for (QWidget* next : std::initializer_list<QWidget*>{
           f.Controls().chkInfoText, f.Controls().chkTimestamp, f.Controls().tbBeginningOffset,
           f.Controls().tbBlank, f.Controls().tbColumns, f.Controls().tbEdge,
           f.Controls().tbEndingOffset, f.Controls().tbGap, f.Controls().tbQuality,
           f.Controls().tbRows, f.Controls().tbStep, f.Controls().tbWidth, f.Controls().txtTitle,
           f.Controls().chkTop, f.Controls().chkUseFont, f.Controls().cbFonts, f.Controls().chkSync,
           f.Controls().chkSkipExisting}) {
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
  EXPECT_EQ(f.Controls().tbColumns->value(), 10);
  EXPECT_EQ(f.Controls().lColumns->text(), "10");
  EXPECT_EQ(f.Controls().tbRows->value(), 0);
  EXPECT_EQ(f.Controls().lRows->text(), "0");
  EXPECT_EQ(f.Controls().tbStep->value(), 8);
  EXPECT_EQ(f.Controls().lStep->text(), "2:00");
  EXPECT_EQ(f.Controls().tbWidth->value(), 16);
  EXPECT_EQ(f.Controls().lWidth->text(), "2048px");
  EXPECT_EQ(f.Controls().tbQuality->value(), 1);
  EXPECT_EQ(f.Controls().lQuality->text(), "10%");
  EXPECT_TRUE(f.Controls().chkTimestamp->isChecked());
  EXPECT_FALSE(f.Controls().chkInfoText->isChecked());
  EXPECT_TRUE(f.Controls().txtTitle->isEnabled());
  EXPECT_EQ(BaseOf(*f.Controls().txtTitle), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(f.Controls().txtTitle->text(), "My \"trip\"");
  EXPECT_FALSE(f.Controls().chkTop->isChecked());
  EXPECT_FALSE(f.TopMost1->OnTop());
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(f.Controls().cbFonts->isEnabled());
  EXPECT_EQ(f.Controls().cbFonts->currentText(), "Zed Mono (OpenType)");
  EXPECT_EQ(f.SelectedFontName(), "Zed Mono (OpenType)");
  EXPECT_TRUE(f.Controls().chkSync->isChecked());
  EXPECT_FALSE(f.AppExec1.Wait());
  EXPECT_EQ(Items(*f.Controls().lbFileTypes), (QStringList{".mkv", ".my ext", ""}));
}

TEST_F(FormTest, UnknownFontLeavesNoSelectionAndSavesAnEmptyFont) {
  InstallFakeTool(ToolPath());
  WriteFile(IniPath(), "[mtn]\nFont=Gone (TrueType)\n");
  TForm1& f = Form();
  EXPECT_EQ(f.Controls().cbFonts->currentIndex(), -1);
  EXPECT_EQ(f.SelectedFontName(), "");
  f.SaveSettings();
  EXPECT_NE(ReadFile(IniPath()).find("\nFont=\n"), std::string::npos);
}

TEST_F(FormTest, WithoutFontTableFontControlsStayOffAndTheStoredChoiceIsKept) {
  InstallFakeTool(ToolPath());
  fonts_ = FontTable{};
  WriteFile(IniPath(), "[mtn]\nUseFont=1\nFont=Tahoma (TrueType)\n");
  TForm1& f = Form();
  EXPECT_FALSE(f.FontKeyFound);
  EXPECT_FALSE(f.Controls().chkUseFont->isChecked());
  EXPECT_FALSE(f.Controls().chkUseFont->isEnabled());
  EXPECT_FALSE(f.Controls().cbFonts->isEnabled());
  EXPECT_EQ(f.Controls().cbFonts->count(), 0);
  f.SaveSettings();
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
  EXPECT_EQ(f.ExecutableText(), chosen);
}

// A stored tool path that no longer exists: the tool beside the program is taken without a
// dialog and stored at the close; with none there either, the dialog opens.
TEST_F(FormTest, StaleToolPathFallsBackToTheToolBesideTheProgram) {
  const std::string stale = AppDir() + "gone/mtn.exe";
  WriteFile(IniPath(), "[mtn]\nExecutable=" + stale + "\n");
  InstallFakeTool(ToolPath());
  TForm1& f = Form();
  EXPECT_TRUE(dialogs_.Requests.empty());
  EXPECT_EQ(f.ExecutableText(), ToolPath());
  f.close();
  EXPECT_NE(ReadFile(IniPath()).find("\nExecutable=" + ToolPath() + "\n"), std::string::npos);
  ForgetForm();

  std::filesystem::remove(ToolPath());
  WriteFile(IniPath(), "[mtn]\nExecutable=" + stale + "\n");
  TForm1& again = Form();
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_EQ(again.ExecutableText(), stale);
}

TEST_F(FormTest, BrowseCancelledAtStartKeepsTheMissingPath) {
  TForm1& f = Form();
  EXPECT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_EQ(f.ExecutableText(), AppDir() + "mtn.exe");
  EXPECT_TRUE(dialogs_.Messages.empty());
}

}  // namespace
}  // namespace quenvik::test
