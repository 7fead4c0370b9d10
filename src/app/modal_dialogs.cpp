/*
 * Shows the application's modal dialogs through Qt: a plain message box titled with the
 * application's display name, and an open-file dialog that returns the chosen file's path encoded
 * for the file system. Each dialog blocks in its own exec() until closed.
 */
#include "app/modal_dialogs.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace quenvik {

namespace {

// An empty path counts as no folder, so a start name without a slash leaves the dialog's directory
// as it was.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void QtModalDialogs::ShowMessage(QWidget* parent, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                  QString::fromLocal8Bit(text), QMessageBox::Ok, parent);
  box.exec();
}

std::optional<std::string> QtModalDialogs::BrowseForFile(QWidget* parent,
                                                         const OpenDialogRequest& request) {
  QFileDialog dialog(parent, request.Title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(request.Filters);
  dialog.setSizeGripEnabled(true);
  // Open in the starting file's folder with its name filled in, where that folder exists.
  const std::string& start = request.FileName;
  // For "/home/a/film.mkv" the slash is at 7, so the folder is "/home/a/" and "film.mkv" is
  // selected; with no slash, npos + 1 wraps to 0 and the whole name is selected.
  const auto slash = start.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : start.substr(0, slash + 1);
  if (IsFolder(folder)) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
  dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(start.substr(slash + 1))));
  // Cancel, or closing the dialog, gives nullopt.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

}  // namespace quenvik
