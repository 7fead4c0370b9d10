// The "About" page: the program's name, version and thanks.
#pragma once

#include <QCoreApplication>
#include <QWidget>

class QLabel;
class QResizeEvent;
class QTabWidget;

namespace quenvik {

class AboutPage : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(quenvik::TForm1)

 public:
  // Builds the page as the next tab of `tabs`.
  explicit AboutPage(QTabWidget& tabs);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* aboutText_ = nullptr;
};

}  // namespace quenvik
