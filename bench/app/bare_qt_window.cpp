// The yardstick for Quenvik's start-up: a bare Qt window of the main window's size,
// shown, then the program quits once the event loop runs. With the argument "text" the
// window shows one line of text, so Qt's font database is loaded as any real window needs.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(760, 297);
  if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
    new QLabel(QStringLiteral("Quenvik"), &window);
  }
  window.show();
  QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
  return QApplication::exec();
}
