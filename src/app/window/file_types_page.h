// The "Filetypes" page: the sheet tool's path with its Browse button, and the list of the
// movie types a drop takes, with a field to add one.
#pragma once

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;
class QTabWidget;

namespace quenvik {

class ModalDialogs;

class FileTypesPage : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(quenvik::TForm1)

 public:
  // Adds the page as the next tab of `tabs` with its type list; Browse asks through
  // `dialogs`. The other controls are made when the page is first shown (or by Build).
  FileTypesPage(QTabWidget& tabs, ModalDialogs& dialogs);
  void Build();
  bool Built() const { return built_; }

  // The executable field's text, as bytes (the field only displays it).
  const std::string& ExecutableText() const { return executable_; }
  void SetExecutableText(const std::string& path);
  // "Browse": the sheet tool chosen in a dialog; unchanged when it is cancelled.
  void BrowseForTool();

  const QListWidget& TypeList() const { return *typeList_; }
  std::vector<std::string> Types() const;
  void SetTypes(const std::vector<std::string>& types);

  // The executable field stands out in sky blue, or a dark shade of it.
  void SetExecutableFieldPalette(const QPalette& palette);
  // The palette the application gives the executable field.
  QPalette ExecutableFieldSchemePalette() const;
  // `watcher` hears of the palette and style changes of a coloured control.
  void WatchColours(QObject* watcher);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  ModalDialogs& dialogs_;
  std::string executable_;
  bool built_ = false;
  std::optional<QPalette> fieldPalette_;  // set before the field was made
  QObject* colourWatcher_ = nullptr;
  QLabel* executableCaption_ = nullptr;
  QLineEdit* executableField_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QLabel* typeListCaption_ = nullptr;
  QListWidget* typeList_ = nullptr;
  QLabel* newTypeCaption_ = nullptr;
  QLineEdit* newTypeField_ = nullptr;
  QPushButton* addTypeButton_ = nullptr;
};

}  // namespace quenvik
