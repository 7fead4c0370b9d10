// "Show in Folder": the desktop's file manager opened on a file's folder, the file
// selected where the file manager can do that.
#pragma once

#include <QByteArray>
#include <string>

namespace quenvik {

// Asks the file manager over D-Bus (org.freedesktop.FileManager1.ShowItems) to show
// `path` (bytes, used as they stand); where no file manager answers, opens the file's
// folder with the desktop's default handler for folders.
void ShowInFileManager(const std::string& path);

// The file: URI of a path's bytes, every byte that is not plain kept percent-encoded, so
// that names that are not valid UTF-8 reach the file manager unchanged.
QByteArray FileUri(const std::string& path);

}  // namespace quenvik
