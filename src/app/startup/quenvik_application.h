// The application object: a QApplication that turns a failure escaping from any event
// handler into a message instead of ending the program.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace quenvik {

class QuenvikApplication : public QApplication {
 public:
  // Shows the message of an unexpected failure; called on the GUI thread.
  using FailureReporter = std::function<void(const std::string& message)>;

  QuenvikApplication(int& argc, char** argv);

  void SetFailureReporter(FailureReporter reporter);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  FailureReporter reporter_;
};

}  // namespace quenvik
