// "Show in Folder": the desktop's file manager opened on a file's folder, the file
// selected where the file manager can do that.
#pragma once

#include <QByteArray>
#include <string>

class QWidget;

namespace quenvik {

class ModalDialogs;

// Asks the file manager over D-Bus (org.freedesktop.FileManager1.ShowItems) to show
// `path` (bytes, used as they stand); where no file manager answers, opens the file's
// folder with xdg-open, the desktop's default handler for folders. When that fails too,
// a message through `dialogs` on `parent` says what could not be opened and why: at once
// when xdg-open cannot be started, else when it ends badly (it runs on while the event
// loop does; a message for a `parent` closed meanwhile is not shown).
void ShowInFileManager(const std::string& path, ModalDialogs& dialogs, QWidget* parent);

// The file: URI of a path's bytes, every byte that is not plain kept percent-encoded, so
// that names that are not valid UTF-8 reach the file manager unchanged.
QByteArray FileUri(const std::string& path);

}  // namespace quenvik
