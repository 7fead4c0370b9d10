// The viewer on its own, for trying it by hand on a real screen:
//   viewer_demo MOVIE SHEET [MOVIE SHEET]...
// shows the first sheet; Page Down/Up step through the pairs. QUENVIK_PLAYER_COMMAND, when
// set, is the player command (else the desktop's default application opens the movie).
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/viewer/form_viewer.h"
#include "app/viewer/sheet_row_step.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s MOVIE SHEET [MOVIE SHEET]...\n", argv[0]);
    return 2;
  }
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 1; i + 1 < argc; i += 2) rows.emplace_back(argv[i], argv[i + 1]);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quenvik"));
  quenvik::TFormViewer viewer;
  if (const char* command = std::getenv("QUENVIK_PLAYER_COMMAND")) viewer.SetPlayerCommand(command);
  int current = 0;
  auto step = [&](int direction) {
    const auto row = quenvik::RowWithSheet(current, direction, static_cast<int>(rows.size()),
                                           [](int) { return true; });
    if (!row) return;
    current = *row;
    viewer.ShowSheet(rows[static_cast<std::size_t>(current)].second,
                     rows[static_cast<std::size_t>(current)].first);
  };
  QObject::connect(&viewer, &quenvik::TFormViewer::nextSheetRequested, [&] { step(+1); });
  QObject::connect(&viewer, &quenvik::TFormViewer::previousSheetRequested, [&] { step(-1); });
  viewer.ShowSheet(rows[0].second, rows[0].first);
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  viewer.setAttribute(Qt::WA_QuitOnClose, true);
  return QApplication::exec();
}
