// The modal dialogs of the main window behind one small interface: the real ones in the
// program, scripted answers in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace quenvik {

// What a file-open dialog is asked to show.
struct OpenDialogRequest {
  QString Title;
  QStringList Filters;   // "Description (*.pattern)", the first one active
  std::string FileName;  // starting file: its folder opens, its name is preselected
};

class ModalDialogs {
 public:
  virtual ~ModalDialogs() = default;
  // The plain message box, titled with the application's title; returns when closed.
  virtual void ShowMessage(QWidget* parent, const std::string& text) = 0;
  // An open dialog for one existing file; the chosen file's full path (bytes), or
  // nothing when the user cancelled.
  virtual std::optional<std::string> BrowseForFile(QWidget* parent,
                                                   const OpenDialogRequest& request) = 0;
  // An open dialog for any number of existing files (request.FileName unused); their full
  // paths (bytes), none when the user cancelled.
  virtual std::vector<std::string> ChooseFiles(QWidget* parent,
                                               const OpenDialogRequest& request) = 0;
  // A dialog for one existing folder; its full path (bytes), or nothing when cancelled.
  virtual std::optional<std::string> ChooseFolder(QWidget* parent, const QString& title) = 0;
};

// QMessageBox and QFileDialog.
class QtModalDialogs : public ModalDialogs {
 public:
  void ShowMessage(QWidget* parent, const std::string& text) override;
  std::optional<std::string> BrowseForFile(QWidget* parent,
                                           const OpenDialogRequest& request) override;
  std::vector<std::string> ChooseFiles(QWidget* parent, const OpenDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(QWidget* parent, const QString& title) override;
};

}  // namespace quenvik
