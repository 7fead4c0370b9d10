#include "app/window/about_page.h"

#include <QLabel>
#include <QResizeEvent>
#include <QStringList>
#include <QTabWidget>

#include "base/version.h"

namespace quenvik {

AboutPage::AboutPage(QTabWidget& tabs) {
  setObjectName(QStringLiteral("TabSheet4"));
  tabs.addTab(this, tr("About"));
  const QStringList lines = {
      QString(),
      QString(),
      QString(),
      QString(),
      QStringLiteral("Quenvik"),
      QString(),
      tr("Version %1").arg(QStringLiteral(QUENVIK_VERSION)),
      QString(),
      tr("Thumbnail sheets of your movies, drawn by the Quenvik sheet tool"),
      tr("(mtn.exe, built beside this program)."),
      QString(),
      tr("Made with Qt, FFmpeg, libjpeg-turbo, FreeType and fontconfig."),
      tr("Thanks to everyone who builds and maintains them."),
  };
  aboutText_ = new QLabel(lines.join(QLatin1Char('\n')), this);
  aboutText_->setObjectName(QStringLiteral("Label9"));
  aboutText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void AboutPage::resizeEvent(QResizeEvent* event) {
  // Fills the whole page, whatever size the tab widget gives it. Placed by hand, not by a
  // layout: the tab widget asks a layout for its size hint, which lays out every line of
  // the text, each time the window is first shown.
  aboutText_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

}  // namespace quenvik
