/*
 * Carries out the hidden switches: print the list's paths, quit once shown, or drive the main
 * window through runs and save PNG shots of its pages, the viewer and the list's states, light
 * then dark. ArmDevHooks checks the switches in that order and queues only the first one set.
 * Every save's result folds into the exit code.
 */
#include "app/startup/dev_hooks.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QPalette>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/viewer/form_viewer.h"
#include "app/widgets/sample_dark_scheme.h"
#include "app/window/form_main.h"
#include "app/window/form_probe.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"

namespace quenvik {

namespace {

// Five fixed passes of processEvents let layouts and repaints from the last change land before a
// grab.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool Save(QWidget& widget, const QString& path) {
  const bool ok = widget.grab().save(path, "PNG");
  std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
  return ok;
}

// Presses Generate and lets events through until the run has ended.
void RunToEnd(TForm1& form) {
  // After the click, events are waited for up to 50 ms at a time while Running holds, so the run's
  // signals keep being handled.
  FormProbe(form).Button1Click();
  while (form.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The list during and after a run of `folder`/run (made and failed rows), with
// `folder`/later added after it (rows whose sheet is present). The run's summary box is
// saved too and closed.
bool ListStates(TForm1& form, const QString& dir, const std::string& folder) {
  const FormProbe probe(form);
  probe.Controls().PageControl1->setCurrentIndex(0);
  // Removing every index from 0 to count-1 empties the list, so the shots show only this folder's
  // rows.
  std::vector<int> rows(static_cast<std::size_t>(probe.FileList().rowCount()));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  probe.FileList().RemoveRows(std::move(rows));
  probe.FileDropper1().DropPaths({folder + "/run"});
  bool ok = true;
  // Every 200 ms a modal widget, if there is one, is taken as the run's summary box, saved and
  // closed.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      Settle();
      ok = Save(*box, dir + QStringLiteral("/run-summary.png")) && ok;
      box->close();
    }
  });
  closer.start(200);
  // The list while its first tool runs: the rows keep their colours during a run.
  bool shotRunning = false;
  // Each run made while connected gets a row handler; only the first kStarted event saves the
  // window, giving one shot mid-run.
  const QMetaObject::Connection created =
      QObject::connect(&form, &TForm1::runCreated, [&](GenerateRun* run) {
        QObject::connect(run, &GenerateRun::rowChanged, &form, [&](std::uint64_t, RowEvent event) {
          if (event != RowEvent::kStarted || shotRunning) return;
          shotRunning = true;
          ok = Save(form, dir + QStringLiteral("/list-running.png")) && ok;
        });
      });
  RunToEnd(form);
  // Dropping the connection and stopping the timer keeps later runs and dialogs from being shot or
  // closed.
  QObject::disconnect(created);
  closer.stop();
  probe.FileDropper1().DropPaths({folder + "/later"});
  probe.Controls().lvFiles->clearSelection();
  Settle();
  return Save(form, dir + QStringLiteral("/list-states.png")) && ok;
}

void TakeScreenshots(TForm1& form, TFormViewer& viewer, const QString& dir,
                     const std::string& movie, const std::string& statesFolder) {
  const FormProbe probe(form);
  QDir().mkpath(dir);
  bool ok = true;
  if (!movie.empty()) {
    probe.FileDropper1().DropPath(movie);
    RunToEnd(form);
    Settle();
    // The first row is selected only when the run left one; an empty list has no valid index.
    if (probe.FileList().rowCount() > 0) {
      probe.Controls().lvFiles->selectionModel()->select(
          probe.FileList().index(0, 0),
          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    Settle();
  }
  static const char* const kPages[] = {"files", "settings", "filetypes", "about"};
  for (int page = 0; page < 4; ++page) {
    probe.Controls().PageControl1->setCurrentIndex(page);
    Settle();
    ok = Save(form, dir + QStringLiteral("/page%1-%2.png").arg(page + 1).arg(kPages[page])) && ok;
  }
  // A hidden viewer means no sheet was shown, and it makes the exit code 1.
  if (viewer.isVisible()) {
    ok = Save(viewer, dir + QStringLiteral("/viewer.png")) && ok;
  } else {
    std::fprintf(stderr, "the viewer is not shown: no sheet for the movie\n");
    ok = false;
  }
  if (!statesFolder.empty()) ok = ListStates(form, dir, statesFolder) && ok;
  // The "Settings" and "Filetypes" pages (and the list's states) on a dark colour scheme.
  QApplication::setPalette(SampleDarkScheme());
  if (!statesFolder.empty()) {
    probe.Controls().PageControl1->setCurrentIndex(0);
    Settle();
    ok = Save(form, dir + QStringLiteral("/list-states-dark.png")) && ok;
  }
  for (int page : {1, 2}) {
    probe.Controls().PageControl1->setCurrentIndex(page);
    Settle();
    ok = Save(form, dir + QStringLiteral("/page%1-%2-dark.png").arg(page + 1).arg(kPages[page])) &&
         ok;
  }
  QApplication::exit(ok ? 0 : 1);
}

}  // namespace

void ArmDevHooks(TForm1& form, const std::function<TFormViewer&()>& viewer) {
  if (const char* print = std::getenv("QUENVIK_PRINT_LIST"); print && *print) {
    // Queued after the adding of the command line's files, so it sees their rows.
    QTimer::singleShot(0, qApp, [&form] {
      const FormProbe probe(form);
      // The caption is a string_view, so it is printed with an explicit length rather than relying
      // on a terminating null.
      for (int row = 0; row < probe.FileList().rowCount(); ++row) {
        const std::string_view path = probe.FileList().Entry(row).Caption();
        std::printf("%.*s\n", static_cast<int>(path.size()), path.data());
      }
      std::fflush(stdout);
      QApplication::exit(0);
    });
    return;
  }
  if (const char* quit = std::getenv("QUENVIK_QUIT_WHEN_SHOWN"); quit && *quit) {
    // A zero-delay timer fires once the event loop starts, after the window is shown.
    QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    return;
  }
  if (const char* dir = std::getenv("QUENVIK_SCREENSHOTS"); dir && *dir) {
    const char* movie = std::getenv("QUENVIK_SCREENSHOT_MOVIE");
    const char* states = std::getenv("QUENVIK_SCREENSHOT_STATES");
    const QString out = QString::fromLocal8Bit(dir);
    const std::string moviePath = movie ? movie : "";
    const std::string statesFolder = states ? states : "";
    // Copies of viewer and the strings go into the lambda, which outlives this call; form is taken
    // by reference and must still exist when the timer fires 200 ms later.
    QTimer::singleShot(200, qApp, [&form, viewer, out, moviePath, statesFolder] {
      TakeScreenshots(form, viewer(), out, moviePath, statesFolder);
    });
  }
}

}  // namespace quenvik
