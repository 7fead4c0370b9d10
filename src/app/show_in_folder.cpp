/*
 * Shows a file in the desktop's file manager. It first asks over the session D-Bus for
 * FileManager1's ShowItems with the file's URI, waiting at most kReplyTimeoutMs. With no bus or no
 * good reply, it opens the file's folder through QDesktopServices instead.
 */
#include "app/show_in_folder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

#include "files/path_rules.h"

namespace quenvik {

namespace {
// A file manager that is there answers at once; one that is not must not hang the window.
constexpr int kReplyTimeoutMs = 3000;
}  // namespace

QByteArray FileUri(const std::string& path) {
  const QByteArray bytes = QByteArray::fromStdString(path);
  return "file://" + bytes.toPercentEncoding("/");
}

void ShowInFileManager(const std::string& path) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, left empty here.
    call << QStringList{QString::fromLatin1(FileUri(path))} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyTimeoutMs);
    // An error reply or a timeout falls through to opening the folder.
    if (reply.type() == QDBusMessage::ReplyMessage) return;
  }
  QDesktopServices::openUrl(QUrl::fromEncoded(FileUri(ExtractFileDir(path))));
}

}  // namespace quenvik
