#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quenvik");
  QWidget w;
  w.setWindowTitle("Quenvik");
  w.show();
  return app.exec();
}
