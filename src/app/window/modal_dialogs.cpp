/*
 * Implements the Qt side of the modal-dialog interface. Each call builds a QMessageBox or
 * QFileDialog on the stack, parented to the given widget, and runs it with exec(), so the caller
 * waits until it closes. Chosen paths come back as bytes through QFile::encodeName. The two
 * file-open dialogs share SetUp for their title, filters, accept mode and size grip, while the
 * folder dialog sets these itself. A cancel or an empty selection gives nullopt or an empty
 * vector.
 */
#include "app/window/modal_dialogs.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace quenvik {

namespace {

bool IsFolder(const std::string& path) {
  struct stat st {};
  // An empty path is refused before stat is called. Only an existing directory counts: a file or a
  // missing path gives false.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file-open dialog with the request's title and filters, resizable.
void SetUp(QFileDialog& dialog, const OpenDialogRequest& request, QFileDialog::FileMode mode) {
  dialog.setWindowTitle(request.Title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(mode);
  dialog.setNameFilters(request.Filters);
  dialog.setSizeGripEnabled(true);
}

}  // namespace

void QtModalDialogs::ShowMessage(QWidget* parent, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                  QString::fromLocal8Bit(text), QMessageBox::Ok, parent);
  box.exec();
}

std::optional<std::string> QtModalDialogs::BrowseForFile(QWidget* parent,
                                                         const OpenDialogRequest& request) {
  QFileDialog dialog(parent);
  SetUp(dialog, request, QFileDialog::ExistingFile);
  // Open in the starting file's folder with its name filled in, where that folder exists.
  const std::string& start = request.FileName;
  // Example: "/movies/a.mkv" gives slash 7, folder "/movies/" and name "a.mkv". With no slash,
  // npos + 1 wraps to 0, so substr keeps the whole name and the folder stays empty.
  const auto slash = start.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : start.substr(0, slash + 1);
  // When the folder is missing or empty, the dialog keeps its own starting directory.
  if (IsFolder(folder)) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
  // The name is preselected even when its folder was not found.
  dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(start.substr(slash + 1))));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  // In ExistingFile mode only the first selected path is used.
  return QFile::encodeName(files.front()).toStdString();
}

std::vector<std::string> QtModalDialogs::ChooseFiles(QWidget* parent,
                                                     const OpenDialogRequest& request) {
  QFileDialog dialog(parent);
  SetUp(dialog, request, QFileDialog::ExistingFiles);
  std::vector<std::string> files;
  if (dialog.exec() != QDialog::Accepted) return files;
  // Each selected path is converted to bytes in the dialog's order.
  for (const QString& file : dialog.selectedFiles()) {
    files.push_back(QFile::encodeName(file).toStdString());
  }
  return files;
}

std::optional<std::string> QtModalDialogs::ChooseFolder(QWidget* parent, const QString& title) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  // With ShowDirsOnly the dialog lists folders only, so the result is a directory path.
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setSizeGripEnabled(true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList folders = dialog.selectedFiles();
  if (folders.isEmpty()) return std::nullopt;
  return QFile::encodeName(folders.front()).toStdString();
}

}  // namespace quenvik
