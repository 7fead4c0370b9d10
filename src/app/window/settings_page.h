// The "Settings" page: the sliders (one per row of kSliderRows), the title, the player
// command, the check boxes and the font. The page is not seen at start, so its controls
// and the installed-font table are made when it is first shown or first needed; until
// then it keeps the values it was given as they were read.
#pragma once

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;

namespace quenvik {

struct FontTable;

class SettingsPage : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(quenvik::TForm1)

 public:
  // What the window does when a setting of its own changes; called for changes by the user
  // and by the program alike.
  struct Links {
    std::function<void(bool on)> alwaysOnTopChanged;
    std::function<void(bool on)> synchronousChanged;
    std::function<void()> playerCommandChanged;
  };

  // Makes the page the next tab of `tabs`; its controls come later. `loadFonts` gives the
  // installed-font table.
  SettingsPage(QTabWidget& tabs, std::function<FontTable()> loadFonts);

  // The handlers; they run for changes once the controls exist (the window has taken the
  // values it was given before).
  void Link(Links links);

  // Makes the controls and loads the font table, once: then the controls show the values
  // given so far.
  void Build();
  bool Built() const { return built_; }

  // The page's part of the settings: kept until the controls exist; then each value is
  // set in the file's order as the user would set it.
  void Apply(const Settings& settings);
  // What the controls hold (made first, so the font is read against the table).
  void Collect(Settings& settings);

  // The installed-font table (loaded first).
  bool FontKeyFound();
  const std::string& FontKeyPath();
  // The font as the page shows it, even where the file's choice is kept aside.
  bool UseFont();
  // The display name of the selected font, "" when none is.
  std::string SelectedFontName();
  // Read from the controls once they exist, else from the values given.
  std::string PlayerCommand() const;
  bool AlwaysOnTop() const;
  bool Synchronous() const;

  // The title field follows its check box: window colour when on, button face when off.
  void ShowTitleField();
  // Kept for the value labels, and set on them once they exist.
  void SetValueLabelPalette(const QPalette& palette);
  // `watcher` hears of the palette and style changes of a coloured control, once it exists.
  void WatchColours(QObject* watcher);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // A slider with its caption and its value label, for one row of kSliderRows.
  struct SliderControls {
    QSlider* slider = nullptr;
    QLabel* caption = nullptr;
    QLabel* value = nullptr;
  };
  void BuildControls();
  void BuildSliders();
  void ConnectHandlers();
  // Fills the font list; without a table the font controls stay off.
  void ShowFontTable(const FontTable& table);
  void ApplyToControls(const Settings& settings);
  // Shows what the controls hold: the value labels, the title field, the font list.
  void ShowState();
  void ShowSliderValue(std::size_t row);
  // The plain check boxes, each with the setting it shows, in the file's order.
  std::vector<std::pair<QCheckBox*, bool Settings::*>> CheckSettings() const;

  std::function<FontTable()> loadFonts_;
  Links links_;
  bool built_ = false;
  Settings given_;  // the values given while there are no controls yet
  std::optional<QPalette> valueLabelPalette_;
  QObject* colourWatcher_ = nullptr;
  std::vector<SliderControls> sliders_;  // kSliderRows' order
  QCheckBox* addTitleCheck_ = nullptr;
  QLineEdit* titleField_ = nullptr;
  QCheckBox* timestampCheck_ = nullptr;
  QCheckBox* infoTextCheck_ = nullptr;
  QLabel* playerCaption_ = nullptr;
  QLineEdit* playerField_ = nullptr;
  QCheckBox* useFontCheck_ = nullptr;
  QComboBox* fontList_ = nullptr;
  QCheckBox* synchronousCheck_ = nullptr;
  QCheckBox* skipExistingCheck_ = nullptr;
  QCheckBox* alwaysOnTopCheck_ = nullptr;

  bool fontKeyFound_ = false;
  std::string fontKeyPath_;
  std::vector<std::string> fontNames_;  // the font list's items as bytes, in the same order
  std::string loadedTitle_;             // the title's bytes as loaded, kept while unedited
  bool storedUseFont_ = false;          // the file's font choice, kept when there is no
  std::string storedFont_;              // font table to show it in
};

}  // namespace quenvik
