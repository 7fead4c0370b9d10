// Quenvik: start-up. The main window first (its creation loads the settings), then the
// hidden viewer, then the main window is shown until it closes.

#include "app/app_dir.h"
#include "app/app_icon.h"
#include "app/dev_hooks.h"
#include "app/form_main.h"
#include "app/modal_dialogs.h"
#include "app/quenvik_application.h"
#include "app/viewer/form_viewer.h"

int main(int argc, char** argv) {
  quenvik::TQuenvikApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quenvik"));
  QApplication::setWindowIcon(quenvik::AppIcon());

  quenvik::TQtModalDialogs dialogs;
  app.SetFailureReporter([&dialogs](const std::string& message) {
    dialogs.ShowMessage(QApplication::activeWindow(), message);
  });
  quenvik::TForm1Setup setup;
  setup.AppDir = quenvik::ProgramFolder();
  setup.Dialogs = &dialogs;
  quenvik::TForm1 Form1(std::move(setup));

  quenvik::TFormViewer FormViewer;
  Form1.SetViewer(&FormViewer,
                  [&FormViewer](const std::string& sheet) { FormViewer.ShowSheet(sheet); });

  Form1.show();
  quenvik::ArmDevHooks(Form1, FormViewer);
  return QApplication::exec();
}
