// TForm1's controls: kinds, captions, places, sizes, ranges and tab order.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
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
#include <initializer_list>
#include <limits>

#include "app/file_list_views.h"
#include "app/form_main.h"
#include "app/scheme_colours.h"
#include "app/slider_accessible.h"
#include "base/version.h"
#include "files/file_collection.h"
#include "files/file_list_model.h"

namespace quenvik {

namespace {

// Builds TForm1's fixed-size window: a four-page tab widget whose pages hold controls at fixed
// pixel places, made by small helpers that name, place and size them, with each caption tied to
// its control as buddy and accessible name and with an explicit tab order per page. BuildWindow
// creates the pages, runs the four page builders in turn, sets built_ and only then calls
// ApplyColourScheme, because that reads controls from every page: the ten value labels,
// txtExecutable, PageControl1, TabSheet2 and lvFiles. ApplyColourScheme gives the value labels
// their green and the executable field its sky blue, shaded for contrast when the scheme is dark.
const QColor kValueGreen(0, 128, 0);
// Background of the read-only executable field; in a dark scheme it is shaded against the field's
// text colour.
const QColor kSkyBlue(166, 202, 240);

QFont WindowFont() {
  QFont font(QStringLiteral("Tahoma"));
  // Where Tahoma is missing, a condensed face keeps the captions within the fixed places
  // made for Tahoma's narrow letters.
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
  // Pixel size rather than point size, so the captions keep their width at any screen resolution.
  font.setPixelSize(11);
  return font;
}

// Sets the object name and an absolute geometry inside the parent, then hands the same pointer
// back with its own type, so each control is made, placed and stored in one expression; no layout
// ever moves it.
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
  // The label is never narrower than asked nor than its text, and stays 13 high: "Columns" asked
  // at 40 but measuring 45 ends 45 wide, so a longer translation widens instead of being cut.
  label->resize(std::max(width, label->width()), 13);
  return label;
}

// The colour is set by ApplyColourScheme.
QLabel* ValueLabel(QWidget* page, const char* name, const QString& text, int left, int top) {
  // Fixed 39 by 13: the right edge is left + 39, e.g. lColumns at 96 ends at 135, inside the
  // slider below it that runs from 8 to 145.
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

// A combo box whose pop-up is a plain list of maxVisibleItems rows below the box, as the
// window's description asks, instead of the style's menu that may fill the screen.
class ListPopupStyle final : public QProxyStyle {
 public:
  // Returning 0 for SH_ComboBox_Popup turns off the style's menu-like pop-up, so the combo box
  // falls back to a list view that honours maxVisibleItems.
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
    // The style's width is kept; only the height is forced.
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

// Every slider is 137 by 33 with ticks below; the arrow keys move it by 1 and Page Up, Page Down
// or a click on the groove by 2.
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
  // Check boxes are 17 high, 4 more than a caption label, so a box at top 138 lines up with a
  // field at 136 that is 21 high.
  return Place(new QCheckBox(text, page), name, left, top, width, 17);
}

// Links each widget to the one after it; the first gets no predecessor, and a list of one or none
// sets nothing.
void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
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
  // The tab widget at 8,8 measuring 745 by 281 leaves about 8 pixels on every side of this 760 by
  // 297 window.
  setFixedSize(760, 297);
  setFont(WindowFont());
  // With autofill the window is painted in the button-face colour, the role ValueLabel steers its
  // labels away from.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  PageControl1 = Place(new QTabWidget(this), "PageControl1", 8, 8, 745, 281);
  PageControl1->setTabPosition(QTabWidget::North);
  PageControl1->setDocumentMode(false);
  // Created without a parent; addTab gives each page to the tab widget.
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  TabSheet3 = new QWidget;
  TabSheet4 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
  TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
  // Page order matters: index 2 is "Filetypes", the page ShowExecutablePage turns to.
  PageControl1->addTab(TabSheet1, tr("Files/Folders"));
  PageControl1->addTab(TabSheet2, tr("Settings"));
  PageControl1->addTab(TabSheet3, tr("Filetypes"));
  PageControl1->addTab(TabSheet4, tr("About"));

  BuildFilesPage();
  BuildSettingsPage();
  BuildFiletypesPage();
  BuildAboutPage();
  // Set only once every page exists, just before the first colour pass that needs them all.
  built_ = true;
  ApplyColourScheme();
}

void TForm1::ApplyColourScheme() {
  // The application's palette for each widget is already the new one while a change of
  // scheme is still reaching the widgets one by one.
  const QPalette page = QApplication::palette(TabSheet2);
  // Light schemes keep both colours as they are; only dark ones are measured and shaded.
  const bool dark = IsDarkScheme(page);
  // The labels stand on the tab page as the style paints it (Fusion draws it lighter than
  // the window's colours): read what it paints and stand clear of its darkest and
  // lightest pixels. Text is drawn smoothed, so the target is a little above 4.5:1.
  QColor green = kValueGreen;
  if (dark) {
    // The range is read from what the tab widget actually paints, not from the palette, so the
    // green clears both ends of the page's real colours.
    const auto [darkest, lightest] = PaintedRange(*PageControl1);
    green = ShadeForContrast(kValueGreen, {darkest, lightest}, kDrawnTextContrast);
  }
  // Palettes of one role each: every other role follows the window, so nothing of an
  // earlier scheme stays behind in them.
  QPalette labelPalette;
  labelPalette.setColor(QPalette::WindowText, green);
  for (QLabel* label :
       {lColumns, lRows, lStep, lGap, lBOffset, lWidth, lQuality, lBlank, lEdge, lEOffset}) {
    label->setPalette(labelPalette);
  }
  // Read from the application palette for this field, for the same reason as the page palette
  // above.
  const QPalette field = QApplication::palette(txtExecutable);
  QPalette fieldPalette;
  fieldPalette.setBrush(
      QPalette::Base,
      dark ? ShadeForContrast(kSkyBlue, {field.color(QPalette::Text)}, kDrawnTextContrast)
           : kSkyBlue);
  txtExecutable->setPalette(fieldPalette);
  KeepSelectionToFocus(*lvFiles);
}

void TForm1::BuildFilesPage() {
  QWidget* page = TabSheet1;
  Label1 = CaptionLabel(page, "Label1", tr("File/Folder list (Drop movie files/folders in here.)"),
                        8, 8, 230);
  lvFiles = Place(new QTableView(page), "lvFiles", 8, 28, 721, 185);
  // The model belongs to the window, not to the view or the page.
  FileList = new FileListModel(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  ConfigureFileList(*lvFiles, *FileList);
  Label22 = CaptionLabel(page, "Label22", tr("Progress"), 8, 226, 42);
  ProgressBar1 = Place(new QProgressBar(page), "ProgressBar1", 56, 220, 537, 25);
  // A placeholder range; each run sets its own range with SetProgressRange.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  // Its caption switches between "Generate" and "Stop" with UpdateGenerateButton.
  Button1 = Place(new QPushButton(tr("Generate"), page), "Button1", 600, 220, 129, 25);
  Caption(Label1, lvFiles);
  Caption(Label22, ProgressBar1);
  ChainTabOrder({lvFiles, ProgressBar1, Button1});
  // Listed in the chain but taking no focus, so Tab goes from the list straight to the button.
  ProgressBar1->setFocusPolicy(Qt::NoFocus);
}

void TForm1::BuildSettingsPage() {
  QWidget* page = TabSheet2;
  // Two rows of five sliders, 144 pixels apart, at tops 32 and 88; each caption sits 8 to the
  // right of its slider's left edge and 16 above it.
  tbColumns = Slider(page, "tbColumns", 8, 32, 1, 10, 1);
  // Rows may be 0, unlike columns, and tick every 2 over 0 to 20.
  tbRows = Slider(page, "tbRows", 152, 32, 0, 20, 2);
  tbStep = Slider(page, "tbStep", 296, 32, 1, 20, 1);
  tbGap = Slider(page, "tbGap", 440, 32, 0, 10, 1);
  // Both offsets run from 0 to 60 with a tick every 15.
  tbBeginningOffset = Slider(page, "tbBeginningOffset", 584, 32, 0, 60, 15);
  tbWidth = Slider(page, "tbWidth", 8, 88, 1, 16, 1);
  tbQuality = Slider(page, "tbQuality", 152, 88, 1, 10, 1);
  tbBlank = Slider(page, "tbBlank", 296, 88, 1, 10, 1);
  tbEdge = Slider(page, "tbEdge", 440, 88, 0, 12, 1);
  tbEndingOffset = Slider(page, "tbEndingOffset", 584, 88, 0, 60, 15);

  Label2 = CaptionLabel(page, "Label2", tr("Columns"), 16, 16, 40);
  Label4 = CaptionLabel(page, "Label4", tr("Rows"), 160, 16, 26);
  Label8 = CaptionLabel(page, "Label8", tr("Time Step"), 304, 16, 47);
  Label14 = CaptionLabel(page, "Label14", tr("Gap"), 448, 16, 19);
  Label18 = CaptionLabel(page, "Label18", tr("Beginning offset"), 592, 16, 78);
  Label6 = CaptionLabel(page, "Label6", tr("Output width"), 16, 72, 63);
  Label10 = CaptionLabel(page, "Label10", tr("Output quality"), 160, 72, 69);
  Label12 = CaptionLabel(page, "Label12", tr("%Blank skip"), 304, 72, 57);
  Label16 = CaptionLabel(page, "Label16", tr("Edge detection"), 448, 72, 72);
  Label20 = CaptionLabel(page, "Label20", tr("Ending offset"), 592, 72, 64);

  // The initial texts carry each label's unit: Gap and Output width show px, Output quality and
  // Blank skip show %.
  lColumns = ValueLabel(page, "lColumns", QStringLiteral("0"), 96, 16);
  lRows = ValueLabel(page, "lRows", QStringLiteral("0"), 240, 16);
  lStep = ValueLabel(page, "lStep", QStringLiteral("0"), 384, 16);
  lGap = ValueLabel(page, "lGap", QStringLiteral("0px"), 528, 16);
  lBOffset = ValueLabel(page, "lBOffset", QStringLiteral("0"), 672, 16);
  lWidth = ValueLabel(page, "lWidth", QStringLiteral("0px"), 96, 72);
  lQuality = ValueLabel(page, "lQuality", QStringLiteral("0%"), 240, 72);
  lBlank = ValueLabel(page, "lBlank", QStringLiteral("0%"), 384, 72);
  lEdge = ValueLabel(page, "lEdge", QStringLiteral("0"), 528, 72);
  lEOffset = ValueLabel(page, "lEOffset", QStringLiteral("0"), 672, 72);

  chkAddTitle = CheckBox(page, "chkAddTitle", tr("Add Title"), 16, 138, 65);
  txtTitle = Place(new QLineEdit(page), "txtTitle", 80, 136, 361, 21);
  // Lifts QLineEdit's default limit of 32767 characters, so a long title is never cut while typed.
  txtTitle->setMaxLength(std::numeric_limits<int>::max());
  txtTitle->setAutoFillBackground(true);
  chkTimestamp = CheckBox(page, "chkTimestamp", tr("Timestamp"), 16, 170, 81);
  chkInfoText = CheckBox(page, "chkInfoText", tr("Info Text"), 104, 170, 73);
  chkUseFont = CheckBox(page, "chkUseFont", tr("Font"), 464, 138, 49);
  cbFonts = Place(new QComboBox(page), "cbFonts", 512, 136, 201, 21);
  cbFonts->setEditable(false);
  cbFonts->setMaxVisibleItems(8);
  cbFonts->setInsertPolicy(QComboBox::NoInsert);
  // A widget does not own a style set on it; parenting the style to the combo box deletes it along
  // with the box.
  auto* popupStyle = new ListPopupStyle;
  popupStyle->setParent(cbFonts);
  cbFonts->setStyle(popupStyle);
  // Rows 13 high, as the caption labels, so eight visible rows make a list about 104 pixels high.
  cbFonts->setItemDelegate(new FixedRowDelegate(13, cbFonts));
  chkSync = CheckBox(page, "chkSync", tr("Synchronous Process"), 464, 224, 145);
  // The what's-this pointer hints that hovering shows the tooltip below.
  chkSync->setCursor(Qt::WhatsThisCursor);
  chkSync->setToolTip(
      tr("If checked, all movie thumbnailing processes run synchronously, however "
         "it might consume a lot of CPU and memory.\nWhile unchecked (default), "
         "the thumbnailing process run one at a time, slower but less resource "
         "consumption."));
  // Left of "Synchronous Process" on its line: the two say how Generate runs.
  chkSkipExisting = CheckBox(page, "chkSkipExisting", tr("Skip existing sheets"), 16, 224, 280);
  chkSkipExisting->setToolTip(
      tr("If checked, a movie whose sheet is not older than the movie and was made with "
         "these settings is passed over: no tool is started for it."));
  chkTop = CheckBox(page, "chkTop", tr("Always on top"), 616, 224, 97);
  // On top is checked by default.
  chkTop->setChecked(true);

  // Before anything asks for the sliders' accessible interfaces, which Qt then keeps.
  const std::pair<QSlider*, QLabel*> values[] = {{tbColumns, lColumns},
                                                 {tbRows, lRows},
                                                 {tbStep, lStep},
                                                 {tbGap, lGap},
                                                 {tbBeginningOffset, lBOffset},
                                                 {tbWidth, lWidth},
                                                 {tbQuality, lQuality},
                                                 {tbBlank, lBlank},
                                                 {tbEdge, lEdge},
                                                 {tbEndingOffset, lEOffset}};
  for (const auto& [slider, label] : values) SetAccessibleValueLabel(slider, label);
  const std::pair<QLabel*, QSlider*> captions[] = {{Label2, tbColumns},
                                                   {Label4, tbRows},
                                                   {Label8, tbStep},
                                                   {Label14, tbGap},
                                                   {Label18, tbBeginningOffset},
                                                   {Label6, tbWidth},
                                                   {Label10, tbQuality},
                                                   {Label12, tbBlank},
                                                   {Label16, tbEdge},
                                                   {Label20, tbEndingOffset}};
  for (const auto& [label, slider] : captions) Caption(label, slider);
  for (QCheckBox* box :
       {chkAddTitle, chkTimestamp, chkInfoText, chkUseFont, chkSkipExisting, chkSync, chkTop}) {
    // Check boxes carry their own text, so that text is their accessible name.
    box->setAccessibleName(box->text());
  }
  txtTitle->setAccessibleName(tr("Title"));
  // The font list has no caption label of its own; it takes the "Font" check box's text.
  cbFonts->setAccessibleName(chkUseFont->text());

  // Not in screen order: the sliders follow alphabetically by name, as do the first three check
  // boxes, and the two run switches come last.
  ChainTabOrder({chkAddTitle, chkInfoText, chkTimestamp, tbBeginningOffset, tbBlank, tbColumns,
                 tbEdge, tbEndingOffset, tbGap, tbQuality, tbRows, tbStep, tbWidth, txtTitle,
                 chkTop, chkUseFont, cbFonts, chkSync, chkSkipExisting});
}

void TForm1::BuildFiletypesPage() {
  QWidget* page = TabSheet3;
  Label3 = CaptionLabel(page, "Label3", tr("Executable File (mtn.exe)"), 16, 16, 123);
  txtExecutable = Place(new QLineEdit(page), "txtExecutable", 16, 32, 585, 21);
  // Read-only, yet still reachable by Tab and able to have its text selected and copied.
  txtExecutable->setReadOnly(true);  // sky blue, by ApplyColourScheme
  btnBrowseMTN = Place(new QPushButton(tr("Browse"), page), "btnBrowseMTN", 608, 32, 113, 21);
  Label5 = CaptionLabel(page, "Label5",
                        tr("Openable file type (depending on codec installed in your system)"), 16,
                        72, 310);
  lbFileTypes = Place(new QListWidget(page), "lbFileTypes", 16, 88, 705, 121);
  ConfigureFileTypesList(*lbFileTypes);
  // The extensions listed at start, each with its leading dot.
  lbFileTypes->addItems({QStringLiteral(".avi"), QStringLiteral(".mpg"), QStringLiteral(".mpeg"),
                         QStringLiteral(".wmv")});
  Label7 = CaptionLabel(page, "Label7", tr("Add this file type"), 192, 220, 81);
  txtExtension = Place(new QLineEdit(page), "txtExtension", 288, 216, 121, 21);
  btnAddExtension = Place(new QPushButton(tr("Add"), page), "btnAddExtension", 416, 216, 113, 21);
  Caption(Label3, txtExecutable);
  Caption(Label5, lbFileTypes);
  Caption(Label7, txtExtension);
  ChainTabOrder({txtExecutable, btnBrowseMTN, lbFileTypes, txtExtension, btnAddExtension});
}

void TForm1::BuildAboutPage() {
  QWidget* page = TabSheet4;
  // The four empty lines push the name down from the top, as the label is aligned to the top.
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
  Label9 = new QLabel(lines.join(QLatin1Char('\n')), page);
  Label9->setObjectName(QStringLiteral("Label9"));
  Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Fills the whole page, whatever size the tab widget gives it.
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Label9);
}

}  // namespace quenvik
