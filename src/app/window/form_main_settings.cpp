// LoadSettings and SaveSettings: the settings between the file and the pages.
#include <string>

#include "app/startup/qt_texts.h"
#include "app/window/file_types_page.h"
#include "app/window/form_main.h"
#include "app/window/settings_page.h"
#include "settings/settings.h"

namespace quenvik {

void TForm1::LoadSettings() {
  ApplySettings(ReadSettingsOrShipped(iniFile_, shippedIniFile_, appDir_));
}

void TForm1::SaveSettings() { WriteSettings(iniFile_, CollectSettings(), TranslatedTexts()); }

void TForm1::ApplySettings(const Settings& s) {
  // In the file's order: the tool and the file types, then the "Settings" page.
  fileTypesPage_->SetExecutableText(s.Executable);
  fileTypesPage_->SetTypes(s.FileTypes);
  settingsPage_->Apply(s);
}

Settings TForm1::CollectSettings() const {
  Settings s;
  s.Executable = fileTypesPage_->ExecutableText();
  s.FileTypes = fileTypesPage_->Types();
  settingsPage_->Collect(s);
  return s;
}

ThumbnailOptions TForm1::ReadOptions() const {
  ThumbnailOptions o;
  static_cast<SheetLook&>(o) = CollectSettings();
  // The font as the page shows it, even where the file's choice is kept aside.
  o.UseFont = settingsPage_->UseFont();
  o.Font = settingsPage_->SelectedFontName();
  return o;
}

}  // namespace quenvik
