// TForm1's controls: kinds, captions, places, sizes, ranges and tab order.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "app/list_views/file_list_views.h"
#include "app/widgets/scheme_colours.h"
#include "app/widgets/slider_accessible.h"
#include "app/widgets/value_labels.h"
#include "app/window/form_main.h"
#include "app/window/slider_rows.h"
#include "base/version.h"
#include "files/file_list_model.h"

namespace quenvik {

namespace {

const QColor kValueGreen(0, 128, 0);
const QColor kSkyBlue(166, 202, 240);

QFont WindowFont() {
  QFont font(QStringLiteral("Tahoma"));
  // Where Tahoma is missing, a condensed face keeps the captions within the fixed places
  // made for Tahoma's narrow letters.
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
  font.setPixelSize(11);
  return font;
}

template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// A caption label: 13 high, as wide as its text.
QLabel* CaptionLabel(QWidget* page, const char* name, const QString& text, int left, int top,
                     int width) {
  auto* label = Place(new QLabel(text, page), name, left, top, width, 13);
  label->adjustSize();
  label->resize(std::max(width, label->width()), 13);
  return label;
}

// The colour is set by ApplyColourScheme.
QLabel* ValueLabel(QWidget* page, const char* name, const QString& text, int left, int top) {
  auto* label = Place(new QLabel(text, page), name, left, top, 39, 13);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Otherwise the label takes the window's button-face background role and draws its
  // text in the button-text colour.
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

// The caption names its control for screen readers, and Alt+its mnemonic would focus it.
void Caption(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  control->setAccessibleName(label->text());
}

// A combo box whose pop-up is a plain list of maxVisibleItems rows below the box, so the
// font list stays a short drop-down instead of the style's menu that may fill the screen.
class ListPopupStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Rows of a fixed height.
class FixedRowDelegate final : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

QSlider* Slider(QWidget* page, const char* name, int left, int top, int min, int max,
                int tickEvery) {
  auto* slider = Place(new QSlider(Qt::Horizontal, page), name, left, top, 137, 33);
  slider->setRange(min, max);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(tickEvery);
  slider->setSingleStep(1);
  slider->setPageStep(2);
  return slider;
}

QCheckBox* CheckBox(QWidget* page, const char* name, const QString& text, int left, int top,
                    int width) {
  return Place(new QCheckBox(text, page), name, left, top, width, 17);
}

void ChainTabOrder(const std::vector<QWidget*>& widgets) {
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace

void TForm1::BuildWindow() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quenvik"));
  // A dialog frame: fixed size, close button, no minimise or maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(760, 297);
  setFont(WindowFont());
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  ui_.PageControl1 = Place(new QTabWidget(this), "PageControl1", 8, 8, 745, 281);
  ui_.PageControl1->setTabPosition(QTabWidget::North);
  ui_.PageControl1->setDocumentMode(false);
  ui_.TabSheet1 = new QWidget;
  ui_.TabSheet2 = new QWidget;
  ui_.TabSheet3 = new QWidget;
  ui_.TabSheet4 = new QWidget;
  ui_.TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  ui_.TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  ui_.TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
  ui_.TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
  ui_.PageControl1->addTab(ui_.TabSheet1, tr("Files/Folders"));
  ui_.PageControl1->addTab(ui_.TabSheet2, tr("Settings"));
  ui_.PageControl1->addTab(ui_.TabSheet3, tr("Filetypes"));
  ui_.PageControl1->addTab(ui_.TabSheet4, tr("About"));

  BuildFilesPage();
  BuildSettingsPage();
  BuildFiletypesPage();
  BuildAboutPage();
  built_ = true;
  ApplyColourScheme();
}

void TForm1::ApplyColourScheme() {
  // The application's palette for each widget is already the new one while a change of
  // scheme is still reaching the widgets one by one.
  const QPalette page = QApplication::palette(ui_.TabSheet2);
  const bool dark = IsDarkScheme(page);
  // The labels stand on the tab page as the style paints it (Fusion draws it lighter than
  // the window's colours): read what it paints and stand clear of its darkest and
  // lightest pixels. Text is drawn smoothed, so the target is a little above 4.5:1.
  QColor green = kValueGreen;
  if (dark) {
    const auto [darkest, lightest] = PaintedRange(*ui_.PageControl1);
    green = ShadeForContrast(kValueGreen, {darkest, lightest}, kDrawnTextContrast);
  }
  // Palettes of one role each: every other role follows the window, so nothing of an
  // earlier scheme stays behind in them.
  QPalette labelPalette;
  labelPalette.setColor(QPalette::WindowText, green);
  for (const SliderRow& row : kSliderRows) (ui_.*row.valueLabel.member)->setPalette(labelPalette);
  const QPalette field = QApplication::palette(ui_.txtExecutable);
  QPalette fieldPalette;
  fieldPalette.setBrush(
      QPalette::Base,
      dark ? ShadeForContrast(kSkyBlue, {field.color(QPalette::Text)}, kDrawnTextContrast)
           : kSkyBlue);
  ui_.txtExecutable->setPalette(fieldPalette);
  KeepSelectionToFocus(*ui_.lvFiles);
}

void TForm1::BuildFilesPage() {
  QWidget* page = ui_.TabSheet1;
  ui_.Label1 = CaptionLabel(page, "Label1",
                            tr("File/Folder list (Drop movie files/folders in here.)"), 8, 8, 230);
  ui_.lvFiles = Place(new QTableView(page), "lvFiles", 8, 28, 721, 185);
  FileList = new FileListModel(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  ConfigureFileList(*ui_.lvFiles, *FileList);
  ui_.Label22 = CaptionLabel(page, "Label22", tr("Progress"), 8, 226, 42);
  ui_.ProgressBar1 = Place(new QProgressBar(page), "ProgressBar1", 56, 220, 537, 25);
  ui_.ProgressBar1->setRange(0, 100);
  ui_.ProgressBar1->setValue(0);
  ui_.ProgressBar1->setTextVisible(false);
  ui_.Button1 = Place(new QPushButton(tr("Generate"), page), "Button1", 600, 220, 129, 25);
  Caption(ui_.Label1, ui_.lvFiles);
  Caption(ui_.Label22, ui_.ProgressBar1);
  ChainTabOrder({ui_.lvFiles, ui_.ProgressBar1, ui_.Button1});
  ui_.ProgressBar1->setFocusPolicy(Qt::NoFocus);
}

void TForm1::BuildSettingsPage() {
  QWidget* page = ui_.TabSheet2;
  // In the page's reading order, each kind of control after the other: the sliders, their
  // captions, their value labels.
  std::vector<const SliderRow*> byPlace;
  for (const SliderRow& row : kSliderRows) byPlace.push_back(&row);
  std::stable_sort(byPlace.begin(), byPlace.end(), [](const SliderRow* a, const SliderRow* b) {
    return std::pair(a->place.top, a->place.left) < std::pair(b->place.top, b->place.left);
  });
  for (const SliderRow* row : byPlace) {
    const SliderRange range = SettingOf(*row).range;
    ui_.*row->slider.member = Slider(page, row->slider.name, row->place.left, row->place.top,
                                     range.min, range.max, row->place.tickEvery);
  }
  for (const SliderRow* row : byPlace) {
    ui_.*row->captionLabel.member =
        CaptionLabel(page, row->captionLabel.name, tr(row->caption), row->place.left + 8,
                     row->place.top - 16, row->place.captionWidth);
  }
  for (const SliderRow* row : byPlace) {
    ui_.*row->valueLabel.member = ValueLabel(
        page, row->valueLabel.name, QString::fromLatin1(UnsetValueText(SettingOf(*row).label)),
        row->place.left + 88, row->place.top - 16);
  }

  ui_.chkAddTitle = CheckBox(page, "chkAddTitle", tr("Add Title"), 16, 138, 65);
  ui_.txtTitle = Place(new QLineEdit(page), "txtTitle", 80, 136, 361, 21);
  ui_.txtTitle->setMaxLength(std::numeric_limits<int>::max());
  ui_.txtTitle->setAutoFillBackground(true);
  ui_.chkTimestamp = CheckBox(page, "chkTimestamp", tr("Timestamp"), 16, 170, 81);
  ui_.chkInfoText = CheckBox(page, "chkInfoText", tr("Info Text"), 104, 170, 73);
  ui_.Label23 = CaptionLabel(page, "Label23", tr("Player command"), 192, 172, 129);
  ui_.txtPlayer = Place(new QLineEdit(page), "txtPlayer", 328, 168, 385, 21);
  ui_.txtPlayer->setToolTip(
      tr("The program that plays a movie from a shot of its sheet: %t stands for the time in "
         "seconds, %f for the movie, e.g. mpv --start=%t %f. Empty: the desktop's default "
         "application for the movie."));
  ui_.chkUseFont = CheckBox(page, "chkUseFont", tr("Font"), 456, 138, 56);
  ui_.cbFonts = Place(new QComboBox(page), "cbFonts", 512, 136, 201, 21);
  ui_.cbFonts->setEditable(false);
  ui_.cbFonts->setMaxVisibleItems(8);
  ui_.cbFonts->setInsertPolicy(QComboBox::NoInsert);
  auto* popupStyle = new ListPopupStyle;
  popupStyle->setParent(ui_.cbFonts);
  ui_.cbFonts->setStyle(popupStyle);
  ui_.cbFonts->setItemDelegate(new FixedRowDelegate(13, ui_.cbFonts));
  ui_.chkSync = CheckBox(page, "chkSync", tr("Synchronous Process"), 464, 224, 145);
  ui_.chkSync->setCursor(Qt::WhatsThisCursor);
  ui_.chkSync->setToolTip(
      tr("If checked, all movie thumbnailing processes run synchronously, however "
         "it might consume a lot of CPU and memory.\nWhile unchecked (default), "
         "the thumbnailing process run one at a time, slower but less resource "
         "consumption."));
  // Left of "Synchronous Process" on its line: the two say how Generate runs.
  ui_.chkSkipExisting = CheckBox(page, "chkSkipExisting", tr("Skip existing sheets"), 16, 224, 280);
  ui_.chkSkipExisting->setToolTip(
      tr("If checked, a movie whose sheet is not older than the movie and was made with "
         "these settings is passed over: no tool is started for it."));
  ui_.chkTop = CheckBox(page, "chkTop", tr("Always on top"), 616, 224, 97);
  ui_.chkTop->setChecked(true);

  // Before anything asks for the sliders' accessible interfaces, which Qt then keeps.
  for (const SliderRow& row : kSliderRows) {
    SetAccessibleValueLabel(ui_.*row.slider.member, ui_.*row.valueLabel.member);
  }
  for (const SliderRow& row : kSliderRows) {
    Caption(ui_.*row.captionLabel.member, ui_.*row.slider.member);
  }
  for (QCheckBox* box : {ui_.chkAddTitle, ui_.chkTimestamp, ui_.chkInfoText, ui_.chkUseFont,
                         ui_.chkSkipExisting, ui_.chkSync, ui_.chkTop}) {
    box->setAccessibleName(box->text());
  }
  ui_.txtTitle->setAccessibleName(tr("Title"));
  Caption(ui_.Label23, ui_.txtPlayer);
  ui_.cbFonts->setAccessibleName(ui_.chkUseFont->text());

  std::vector<const SliderRow*> byTab = byPlace;
  std::sort(byTab.begin(), byTab.end(), [](const SliderRow* a, const SliderRow* b) {
    return std::strcmp(a->slider.name, b->slider.name) < 0;
  });
  std::vector<QWidget*> chain = {ui_.chkAddTitle, ui_.chkInfoText, ui_.chkTimestamp};
  for (const SliderRow* row : byTab) chain.push_back(ui_.*row->slider.member);
  chain.insert(chain.end(), {ui_.txtTitle, ui_.chkTop, ui_.chkUseFont, ui_.cbFonts, ui_.chkSync,
                             ui_.chkSkipExisting, ui_.txtPlayer});
  ChainTabOrder(chain);
}

void TForm1::BuildFiletypesPage() {
  QWidget* page = ui_.TabSheet3;
  ui_.Label3 = CaptionLabel(page, "Label3", tr("Executable File (mtn.exe)"), 16, 16, 123);
  ui_.txtExecutable = Place(new QLineEdit(page), "txtExecutable", 16, 32, 585, 21);
  ui_.txtExecutable->setReadOnly(true);  // sky blue, by ApplyColourScheme
  ui_.btnBrowseMTN = Place(new QPushButton(tr("Browse"), page), "btnBrowseMTN", 608, 32, 113, 21);
  ui_.Label5 = CaptionLabel(page, "Label5",
                            tr("Openable file type (depending on codec installed in your system)"),
                            16, 72, 310);
  ui_.lbFileTypes = Place(new QListWidget(page), "lbFileTypes", 16, 88, 705, 121);
  ConfigureFileTypesList(*ui_.lbFileTypes);
  ui_.lbFileTypes->addItems({QStringLiteral(".avi"), QStringLiteral(".mpg"),
                             QStringLiteral(".mpeg"), QStringLiteral(".wmv")});
  ui_.Label7 = CaptionLabel(page, "Label7", tr("Add this file type"), 192, 220, 81);
  ui_.txtExtension = Place(new QLineEdit(page), "txtExtension", 288, 216, 121, 21);
  ui_.btnAddExtension =
      Place(new QPushButton(tr("Add"), page), "btnAddExtension", 416, 216, 113, 21);
  Caption(ui_.Label3, ui_.txtExecutable);
  Caption(ui_.Label5, ui_.lbFileTypes);
  Caption(ui_.Label7, ui_.txtExtension);
  ChainTabOrder({ui_.txtExecutable, ui_.btnBrowseMTN, ui_.lbFileTypes, ui_.txtExtension,
                 ui_.btnAddExtension});
}

void TForm1::BuildAboutPage() {
  QWidget* page = ui_.TabSheet4;
  const QStringList lines = {
      QString(),
      QString(),
      QString(),
      QString(),
      QStringLiteral("Quenvik"),
      QString(),
      tr("Version %1").arg(QStringLiteral(QUENVIK_VERSION)),
      QString(),
      tr("Thumbnail sheets of your movies, drawn by the Quenvik sheet tool"),
      tr("(mtn.exe, built beside this program)."),
      QString(),
      tr("Made with Qt, FFmpeg, libjpeg-turbo, FreeType and fontconfig."),
      tr("Thanks to everyone who builds and maintains them."),
  };
  ui_.Label9 = new QLabel(lines.join(QLatin1Char('\n')), page);
  ui_.Label9->setObjectName(QStringLiteral("Label9"));
  ui_.Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Fills the whole page, whatever size the tab widget gives it.
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ui_.Label9);
}

}  // namespace quenvik
