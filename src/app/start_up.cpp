/*
 * Starts the program: the application object with its name and icon, a failure reporter that shows
 * messages through the modal dialogs, the main window, and the viewer tied to it, then runs the
 * event loop.
 */
#include "app/start_up.h"

#include "app/app_dir.h"
#include "app/app_icon.h"
#include "app/form_main.h"
#include "app/modal_dialogs.h"
#include "app/quenvik_application.h"
#include "app/viewer/form_viewer.h"

namespace quenvik {

int RunQuenvik(int& argc, char** argv, const TStartHook& hook) {
  TQuenvikApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quenvik"));
  QApplication::setWindowIcon(AppIcon());

  TQtModalDialogs dialogs;
  app.SetFailureReporter([&dialogs](const std::string& message) {
    dialogs.ShowMessage(QApplication::activeWindow(), message);
  });
  TForm1Setup setup;
  setup.AppDir = ProgramFolder();
  setup.Dialogs = &dialogs;
  TForm1 Form1(std::move(setup));

  TFormViewer FormViewer;
  Form1.SetViewer(&FormViewer,
                  [&FormViewer](const std::string& sheet) { FormViewer.ShowSheet(sheet); });

  Form1.show();
  // The hook sees the window already shown and runs before any queued event is handled.
  if (hook) hook(Form1, FormViewer);
  return QApplication::exec();
}

}  // namespace quenvik
