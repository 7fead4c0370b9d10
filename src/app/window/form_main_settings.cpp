// LoadFontTable, LoadSettings and SaveSettings: the settings between the file and the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <cstddef>
#include <string>

#include "app/startup/qt_texts.h"
#include "app/window/form_main.h"
#include "app/window/slider_rows.h"
#include "files/display_text.h"
#include "settings/settings.h"

namespace quenvik {

namespace {

// The plain check boxes, each with the setting it shows, in the file's order (which is
// the order in which loading sets them).
struct CheckSetting {
  QCheckBox* FormControls::*control;
  bool Settings::*field;
};
constexpr CheckSetting kCheckSettings[] = {
    {&FormControls::chkTimestamp, &Settings::Timestamp},
    {&FormControls::chkInfoText, &Settings::InfoText},
    {&FormControls::chkAddTitle, &Settings::AddTitle},
    {&FormControls::chkTop, &Settings::AlwaysOnTop},
};

}  // namespace

void TForm1::LoadFontTable() {
  const FontTable table = setup_.LoadFonts();
  FontKeyFound = table.FontKeyFound;
  FontKeyPath = table.FontKeyPath;
  ui_.cbFonts->clear();
  fontNames_.clear();
  if (FontKeyFound) {
    fontNames_ = table.Names;
    for (const std::string& name : fontNames_) ui_.cbFonts->addItem(DisplayText(name));
  } else {
    ui_.chkUseFont->setEnabled(false);
    ui_.chkUseFont->setChecked(false);
    ui_.cbFonts->setEnabled(false);
  }
}

void TForm1::LoadSettings() {
  ApplySettings(ReadSettingsOrShipped(IniFile, ShippedIniFile, AppDir));
}

void TForm1::SaveSettings() { WriteSettings(IniFile, CollectSettings(), TranslatedTexts()); }

void TForm1::ApplySettings(const Settings& s) {
  // In the file's order, each value set as the user would set it, so that the handlers
  // of the sliders and check boxes whose state changes run.
  SetExecutableText(s.Executable);
  ui_.lbFileTypes->clear();
  for (const std::string& type : s.FileTypes) {
    auto* item = new QListWidgetItem(DisplayText(type));
    item->setData(Qt::UserRole, QByteArray::fromStdString(type));
    ui_.lbFileTypes->addItem(item);
  }
  for (const SliderRow& row : kSliderRows) (ui_.*row.slider.member)->setValue(s.*row.position);
  for (const CheckSetting& check : kCheckSettings) (ui_.*check.control)->setChecked(s.*check.field);
  if (FontKeyFound) {
    ui_.chkUseFont->setChecked(s.UseFont);
    const QString wanted = DisplayText(s.Font);
    int found = -1;
    for (int i = 0; i < ui_.cbFonts->count() && found < 0; ++i) {
      if (ui_.cbFonts->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) found = i;
    }
    ui_.cbFonts->setCurrentIndex(found);
  }
  // Without a font table the font controls stay off; the stored choice is kept as it
  // was and written back at the close, so a passing fontconfig failure loses nothing.
  storedUseFont_ = s.UseFont;
  storedFont_ = s.Font;
  loadedTitle_ = s.Title;
  ui_.txtTitle->setText(DisplayText(s.Title));
  ui_.txtPlayer->setText(QString::fromStdString(s.PlayerCommand));
  ui_.chkSync->setChecked(s.Synchronous);
  ui_.chkSkipExisting->setChecked(s.SkipExisting);
}

Settings TForm1::CollectSettings() const {
  Settings s;
  s.Executable = executable_;
  s.FileTypes.clear();
  for (int i = 0; i < ui_.lbFileTypes->count(); ++i) {
    const QListWidgetItem* item = ui_.lbFileTypes->item(i);
    s.FileTypes.push_back(TextBytes(item->text(), item->data(Qt::UserRole).toByteArray()));
  }
  for (const SliderRow& row : kSliderRows) s.*row.position = (ui_.*row.slider.member)->value();
  for (const CheckSetting& check : kCheckSettings)
    s.*check.field = (ui_.*check.control)->isChecked();
  if (FontKeyFound) {
    s.UseFont = ui_.chkUseFont->isChecked();
    s.Font = SelectedFontName();
  } else {
    s.UseFont = storedUseFont_;
    s.Font = storedFont_;
  }
  s.Title = TextBytes(ui_.txtTitle->text(), QByteArray::fromStdString(loadedTitle_));
  s.Synchronous = ui_.chkSync->isChecked();
  s.SkipExisting = ui_.chkSkipExisting->isChecked();
  s.PlayerCommand = ui_.txtPlayer->text().toStdString();
  return s;
}

ThumbnailOptions TForm1::ReadOptions() const {
  ThumbnailOptions o;
  static_cast<SheetLook&>(o) = CollectSettings();
  // The font as the page shows it, even where the file's choice is kept aside.
  o.UseFont = ui_.chkUseFont->isChecked();
  o.Font = SelectedFontName();
  return o;
}

std::string TForm1::SelectedFontName() const {
  const int index = ui_.cbFonts->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= fontNames_.size()) return {};
  return fontNames_[static_cast<std::size_t>(index)];
}

}  // namespace quenvik
