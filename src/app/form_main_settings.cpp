// LoadFontTable, LoadSettings and SaveSettings: the settings between the file and the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <cstddef>
#include <string>

#include "app/form_main.h"
#include "app/qt_texts.h"
#include "app/slider_rows.h"
#include "files/display_text.h"
#include "settings/settings.h"

namespace quenvik {

namespace {

// The plain check boxes, each with the setting it shows, in the file's order (which is
// the order in which loading sets them).
struct CheckSetting {
  QCheckBox* TForm1::*control;
  bool Settings::*field;
};
constexpr CheckSetting kCheckSettings[] = {
    {&TForm1::chkTimestamp, &Settings::Timestamp},
    {&TForm1::chkInfoText, &Settings::InfoText},
    {&TForm1::chkAddTitle, &Settings::AddTitle},
    {&TForm1::chkTop, &Settings::AlwaysOnTop},
};

}  // namespace

void TForm1::LoadFontTable() {
  const FontTable table = setup_.LoadFonts();
  FontKeyFound = table.FontKeyFound;
  FontKeyPath = table.FontKeyPath;
  cbFonts->clear();
  fontNames_.clear();
  if (FontKeyFound) {
    fontNames_ = table.Names;
    for (const std::string& name : fontNames_) cbFonts->addItem(DisplayText(name));
  } else {
    chkUseFont->setEnabled(false);
    chkUseFont->setChecked(false);
    cbFonts->setEnabled(false);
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
  lbFileTypes->clear();
  for (const std::string& type : s.FileTypes) {
    auto* item = new QListWidgetItem(DisplayText(type));
    item->setData(Qt::UserRole, QByteArray::fromStdString(type));
    lbFileTypes->addItem(item);
  }
  for (const SliderRow& row : kSliderRows) (this->*row.slider.member)->setValue(s.*row.position);
  for (const CheckSetting& check : kCheckSettings)
    (this->*check.control)->setChecked(s.*check.field);
  if (FontKeyFound) {
    chkUseFont->setChecked(s.UseFont);
    const QString wanted = DisplayText(s.Font);
    int found = -1;
    for (int i = 0; i < cbFonts->count() && found < 0; ++i) {
      if (cbFonts->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) found = i;
    }
    cbFonts->setCurrentIndex(found);
  }
  // Without a font table the font controls stay off; the stored choice is kept as it
  // was and written back at the close, so a passing fontconfig failure loses nothing.
  storedUseFont_ = s.UseFont;
  storedFont_ = s.Font;
  loadedTitle_ = s.Title;
  txtTitle->setText(DisplayText(s.Title));
  chkSync->setChecked(s.Synchronous);
  chkSkipExisting->setChecked(s.SkipExisting);
}

Settings TForm1::CollectSettings() const {
  Settings s;
  s.Executable = executable_;
  s.FileTypes.clear();
  for (int i = 0; i < lbFileTypes->count(); ++i) {
    const QListWidgetItem* item = lbFileTypes->item(i);
    s.FileTypes.push_back(TextBytes(item->text(), item->data(Qt::UserRole).toByteArray()));
  }
  for (const SliderRow& row : kSliderRows) s.*row.position = (this->*row.slider.member)->value();
  for (const CheckSetting& check : kCheckSettings)
    s.*check.field = (this->*check.control)->isChecked();
  if (FontKeyFound) {
    s.UseFont = chkUseFont->isChecked();
    s.Font = SelectedFontName();
  } else {
    s.UseFont = storedUseFont_;
    s.Font = storedFont_;
  }
  s.Title = TextBytes(txtTitle->text(), QByteArray::fromStdString(loadedTitle_));
  s.Synchronous = chkSync->isChecked();
  s.SkipExisting = chkSkipExisting->isChecked();
  return s;
}

ThumbnailOptions TForm1::ReadOptions() const {
  ThumbnailOptions o;
  static_cast<SheetLook&>(o) = CollectSettings();
  // The font as the page shows it, even where the file's choice is kept aside.
  o.UseFont = chkUseFont->isChecked();
  o.Font = SelectedFontName();
  return o;
}

std::string TForm1::SelectedFontName() const {
  const int index = cbFonts->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= fontNames_.size()) return {};
  return fontNames_[static_cast<std::size_t>(index)];
}

}  // namespace quenvik
