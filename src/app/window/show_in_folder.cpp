#include "app/window/show_in_folder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/window/modal_dialogs.h"
#include "files/display_text.h"
#include "files/path_rules.h"

namespace quenvik {

namespace {

// A file manager that is there answers at once; one that is not must not hang the window.
constexpr int kReplyTimeoutMs = 3000;

class ShowInFolder {
  Q_DECLARE_TR_FUNCTIONS(ShowInFolder)
};

// Why the file manager did not show the file; empty when it did.
QString AskFileManager(const std::string& path) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return ShowInFolder::tr("there is no session bus");
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QString::fromLatin1(FileUri(path))} << QString();
  const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return {};
  return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// The last line of xdg-open's error output that holds more than blanks.
QString LastLine(const QByteArray& output) {
  const QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'));
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (!it->trimmed().isEmpty()) return it->trimmed();
  }
  return {};
}

// Opens the folder with xdg-open (one argument, no shell) and calls `failed` with the reason
// when it cannot be started or ends badly.
void OpenWithXdgOpen(const QByteArray& folderUri, std::function<void(const QString&)> failed) {
  // Not parented: closing the window must not end an xdg-open that still starts the file
  // manager (some wait for it). The object goes when xdg-open has ended.
  auto* process = new QProcess;
  process->setProgram(QStringLiteral("xdg-open"));
  process->setArguments({QString::fromLatin1(folderUri)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  QObject::connect(
      process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        failed(ShowInFolder::tr("xdg-open could not be started: %1").arg(process->errorString()));
        process->deleteLater();
      });
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed](int exitCode, QProcess::ExitStatus status) {
                     const QString said = LastLine(process->readAllStandardError());
                     if (status == QProcess::CrashExit) {
                       failed(ShowInFolder::tr("xdg-open ended abnormally"));
                     } else if (exitCode != 0) {
                       const QString why =
                           ShowInFolder::tr("xdg-open ended with exit code %1").arg(exitCode);
                       failed(said.isEmpty() ? why : why + QStringLiteral(": ") + said);
                     }
                     process->deleteLater();
                   });
  process->start(QIODevice::ReadOnly);
}

void ShowInFileManager(const std::string& path,
                       const std::function<void(const QString&)>& tellUser) {
  const QString noFileManager = AskFileManager(path);
  if (noFileManager.isEmpty()) return;
  const std::string folder = ExtractFileDir(path);
  OpenWithXdgOpen(FileUri(folder), [=](const QString& xdgOpenFailure) {
    tellUser(ShowInFolder::tr("The folder %1 could not be opened.").arg(DisplayText(folder)) +
             QLatin1Char('\n') +
             ShowInFolder::tr("No file manager answered: %1").arg(noFileManager) +
             QLatin1Char('\n') + xdgOpenFailure);
  });
}

}  // namespace

QByteArray FileUri(const std::string& path) {
  const QByteArray bytes = QByteArray::fromStdString(path);
  return "file://" + bytes.toPercentEncoding("/");
}

void ShowInFileManager(const std::string& path, ModalDialogs& dialogs, QWidget* parent) {
  const QPointer<QWidget> window = parent;
  ModalDialogs* const shownBy = &dialogs;
  ShowInFileManager(path, [window, hadWindow = parent != nullptr, shownBy](const QString& text) {
    if (hadWindow && window.isNull()) return;
    shownBy->ShowMessage(window, text.toLocal8Bit().toStdString());
  });
}

}  // namespace quenvik
