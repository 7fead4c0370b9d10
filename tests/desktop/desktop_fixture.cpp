/*
 * Gives each BusConnection its own connection to the shared test bus, under a name unique within
 * the process, and closes it by that name on destruction. StderrCapture points descriptor 2 at a
 * file in its own temporary folder and puts the saved descriptor back when destroyed.
 */
#include "desktop/desktop_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace quenvik::test {

namespace {
QString NextConnectionName() {
  static int made = 0;
  return QStringLiteral("test-connection-%1").arg(++made);
}
}  // namespace

BusConnection::BusConnection()
    : name_(NextConnectionName()),
      bus_(QDBusConnection::connectToBus(QString::fromStdString(SharedBus().Address()), name_)) {}

BusConnection::~BusConnection() { QDBusConnection::disconnectFromBus(name_); }

StderrCapture::StderrCapture() {
  // Flushed first so output buffered earlier reaches the real stderr, not the file.
  std::fflush(stderr);
  saved_ = ::dup(STDERR_FILENO);
  const int file = ::open((dir_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
}

StderrCapture::~StderrCapture() {
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

std::string StderrCapture::Text() const {
  std::fflush(stderr);
  return ReadFile(dir_ / "stderr");
}

}  // namespace quenvik::test
