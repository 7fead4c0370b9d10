// LoadFontTable, LoadSettings and SaveSettings: the settings between the file and the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include "app/form_main.h"
#include "files/display_text.h"
#include "settings/settings.h"

namespace quenvik {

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

void TForm1::LoadSettings() { ApplySettings(ReadSettings(IniFile, AppDir)); }

void TForm1::SaveSettings() { WriteSettings(IniFile, CollectSettings()); }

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
  tbColumns->setValue(s.Columns);
  tbRows->setValue(s.Rows);
  tbWidth->setValue(s.Width);
  tbStep->setValue(s.Step);
  tbQuality->setValue(s.Quality);
  tbBlank->setValue(s.Blank);
  tbGap->setValue(s.Gap);
  tbEdge->setValue(s.Edge);
  tbBeginningOffset->setValue(s.BeginningOffset);
  tbEndingOffset->setValue(s.EndingOffset);
  chkTimestamp->setChecked(s.Timestamp);
  chkInfoText->setChecked(s.InfoText);
  chkAddTitle->setChecked(s.AddTitle);
  chkTop->setChecked(s.AlwaysOnTop);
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
}

Settings TForm1::CollectSettings() const {
  Settings s;
  s.Executable = executable_;
  s.FileTypes.clear();
  for (int i = 0; i < lbFileTypes->count(); ++i) {
    const QListWidgetItem* item = lbFileTypes->item(i);
    s.FileTypes.push_back(TextBytes(item->text(), item->data(Qt::UserRole).toByteArray()));
  }
  s.Columns = tbColumns->value();
  s.Rows = tbRows->value();
  s.Width = tbWidth->value();
  s.Step = tbStep->value();
  s.Quality = tbQuality->value();
  s.Blank = tbBlank->value();
  s.Gap = tbGap->value();
  s.Edge = tbEdge->value();
  s.BeginningOffset = tbBeginningOffset->value();
  s.EndingOffset = tbEndingOffset->value();
  s.Timestamp = chkTimestamp->isChecked();
  s.InfoText = chkInfoText->isChecked();
  s.AddTitle = chkAddTitle->isChecked();
  s.AlwaysOnTop = chkTop->isChecked();
  if (FontKeyFound) {
    s.UseFont = chkUseFont->isChecked();
    s.Font = SelectedFontName();
  } else {
    s.UseFont = storedUseFont_;
    s.Font = storedFont_;
  }
  s.Title = TextBytes(txtTitle->text(), QByteArray::fromStdString(loadedTitle_));
  s.Synchronous = chkSync->isChecked();
  return s;
}

ThumbnailOptions TForm1::ReadOptions() const {
  const Settings s = CollectSettings();
  ThumbnailOptions o;
  o.Columns = s.Columns;
  o.Rows = s.Rows;
  o.Step = s.Step;
  o.Width = s.Width;
  o.Gap = s.Gap;
  o.Quality = s.Quality;
  o.Edge = s.Edge;
  o.BeginningOffset = s.BeginningOffset;
  o.EndingOffset = s.EndingOffset;
  o.Blank = s.Blank;
  o.Timestamp = s.Timestamp;
  o.InfoText = s.InfoText;
  o.AddTitle = s.AddTitle;
  o.Title = s.Title;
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
