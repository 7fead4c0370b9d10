#include "app/startup/start_up.h"

#include <unistd.h>

#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/app_dir.h"
#include "app/startup/program_arguments.h"
#include "app/startup/quenvik_application.h"
#include "app/startup/translations.h"
#include "app/viewer/form_viewer.h"
#include "app/widgets/app_icon.h"
#include "app/window/form_main.h"
#include "app/window/modal_dialogs.h"

namespace quenvik {

namespace {

std::string ProgramName(const char* argv0) {
  const std::string called = argv0 != nullptr && *argv0 ? argv0 : "quenvik";
  return called.substr(called.find_last_of('/') + 1);
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace

int RunQuenvik(int& argc, char** argv, const StartHook& hook) {
  // Our own command line, read before the toolkit starts: --help needs no display, and
  // a file named like a toolkit option is still a file.
  const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  const ProgramArguments args =
      ParseProgramArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (args.action) {
    case ProgramArguments::Action::kHelp:
      std::fputs(ProgramHelpText(program).c_str(), stdout);
      return 0;
    case ProgramArguments::Action::kVersion:
      std::fputs(ProgramVersionText().c_str(), stdout);
      return 0;
    case ProgramArguments::Action::kUsageError:
      std::fprintf(stderr, "%s: %s (usage: %s [FILE|FOLDER]..., see %s --help)\n", program.c_str(),
                   args.error.c_str(), program.c_str(), program.c_str());
      return 2;
    case ProgramArguments::Action::kRun:
      break;
  }
  // A path that names nothing is said on its own line; the others are still added.
  CommandLinePaths given = FindCommandLinePaths(args.paths, CurrentFolder());
  for (const std::string& missing : given.missing) {
    std::fprintf(stderr, "%s: cannot find %s\n", program.c_str(), missing.c_str());
  }
  std::vector<std::string> paths = std::move(given.found);

  int toolkitArgc = argc > 0 ? 1 : 0;
  QuenvikApplication app(toolkitArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Quenvik"));
  QApplication::setWindowIcon(AppIcon());
  QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId()));
  InstallTranslations(app, ProgramFolder());

  QtModalDialogs dialogs;
  app.SetFailureReporter([&dialogs](const std::string& message) {
    dialogs.ShowMessage(QApplication::activeWindow(), message);
  });
  Form1Setup setup;
  setup.AppDir = ProgramFolder();
  setup.Dialogs = &dialogs;
  TForm1 Form1(std::move(setup));

  // The viewer is made when a sheet is first shown: start-up need not build it.
  std::unique_ptr<TFormViewer> FormViewer;
  const TForm1::ViewerSource viewer = [&FormViewer, &Form1]() -> TFormViewer& {
    if (!FormViewer) {
      FormViewer = std::make_unique<TFormViewer>();
      FormViewer->KeepOnScreenOf(&Form1);
    }
    return *FormViewer;
  };
  Form1.LinkViewer(viewer);

  Form1.show();
  // The files and folders of the command line are added once the window is up, as a
  // drop of them would add them.
  if (!paths.empty()) {
    QTimer::singleShot(0, &Form1, [&Form1, paths, program] {
      // A file whose type is not listed is said, as a path that names nothing is.
      ReportUnlistedFiles(stderr, program, paths,
                          [&Form1](const std::string& file) { return Form1.ListsTypeOf(file); });
      Form1.AddPaths(paths);
    });
  }
  if (hook) hook(Form1, viewer);
  return QApplication::exec();
}

}  // namespace quenvik
