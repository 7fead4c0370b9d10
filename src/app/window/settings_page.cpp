/*
 * Builds the "Settings" tab lazily. The constructor only adds the empty page as a tab. Build runs
 * on the first showEvent, or when a getter first needs the controls. It makes the sliders, check
 * boxes, fields and font list, loads the font table and pushes the values kept from Apply into the
 * controls. It connects the handlers only after that, so loading does not fire the window's Links
 * callbacks. Before Build, Apply stores values in given_ and the const getters answer from it.
 * Collect writes the controls back into Settings, and keeps the stored font choice when no font
 * table was found.
 */
#include "app/window/settings_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "app/widgets/slider_accessible.h"
#include "app/widgets/value_labels.h"
#include "app/window/page_parts.h"
#include "app/window/slider_rows.h"
#include "files/display_text.h"
#include "settings/font_table.h"

namespace quenvik {

namespace {

// A combo box whose pop-up is a plain list of maxVisibleItems rows below the box, so the
// font list stays a short drop-down instead of the style's menu that may fill the screen.
class ListPopupStyle final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // A zero answer to this hint replaces the style's menu-like pop-up. Every other hint is
    // answered by the wrapped style.
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Rows of a fixed height.
class FixedRowDelegate final : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Only the height is fixed; the width still comes from the base delegate's measure of the
    // item.
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

// Every slider is 137 by 33 with ticks below. Arrow keys move it by 1 and Page Up/Down by 2,
// whatever its range.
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

// row must point into kSliderRows. Its distance from the first element is also its index in
// sliders_, which BuildSliders sizes to match.
std::size_t RowIndex(const SliderRow* row) {
  return static_cast<std::size_t>(row - std::begin(kSliderRows));
}

}  // namespace

SettingsPage::SettingsPage(QTabWidget& tabs, std::function<FontTable()> loadFonts)
    : loadFonts_(std::move(loadFonts)) {
  setObjectName(QStringLiteral("TabSheet2"));
  tabs.addTab(this, tr("Settings"));
}

void SettingsPage::showEvent(QShowEvent* event) {
  // The controls must exist before the base class shows the page. Build returns at once after its
  // first run.
  Build();
  QWidget::showEvent(event);
}

void SettingsPage::Build() {
  if (built_) return;
  // built_ is set before building, so a nested call into Build returns at once. It also lets
  // ShowTitleField, which checks built_, do its work from ShowState below.
  built_ = true;
  BuildControls();
  // loadFonts_ runs only here, once. It comes before ApplyToControls, which matches the stored
  // font against the filled list and fontKeyFound_.
  ShowFontTable(loadFonts_());
  // The values given so far, set while no handler listens: the window has them already.
  ApplyToControls(given_);
  // Needed because ApplyToControls ran with no handlers connected, so the value labels and the
  // title field's state were never updated.
  ShowState();
  // The palette and the watcher may have been set before any value label existed; both are applied
  // now.
  if (valueLabelPalette_) SetValueLabelPalette(*valueLabelPalette_);
  if (colourWatcher_ != nullptr) WatchColours(colourWatcher_);
  // Connected last, so the setValue and setChecked calls above call no Links function.
  ConnectHandlers();
  // Controls made on a page already shown are not shown with it.
  if (isVisible()) {
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->show();
  }
}

void SettingsPage::BuildControls() {
  BuildSliders();

  addTitleCheck_ = CheckBox(this, "chkAddTitle", tr("Add Title"), 16, 138, 65);
  titleField_ = Place(new QLineEdit(this), "txtTitle", 80, 136, 361, 21);
  // Lifts QLineEdit's default length limit, so a long title read from the file is not cut.
  titleField_->setMaxLength(std::numeric_limits<int>::max());
  titleField_->setAutoFillBackground(true);
  timestampCheck_ = CheckBox(this, "chkTimestamp", tr("Timestamp"), 16, 170, 81);
  infoTextCheck_ = CheckBox(this, "chkInfoText", tr("Info Text"), 104, 170, 73);
  playerCaption_ = CaptionLabel(this, "Label23", tr("Player command"), 192, 172, 129);
  playerField_ = Place(new QLineEdit(this), "txtPlayer", 328, 168, 385, 21);
  playerField_->setToolTip(
      tr("The program that plays a movie from a shot of its sheet: %t stands for the time in "
         "seconds, %f for the movie, e.g. mpv --start=%t %f. Empty: the desktop's default "
         "application for the movie."));
  useFontCheck_ = CheckBox(this, "chkUseFont", tr("Font"), 456, 138, 56);
  fontList_ = Place(new QComboBox(this), "cbFonts", 512, 136, 201, 21);
  fontList_->setEditable(false);
  fontList_->setMaxVisibleItems(8);
  fontList_->setInsertPolicy(QComboBox::NoInsert);
  auto* popupStyle = new ListPopupStyle;
  // setStyle does not take ownership. Parenting the style to the combo box deletes it along with
  // the box.
  popupStyle->setParent(fontList_);
  fontList_->setStyle(popupStyle);
  // Font rows are 13 pixels high.
  fontList_->setItemDelegate(new FixedRowDelegate(13, fontList_));
  synchronousCheck_ = CheckBox(this, "chkSync", tr("Synchronous Process"), 464, 224, 145);
  synchronousCheck_->setCursor(Qt::WhatsThisCursor);
  synchronousCheck_->setToolTip(
      tr("If checked, all movie thumbnailing processes run synchronously, however "
         "it might consume a lot of CPU and memory.\nWhile unchecked (default), "
         "the thumbnailing process run one at a time, slower but less resource "
         "consumption."));
  // Left of "Synchronous Process" on its line: the two say how Generate runs.
  skipExistingCheck_ = CheckBox(this, "chkSkipExisting", tr("Skip existing sheets"), 16, 224, 280);
  skipExistingCheck_->setToolTip(
      tr("If checked, a movie whose sheet is not older than the movie and was made with "
         "these settings is passed over: no tool is started for it."));
  alwaysOnTopCheck_ = CheckBox(this, "chkTop", tr("Always on top"), 616, 224, 97);
  // Checked until settings arrive; ApplyToControls then sets it from the settings.
  alwaysOnTopCheck_->setChecked(true);

  // Before anything asks for the sliders' accessible interfaces, which Qt then keeps.
  for (const SliderControls& s : sliders_) SetAccessibleValueLabel(s.slider, s.value);
  // Each slider is named for screen readers by its caption, and the caption's mnemonic focuses it.
  for (const SliderControls& s : sliders_) Caption(s.caption, s.slider);
  for (QCheckBox* box : {addTitleCheck_, timestampCheck_, infoTextCheck_, useFontCheck_,
                         skipExistingCheck_, synchronousCheck_, alwaysOnTopCheck_}) {
    box->setAccessibleName(box->text());
  }
  titleField_->setAccessibleName(tr("Title"));
  Caption(playerCaption_, playerField_);
  // The font list is named after its check box's text.
  fontList_->setAccessibleName(useFontCheck_->text());

  // The sliders in the order of their object names, as the page was first laid out.
  std::vector<const SliderRow*> byTab;
  for (const SliderRow& row : kSliderRows) byTab.push_back(&row);
  std::sort(byTab.begin(), byTab.end(), [](const SliderRow* a, const SliderRow* b) {
    // strcmp compares bytes. For example, a name ending in "10" sorts before one ending in "2".
    return std::strcmp(a->sliderName, b->sliderName) < 0;
  });
  std::vector<QWidget*> chain = {addTitleCheck_, infoTextCheck_, timestampCheck_};
  // RowIndex maps each sorted row back to its control in sliders_.
  for (const SliderRow* row : byTab) chain.push_back(sliders_[RowIndex(row)].slider);
  chain.insert(chain.end(), {titleField_, alwaysOnTopCheck_, useFontCheck_, fontList_,
                             synchronousCheck_, skipExistingCheck_, playerField_});
  ChainTabOrder(chain);
}

void SettingsPage::BuildSliders() {
  // Sized first, so each control can be stored at its kSliderRows index while rows are visited in
  // place order.
  sliders_.resize(std::size(kSliderRows));
  // In the page's reading order, each kind of control after the other: the sliders, their
  // captions, their value labels.
  std::vector<const SliderRow*> byPlace;
  for (const SliderRow& row : kSliderRows) byPlace.push_back(&row);
  std::stable_sort(byPlace.begin(), byPlace.end(), [](const SliderRow* a, const SliderRow* b) {
    // Sorted by top, then left. For example, (40, 200) comes before (80, 16). stable_sort keeps
    // kSliderRows' order for rows that share a place.
    return std::pair(a->place.top, a->place.left) < std::pair(b->place.top, b->place.left);
  });
  for (const SliderRow* row : byPlace) {
    // Each slider's range comes from its setting.
    const SliderRange range = SettingOf(*row).range;
    sliders_[RowIndex(row)].slider = Slider(this, row->sliderName, row->place.left, row->place.top,
                                            range.min, range.max, row->place.tickEvery);
  }
  for (const SliderRow* row : byPlace) {
    // Example: a slider at left 16, top 40 gets its caption at (24, 24) and its value label at
    // (104, 24).
    sliders_[RowIndex(row)].caption =
        CaptionLabel(this, row->captionName, tr(row->caption), row->place.left + 8,
                     row->place.top - 16, row->place.captionWidth);
  }
  for (const SliderRow* row : byPlace) {
    sliders_[RowIndex(row)].value =
        ValueLabel(this, row->valueName, QString::fromLatin1(UnsetValueText(SettingOf(*row).label)),
                   row->place.left + 88, row->place.top - 16);
  }
}

// The handlers read links_ when they run, so Link may come before or after Build.
void SettingsPage::Link(Links links) { links_ = std::move(links); }

void SettingsPage::ConnectHandlers() {
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    // i is captured by value, so each slider updates its own label.
    connect(sliders_[i].slider, &QSlider::valueChanged, this, [this, i] { ShowSliderValue(i); });
  }
  // toggled: raised by a click and by a change of state from the program alike.
  connect(addTitleCheck_, &QCheckBox::toggled, this, [this] { ShowTitleField(); });
  connect(alwaysOnTopCheck_, &QCheckBox::toggled, this, [this](bool on) {
    // A Links member may be empty, for example when Link was never called; it is then skipped.
    if (links_.alwaysOnTopChanged) links_.alwaysOnTopChanged(on);
  });
  connect(useFontCheck_, &QCheckBox::toggled, this,
          [this] { fontList_->setEnabled(useFontCheck_->isChecked()); });
  connect(synchronousCheck_, &QCheckBox::toggled, this, [this](bool on) {
    if (links_.synchronousChanged) links_.synchronousChanged(on);
  });
  connect(playerField_, &QLineEdit::textChanged, this, [this] {
    if (links_.playerCommandChanged) links_.playerCommandChanged();
  });
}

void SettingsPage::ShowSliderValue(std::size_t row) {
  // kSliderSettings is indexed with the same row index as sliders_, which follows kSliderRows.
  sliders_[row].value->setText(ValueLabelText(kSliderSettings[row], sliders_[row].slider->value()));
}

void SettingsPage::ShowState() {
  for (std::size_t i = 0; i < sliders_.size(); ++i) ShowSliderValue(i);
  ShowTitleField();
  fontList_->setEnabled(useFontCheck_->isChecked());
}

void SettingsPage::ShowTitleField() {
  // Before Build there is no title field to colour.
  if (!built_) return;
  titleField_->setEnabled(addTitleCheck_->isChecked());
  // Window colour when enabled, button face when not, in every state of the edit.
  const QPalette system = QApplication::palette();
  // Read after setEnabled, so the colour follows the new state.
  const QColor colour = titleField_->isEnabled() ? system.color(QPalette::Active, QPalette::Base)
                                                 : system.color(QPalette::Active, QPalette::Button);
  QPalette palette = titleField_->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    // The same colour goes into all three groups, so the style's own inactive or disabled Base
    // colour never shows.
    palette.setColor(group, QPalette::Base, colour);
  }
  titleField_->setPalette(palette);
}

void SettingsPage::SetValueLabelPalette(const QPalette& palette) {
  // Kept, so Build can apply it if no value labels exist yet.
  valueLabelPalette_ = palette;
  for (const SliderControls& s : sliders_) s.value->setPalette(palette);
}

void SettingsPage::WatchColours(QObject* watcher) {
  colourWatcher_ = watcher;
  // Only the first value label is watched. Before Build there are none, and Build calls this
  // again.
  if (!sliders_.empty()) sliders_.front().value->installEventFilter(watcher);
}

void SettingsPage::ShowFontTable(const FontTable& table) {
  fontKeyFound_ = table.FontKeyFound;
  fontKeyPath_ = table.FontKeyPath;
  // Both lists are cleared together, so fontNames_ stays index-aligned with the list's items.
  fontList_->clear();
  fontNames_.clear();
  if (fontKeyFound_) {
    fontNames_ = table.Names;
    for (const std::string& name : fontNames_) fontList_->addItem(DisplayText(name));
  } else {
    // This runs before ConnectHandlers, so unchecking here fires no handler.
    useFontCheck_->setEnabled(false);
    useFontCheck_->setChecked(false);
    fontList_->setEnabled(false);
  }
}

std::vector<std::pair<QCheckBox*, bool Settings::*>> SettingsPage::CheckSettings() const {
  // Pointers to members let ApplyToControls and Collect share one loop.
  return {{timestampCheck_, &Settings::Timestamp},
          {infoTextCheck_, &Settings::InfoText},
          {addTitleCheck_, &Settings::AddTitle},
          {alwaysOnTopCheck_, &Settings::AlwaysOnTop}};
}

void SettingsPage::Apply(const Settings& s) {
  // Always kept, so the const getters can answer before Build.
  given_ = s;
  if (built_) ApplyToControls(s);
}

void SettingsPage::ApplyToControls(const Settings& s) {
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    sliders_[i].slider->setValue(s.*kSliderRows[i].position);
  }
  for (const auto& [box, field] : CheckSettings()) box->setChecked(s.*field);
  if (fontKeyFound_) {
    useFontCheck_->setChecked(s.UseFont);
    const QString wanted = DisplayText(s.Font);
    int found = -1;
    // Matches ignore case, and the first match wins. For example, "arial" selects "Arial".
    for (int i = 0; i < fontList_->count() && found < 0; ++i) {
      if (fontList_->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) found = i;
    }
    // With no match the index is -1, which clears the selection, so SelectedFontName then gives
    // "".
    fontList_->setCurrentIndex(found);
  }
  // Without a font table the font controls stay off; the stored choice is kept as it
  // was and written back at the close, so a passing fontconfig failure loses nothing.
  storedUseFont_ = s.UseFont;
  storedFont_ = s.Font;
  // The loaded bytes are kept for Collect's TextBytes call.
  loadedTitle_ = s.Title;
  titleField_->setText(DisplayText(s.Title));
  // Read as UTF-8, and Collect writes it back with toStdString.
  playerField_->setText(QString::fromStdString(s.PlayerCommand));
  synchronousCheck_->setChecked(s.Synchronous);
  skipExistingCheck_->setChecked(s.SkipExisting);
}

void SettingsPage::Collect(Settings& s) {
  // The page is built first, so a page never shown still reports its controls and the font table.
  Build();
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    s.*kSliderRows[i].position = sliders_[i].slider->value();
  }
  for (const auto& [box, field] : CheckSettings()) s.*field = box->isChecked();
  if (fontKeyFound_) {
    s.UseFont = useFontCheck_->isChecked();
    s.Font = SelectedFontName();
  } else {
    s.UseFont = storedUseFont_;
    s.Font = storedFont_;
  }
  // loadedTitle_ is passed along with the field's text.
  s.Title = TextBytes(titleField_->text(), QByteArray::fromStdString(loadedTitle_));
  s.Synchronous = synchronousCheck_->isChecked();
  s.SkipExisting = skipExistingCheck_->isChecked();
  s.PlayerCommand = playerField_->text().toStdString();
}

bool SettingsPage::FontKeyFound() {
  // Asking for the font table builds the page, even if it was never shown.
  Build();
  return fontKeyFound_;
}

const std::string& SettingsPage::FontKeyPath() {
  Build();
  return fontKeyPath_;
}

bool SettingsPage::UseFont() {
  Build();
  return useFontCheck_->isChecked();
}

std::string SettingsPage::SelectedFontName() {
  Build();
  const int index = fontList_->currentIndex();
  // Covers the -1 of no selection, as well as an index with no matching name.
  if (index < 0 || static_cast<std::size_t>(index) >= fontNames_.size()) return {};
  return fontNames_[static_cast<std::size_t>(index)];
}

std::string SettingsPage::PlayerCommand() const {
  // The const getters never build the page; before Build they answer from given_.
  return built_ ? playerField_->text().toStdString() : given_.PlayerCommand;
}

bool SettingsPage::AlwaysOnTop() const {
  return built_ ? alwaysOnTopCheck_->isChecked() : given_.AlwaysOnTop;
}

bool SettingsPage::Synchronous() const {
  return built_ ? synchronousCheck_->isChecked() : given_.Synchronous;
}

}  // namespace quenvik
