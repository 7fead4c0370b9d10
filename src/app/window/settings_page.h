// The "Settings" page: the sliders (one per row of kSliderRows), the title, the player
// command, the check boxes and the font.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPalette;
class QSlider;
class QTabWidget;

namespace quenvik {

struct FontTable;
struct Settings;
struct SliderRow;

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

  // Builds the page's controls as the next tab of `tabs`.
  explicit SettingsPage(QTabWidget& tabs);

  void Link(Links links);

  // Fills the font list; without a table the font controls stay off.
  void ShowFontTable(const FontTable& table);
  bool FontKeyFound() const { return fontKeyFound_; }

  // The page's part of the settings. Apply sets each value in the file's order as the
  // user would, so that the handlers of the controls whose state changes run.
  void Apply(const Settings& settings);
  void Collect(Settings& settings) const;
  // Shows what the controls hold: the value labels, the title field, the font list.
  void ShowState();

  // The font as the page shows it, even where the file's choice is kept aside.
  bool UseFont() const;
  // The display name of the selected font, "" when none is.
  std::string SelectedFontName() const;
  std::string PlayerCommand() const;
  bool AlwaysOnTop() const;
  bool Synchronous() const;

  // The title field follows its check box: window colour when on, button face when off.
  void ShowTitleField();
  void SetValueLabelPalette(const QPalette& palette);
  // `watcher` hears of the palette and style changes of a coloured control.
  void WatchColours(QObject* watcher);

 private:
  // A slider with its caption and its value label, for one row of kSliderRows.
  struct SliderControls {
    QSlider* slider = nullptr;
    QLabel* caption = nullptr;
    QLabel* value = nullptr;
  };
  void BuildSliders();
  void ShowSliderValue(std::size_t row);
  // The plain check boxes, each with the setting it shows, in the file's order.
  std::vector<std::pair<QCheckBox*, bool Settings::*>> CheckSettings() const;

  Links links_;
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
  std::vector<std::string> fontNames_;  // the font list's items as bytes, in the same order
  std::string loadedTitle_;             // the title's bytes as loaded, kept while unedited
  bool storedUseFont_ = false;          // the file's font choice, kept when there is no
  std::string storedFont_;              // font table to show it in
};

}  // namespace quenvik
