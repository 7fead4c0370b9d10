/*
 * Builds the file collection widgets on one window for the tests and feeds them drops and key
 * presses the way the desktop would. The constructor parents every widget to `window`, lays them
 * out and wires the dropper's callback, which records each reported file, adds it to `model`, runs
 * `hook` and then gives `pump` its turn. `Drop` turns paths into a uri-list and `DropUriList`
 * sends the viewport a drag enter and then a drop, both synchronously. `Settle` drains the event
 * queue so that deferred walks, repaints and timers have run before a test checks anything.
 */
#include "files_page.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <cctype>

namespace quenvik::test {

QByteArray FileUrl(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  QByteArray url("file://");
  // Reading bytes as unsigned char keeps high bytes non-negative, both for std::isalnum and for
  // the nibble shifts below.
  for (unsigned char c : path) {
    if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// Each widget gets `window` as its parent, so the window owns them and deletes them with itself.
FilesPage::FilesPage(long long pumpSliceNs)
    : lvFiles(new FileListTable(&window)),
      lbFileTypes(new QListWidget(&window)),
      txtExtension(new QLineEdit(&window)),
      dropper(new TFileDropper(&window)),
      pump(pumpSliceNs) {
  window.resize(760, 500);
  lvFiles->setGeometry(8, 28, 721, 185);
  lbFileTypes->setGeometry(16, 250, 705, 121);
  txtExtension->setGeometry(288, 380, 121, 21);
  ConfigureFileList(*lvFiles, model);
  ConfigureFileTypesList(*lbFileTypes);
  SetFileTypes({".avi", ".mpg", ".mpeg", ".wmv"});

  dropper->SetDropSite(lvFiles);
  dropper->SetAllowDir(true);
  dropper->SetSubFolders(true);
  // The order of steps matters: the file is recorded first, then added to the model, then `hook`
  // sees it once it is handled, and the pump gets its turn last.
  dropper->SetOnDrop([this](TFileDropper*, const std::string& filename) {
    reported.push_back(filename);
    AddDroppedFile(model, *lbFileTypes, filename);
    if (hook) hook(filename);
    pump.AfterFile();
  });
  // Attach comes after the drop site and flags have been set.
  dropper->Attach();
  lvFiles->installEventFilter(this);
  lbFileTypes->installEventFilter(this);
  // The window must be shown before its painted contents can be grabbed from the screen.
  window.show();
}

// Only a Delete release that is not an auto-repeat acts, and only on the list it came from;
// returning false lets the widget still receive the event.
bool FilesPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && !key->isAutoRepeat()) {
      if (watched == lvFiles) RemoveSelectedFiles(*lvFiles, model);
      if (watched == lbFileTypes) RemoveSelectedFileType(*lbFileTypes);
    }
  }
  return false;
}

bool FilesPage::Drop(const std::vector<std::string>& paths, bool runWalk) {
  QByteArray list;
  // Each URL ends in "\r\n", which is the uri-list line terminator.
  for (const std::string& path : paths) list += FileUrl(path) + "\r\n";
  return DropUriList(list, runWalk);
}

bool FilesPage::DropUriList(const QByteArray& uriList, bool runWalk) {
  QMimeData mime;
  mime.setData("text/uri-list", uriList);
  // As a drag arrives: Qt delivers the drop only to the widget that accepted the enter.
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
  // Clearing acceptance first means isAccepted afterwards reports only what the viewport's handler
  // decided.
  enter.setAccepted(false);
  QCoreApplication::sendEvent(lvFiles->viewport(), &enter);
  // Without an accepted enter there is no drop to send, so the call reports failure.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                  Qt::NoModifier);
  drop.setAccepted(false);
  QCoreApplication::sendEvent(lvFiles->viewport(), &drop);
  // With runWalk false, the deferred work stays queued so that a test can act before it runs.
  if (runWalk) Settle();
  // A drop counts as done only when it is accepted and the action chosen is a copy.
  return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

void FilesPage::ReleaseKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QCoreApplication::sendEvent(&target, &release);
}

// Three rounds, because events handled in one round can post further events or arm zero timers
// that the next round then runs.
void FilesPage::Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

void FilesPage::SetFileTypes(const QStringList& types) {
  lbFileTypes->clear();
  lbFileTypes->addItems(types);
}

// One caption per model row, in row order.
std::vector<std::string> FilesPage::Captions() const {
  std::vector<std::string> captions;
  for (int row = 0; row < model.rowCount(); ++row)
    captions.emplace_back(model.Entry(row).Caption());
  return captions;
}

// Selecting column 0 with the Rows flag selects each whole row; the selection is cleared first, so
// only `rows` end up selected.
void FilesPage::SelectRows(const std::vector<int>& rows) {
  QItemSelectionModel* selection = lvFiles->selectionModel();
  selection->clearSelection();
  for (int row : rows) {
    selection->select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

}  // namespace quenvik::test
