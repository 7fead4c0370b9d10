// Drops a tree of 100,000 files in 1,000 folders (half of them listed types) on the file
// list, offscreen, and compares it with the same walk appending rows with no event
// processing. Each mode runs in a process of its own so its peak memory is its own.
//
//   files_bench [--tree DIR] [--runs N]          all modes, side by side
//   files_bench [--tree DIR] [--runs N] MODE     one of: walk, floor, real
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/list_views/file_list_views.h"
#include "files/file_collection.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "files/folder_walk.h"

namespace {

using Clock = std::chrono::steady_clock;
using quenvik::FileListModel;

constexpr int kGroups = 10;
constexpr int kFoldersPerGroup = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kFiles = kGroups * kFoldersPerGroup * kFilesPerFolder;
const char* const kListed[] = {".avi", ".mpg", ".mpeg", ".wmv"};
const char* const kUnlisted[] = {".txt", ".jpg", ".srt", ".nfo"};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string DefaultTree() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base = cache != nullptr && *cache != '\0' ? cache
                     : home != nullptr                  ? std::string(home) + "/.cache"
                                                        : "/tmp";
  return base + "/quenvik-bench/files-tree";
}

// Made once; a marker (a dot name, which walks skip) says the tree is whole.
void MakeTree(const std::string& root) {
  const std::string marker = root + "/.complete";
  if (std::filesystem::exists(marker)) return;
  std::fprintf(stderr, "making %d files under %s ...\n", kFiles, root.c_str());
  char name[256];
  for (int g = 0; g < kGroups; ++g) {
    for (int f = 0; f < kFoldersPerGroup; ++f) {
      std::snprintf(name, sizeof name, "%s/group %02d/season %03d", root.c_str(), g, f);
      const std::string folder = name;
      std::filesystem::create_directories(folder);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        const char* ext = (i % 2 == 0) ? kListed[i / 2 % 4] : kUnlisted[i / 2 % 4];
        std::snprintf(name, sizeof name, "%s/Episode %03d - some title here%s", folder.c_str(), i,
                      ext);
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
      }
    }
  }
  const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

void FillTypes(QListWidget& types) {
  for (const char* t : kListed) types.addItem(QString::fromLatin1(t));
}

struct Counter final : quenvik::WalkTarget {
  long files = 0;
  bool AllowDir() const override { return true; }
  bool SubFolders() const override { return true; }
  void Report(const std::string&) override { ++files; }
};

// The bare walk: trusts entry types, reports to a counter.
double RunWalk(const std::string& tree) {
  Counter counter;
  const auto t0 = Clock::now();
  quenvik::DropPath(counter, tree);
  const double ms = Ms(Clock::now() - t0);
  if (counter.files != kFiles) std::fprintf(stderr, "walk saw %ld files\n", counter.files);
  return ms;
}

// The floor: the same walk and type check, rows appended to a model no view shows, and no
// event processing.
struct Appender final : quenvik::WalkTarget {
  FileListModel& model;
  const QListWidget& types;
  Appender(FileListModel& m, const QListWidget& t) : model(m), types(t) {}
  bool AllowDir() const override { return true; }
  bool SubFolders() const override { return true; }
  void Report(const std::string& f) override { quenvik::AddDroppedFile(model, types, f); }
};

double RunFloor(const std::string& tree, FileListModel& model, const QListWidget& types) {
  model.RemoveRows([&] {
    std::vector<int> all(static_cast<std::size_t>(model.rowCount()));
    for (int i = 0; i < model.rowCount(); ++i) all[static_cast<std::size_t>(i)] = i;
    return all;
  }());
  Appender appender(model, types);
  const auto t0 = Clock::now();
  quenvik::DropPath(appender, tree);
  return Ms(Clock::now() - t0);
}

struct RealRun {
  double walkMs = 0;    // drop sent until the last file is handled
  double settleMs = 0;  // the last repaint after it
  double maxInputGapMs = 0;
  double maxPaintGapMs = 0;
  int paints = 0;
};

// Records when the event loop turns (a zero timer fires at each processing of events) and
// when the list's viewport paints.
class Watch : public QObject {
 public:
  std::vector<Clock::time_point> turns, paints;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) paints.push_back(Clock::now());
    return false;
  }
  static double MaxGap(const std::vector<Clock::time_point>& times, Clock::time_point end) {
    double gap = 0;
    for (std::size_t i = 1; i < times.size(); ++i) gap = std::max(gap, Ms(times[i] - times[i - 1]));
    if (!times.empty()) gap = std::max(gap, Ms(end - times.back()));
    return gap;
  }
};

RealRun RunReal(const std::string& tree) {
  FileListModel model;
  QWidget window;
  window.resize(760, 300);
  auto* lvFiles = new QTableView(&window);
  lvFiles->setGeometry(8, 28, 721, 185);
  auto* types = new QListWidget(&window);
  types->setGeometry(8, 220, 705, 60);
  quenvik::ConfigureFileList(*lvFiles, model);
  lvFiles->setColumnWidth(FileListModel::kCaption, 0);
  quenvik::ConfigureFileTypesList(*types);
  FillTypes(*types);

  quenvik::DropEventPump pump;
  long reported = 0;
  auto* dropper = new quenvik::TFileDropper(&window);
  dropper->SetDropSite(lvFiles);
  dropper->SetAllowDir(true);
  dropper->SetSubFolders(true);
  dropper->SetOnDrop([&](quenvik::TFileDropper*, const std::string& filename) {
    ++reported;
    quenvik::AddDroppedFile(model, *types, filename);
    pump.AfterFile();
  });
  dropper->Attach();
  window.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();

  Watch watch;
  lvFiles->viewport()->installEventFilter(&watch);
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] { watch.turns.push_back(Clock::now()); });
  heartbeat.start(0);

  QMimeData mime;
  QByteArray url = "file://" + QByteArray::fromStdString(tree).toPercentEncoding("/") + "\r\n";
  mime.setData("text/uri-list", url);
  RealRun run;
  const auto t0 = Clock::now();
  watch.turns.push_back(t0);
  watch.paints.push_back(t0);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(lvFiles->viewport(), &enter);
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(lvFiles->viewport(), &drop);
  while (reported < kFiles) QCoreApplication::processEvents();
  const auto t1 = Clock::now();
  heartbeat.stop();
  run.maxInputGapMs = Watch::MaxGap(watch.turns, t1);
  run.maxPaintGapMs = Watch::MaxGap(watch.paints, t1);
  run.paints = static_cast<int>(watch.paints.size()) - 1;
  QCoreApplication::processEvents();
  run.walkMs = Ms(t1 - t0);
  run.settleMs = Ms(Clock::now() - t1);
  if (model.rowCount() != kFiles / 2) std::fprintf(stderr, "rows: %d\n", model.rowCount());
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

int RunMode(const std::string& mode, const std::string& tree, int runs) {
  if (mode == "walk") {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) ms.push_back(RunWalk(tree));
    std::printf("walk   median %8.1f ms  best %8.1f ms  peak RSS %6.1f MiB\n", Median(ms),
                *std::min_element(ms.begin(), ms.end()), PeakRssKiB() / 1024.0);
    return 0;
  }
  if (mode == "floor") {
    FileListModel model;
    QListWidget types;
    FillTypes(types);
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) ms.push_back(RunFloor(tree, model, types));
    std::printf("floor  median %8.1f ms  best %8.1f ms  peak RSS %6.1f MiB  rows %d\n", Median(ms),
                *std::min_element(ms.begin(), ms.end()), PeakRssKiB() / 1024.0, model.rowCount());
    return 0;
  }
  if (mode == "real") {
    std::vector<double> ms, input, paint, settle;
    int paints = 0;
    for (int i = 0; i < runs; ++i) {
      const RealRun r = RunReal(tree);
      ms.push_back(r.walkMs);
      input.push_back(r.maxInputGapMs);
      paint.push_back(r.maxPaintGapMs);
      settle.push_back(r.settleMs);
      paints = r.paints;
    }
    std::printf(
        "real   median %8.1f ms  best %8.1f ms  peak RSS %6.1f MiB  (50,000 rows)\n"
        "       longest gap without event processing %.1f ms, without a repaint %.1f ms; "
        "%d repaints; last repaint %.1f ms\n",
        Median(ms), *std::min_element(ms.begin(), ms.end()), PeakRssKiB() / 1024.0,
        *std::max_element(input.begin(), input.end()),
        *std::max_element(paint.begin(), paint.end()), paints, Median(settle));
    return 0;
  }
  std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tree = DefaultTree();
  int runs = 5;
  std::string mode;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--tree" && i + 1 < argc) {
      tree = argv[++i];
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      mode = arg;
    }
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  if (!mode.empty()) return RunMode(mode, tree, runs);

  MakeTree(tree);
  RunWalk(tree);  // a warm cache for everyone
  std::printf("tree: %s (%d files in %d folders, half of listed types), %d runs each\n",
              tree.c_str(), kFiles, kGroups * kFoldersPerGroup, runs);
  std::fflush(stdout);
  for (const char* m : {"walk", "floor", "real"}) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--tree", QString::fromLocal8Bit(tree.c_str()), "--runs", QString::number(runs),
                 QString::fromLatin1(m)});
    child.waitForFinished(-1);
  }
  return 0;
}
