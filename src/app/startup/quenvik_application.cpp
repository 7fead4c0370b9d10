#include "app/startup/quenvik_application.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <utility>

namespace quenvik {

QuenvikApplication::QuenvikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void QuenvikApplication::SetFailureReporter(FailureReporter reporter) {
  reporter_ = std::move(reporter);
}

bool QuenvikApplication::notify(QObject* receiver, QEvent* event) {
  // A handler that fails (a walk's handler during a drop, say) ends that handler only;
  // the user is told and the program goes on.
  std::string message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    message = failure.what();
  } catch (...) {
    message = QCoreApplication::translate("QuenvikApplication", "Unexpected failure").toStdString();
  }
  if (message.empty())
    message = QCoreApplication::translate("QuenvikApplication", "Unexpected failure").toStdString();
  if (reporter_) {
    reporter_(message);
  } else {
    std::fprintf(stderr, "quenvik: %s\n", message.c_str());
  }
  return false;
}

}  // namespace quenvik
