// Drops a tree of 100,000 files in 1,000 folders (half of them listed types) on the file
// list, offscreen, and sets it against walks of the same tree that do less. Each mode runs
// in a process of its own (its peak memory is its own), the modes in interleaved rounds.
//
//   files_bench [--tree DIR] [--rounds N] [--before OLDER_files_bench]
//                                               all modes, side by side, with ratios (an
//                                               older build's drop in the same rounds)
//   files_bench [--tree DIR] MODE               one run of: walk, sorted, rows, real, perfile
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/list_views/file_list_table.h"
#include "app/list_views/file_list_views.h"
#include "files/file_collection.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "files/file_manager_order.h"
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

// CPU time of the calling thread alone, user and system, in ms.
double ThreadCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// CPU time of the whole process, every thread, user and system, in ms.
double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One measured stretch: CPU and wall time.
struct Span {
  double cpuMs = 0;
  double wallMs = 0;
};

class Stopwatch {
 public:
  Stopwatch() : cpu0_(CpuMs()), wall0_(Clock::now()) {}
  Span Stop() const { return {CpuMs() - cpu0_, Ms(Clock::now() - wall0_)}; }

 private:
  double cpu0_;
  Clock::time_point wall0_;
};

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

struct Counter : quenvik::WalkTarget {
  long files = 0;
  bool AllowDir() const override { return true; }
  bool SubFolders() const override { return true; }
  void Report(const std::string&) override { ++files; }
};

// The bare walk: readdir's order, entry types trusted, files counted.
Span RunWalk(const std::string& tree) {
  Counter counter;
  Stopwatch watch;
  quenvik::DropPath(counter, tree);
  const Span span = watch.Stop();
  if (counter.files != kFiles) std::fprintf(stderr, "walk saw %ld files\n", counter.files);
  return span;
}

// The floor: the same walk sorting each folder by ICU collation keys, one per name.
struct SortingCounter final : Counter {
  mutable quenvik::NameOrder order;
  void OrderEntries(std::vector<quenvik::FolderEntry>& entries) const override {
    order.Sort(entries);
  }
};

Span RunSorted(const std::string& tree) {
  SortingCounter counter;
  Stopwatch watch;
  quenvik::DropPath(counter, tree);
  const Span span = watch.Stop();
  if (counter.files != kFiles) std::fprintf(stderr, "sorted walk saw %ld files\n", counter.files);
  return span;
}

// The unsorted walk with the type check, rows appended one by one to a model no view
// shows, no event processing.
struct Appender final : quenvik::WalkTarget {
  FileListModel& model;
  const QListWidget& types;
  Appender(FileListModel& m, const QListWidget& t) : model(m), types(t) {}
  bool AllowDir() const override { return true; }
  bool SubFolders() const override { return true; }
  void Report(const std::string& f) override { quenvik::AddDroppedFile(model, types, f); }
};

Span RunRows(const std::string& tree) {
  FileListModel model;
  QListWidget types;
  FillTypes(types);
  Appender appender(model, types);
  Stopwatch watch;
  quenvik::DropPath(appender, tree);
  const Span span = watch.Stop();
  if (model.rowCount() != kFiles / 2) std::fprintf(stderr, "rows: %d\n", model.rowCount());
  return span;
}

struct RealRun {
  Span drop;               // drop sent until the last file is handled
  double windowCpuMs = 0;  // of drop.cpuMs, what the window's thread spent
  double settleMs = 0;     // the last repaint after it
  double maxInputGapMs = 0;
  double maxPaintGapMs = 0;
  int paints = 0;
};

// Records when the event loop turns (a zero timer fires at each processing of events) and
// when the list paints (its rows or its scroll bar).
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

// A real drop on a shown list: through the batch handler (the walk and sort on a thread of
// their own) or, `perFile`, through the per-file handler with the event pump.
RealRun RunReal(const std::string& tree, bool perFile) {
  FileListModel model;
  QWidget window;
  window.resize(760, 300);
  auto* lvFiles = new quenvik::FileListTable(&window);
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
  if (perFile) {
    dropper->SetOnDrop([&](quenvik::TFileDropper*, const std::string& filename) {
      ++reported;
      quenvik::AddDroppedFile(model, *types, filename);
      pump.AfterFile();
    });
    dropper->SetOnFolder([&] { pump.AfterFile(); });
  } else {
    dropper->SetOnBatch([&](quenvik::TFileDropper*, const quenvik::PathBatch& files) {
      reported += static_cast<long>(files.Size());
      quenvik::AddDroppedFiles(model, *types, files);
    });
  }
  dropper->Attach();
  window.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();

  Watch watch;
  // What shows the list growing: its rows while they are in view, then its scroll bar.
  lvFiles->viewport()->installEventFilter(&watch);
  lvFiles->verticalScrollBar()->installEventFilter(&watch);
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] { watch.turns.push_back(Clock::now()); });
  // The pump turns the loop by itself; a waiting loop is woken every 5 ms, not spun.
  heartbeat.start(perFile ? 0 : 5);

  QMimeData mime;
  QByteArray url = "file://" + QByteArray::fromStdString(tree).toPercentEncoding("/") + "\r\n";
  mime.setData("text/uri-list", url);
  RealRun run;
  Stopwatch stopwatch;
  const double windowCpu0 = ThreadCpuMs();
  const auto t0 = Clock::now();
  watch.turns.push_back(t0);
  watch.paints.push_back(t0);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(lvFiles->viewport(), &enter);
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(lvFiles->viewport(), &drop);
  if (!drop.isAccepted()) {
    std::fprintf(stderr, "the drop of %s was refused\n", tree.c_str());
    std::exit(1);
  }
  // Until every file is in, or the walk ended short of them (a changed tree): never longer.
  const auto deadline = t0 + std::chrono::minutes(5);
  while (reported < kFiles && (perFile || dropper->Walking()) && Clock::now() < deadline) {
    QCoreApplication::processEvents(perFile ? QEventLoop::AllEvents
                                            : QEventLoop::WaitForMoreEvents);
  }
  run.drop = stopwatch.Stop();
  run.windowCpuMs = ThreadCpuMs() - windowCpu0;
  const auto t1 = Clock::now();
  if (reported != kFiles) std::fprintf(stderr, "the drop yielded %ld files\n", reported);
  heartbeat.stop();
  run.maxInputGapMs = Watch::MaxGap(watch.turns, t1);
  run.maxPaintGapMs = Watch::MaxGap(watch.paints, t1);
  run.paints = static_cast<int>(watch.paints.size()) - 1;
  QCoreApplication::processEvents();
  run.settleMs = Ms(Clock::now() - t1);
  if (model.rowCount() != kFiles / 2) std::fprintf(stderr, "rows: %d\n", model.rowCount());
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// One run of `mode`; prints "cpu_ms wall_ms peak_kib" (and, for drops, the gaps) on one line.
int RunMode(const std::string& mode, const std::string& tree) {
  Span span;
  std::string extra;
  if (mode == "walk") {
    span = RunWalk(tree);
  } else if (mode == "sorted") {
    span = RunSorted(tree);
  } else if (mode == "rows") {
    span = RunRows(tree);
  } else if (mode == "real" || mode == "perfile") {
    const RealRun r = RunReal(tree, mode == "perfile");
    span = r.drop;
    char text[200];
    std::snprintf(text, sizeof text, " %.1f %.1f %d %.1f %.2f", r.maxInputGapMs, r.maxPaintGapMs,
                  r.paints, r.settleMs, r.windowCpuMs);
    extra = text;
  } else {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }
  std::printf("%.2f %.2f %ld%s\n", span.cpuMs, span.wallMs, PeakRssKiB(), extra.c_str());
  return 0;
}

struct Samples {
  std::vector<double> cpu, wall, input, paint, windowCpu;
  long peakKiB = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string tree = DefaultTree();
  int rounds = 7;
  std::string mode;
  std::string before;  // an older build's files_bench, whose drop runs in the same rounds
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--tree" && i + 1 < argc) {
      tree = argv[++i];
    } else if (arg == "--before" && i + 1 < argc) {
      before = argv[++i];
    } else if ((arg == "--rounds" || arg == "--runs") && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      mode = arg;
    }
  }
  // A drop carries absolute file URLs: a relative tree is taken from the current folder.
  tree = std::filesystem::absolute(tree).lexically_normal().string();
  if (tree.size() > 1 && tree.back() == '/') tree.pop_back();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  if (!mode.empty()) return RunMode(mode, tree);

  MakeTree(tree);
  RunWalk(tree);  // a warm cache for everyone
  std::printf("tree: %s (%d files in %d folders, half of listed types), %d interleaved rounds\n",
              tree.c_str(), kFiles, kGroups * kFoldersPerGroup, rounds);
  std::fflush(stdout);
  std::vector<std::string> modes = {"walk", "sorted", "rows", "real", "perfile"};
  if (!before.empty()) modes.insert(modes.begin() + 3, "real-before");
  std::map<std::string, Samples> samples;
  for (int round = 0; round < rounds; ++round) {
    for (const std::string& m : modes) {
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      const bool older = m == "real-before";
      child.start(
          older ? QString::fromLocal8Bit(before.c_str()) : QCoreApplication::applicationFilePath(),
          {"--tree", QString::fromLocal8Bit(tree.c_str()),
           QString::fromStdString(older ? "real" : m)});
      child.waitForFinished(-1);
      const QList<QByteArray> f = child.readAllStandardOutput().simplified().split(' ');
      if (f.size() < 3) continue;
      Samples& s = samples[m];
      s.cpu.push_back(f[0].toDouble());
      s.wall.push_back(f[1].toDouble());
      s.peakKiB = std::max(s.peakKiB, f[2].toLong());
      if (f.size() >= 5) {
        s.input.push_back(f[3].toDouble());
        s.paint.push_back(f[4].toDouble());
      }
      if (f.size() >= 8) s.windowCpu.push_back(f[7].toDouble());
    }
  }
  const double floorCpu = Median(samples["sorted"].cpu);
  const double floorWall = Median(samples["sorted"].wall);
  std::printf("%-11s %10s %10s %9s %9s %10s\n", "mode", "CPU ms", "wall ms", "CPU x", "wall x",
              "peak MiB");
  for (const std::string& m : modes) {
    const Samples& s = samples[m];
    std::printf("%-11s %10.1f %10.1f %9.2f %9.2f %10.1f\n", m.c_str(), Median(s.cpu),
                Median(s.wall), Median(s.cpu) / floorCpu, Median(s.wall) / floorWall,
                s.peakKiB / 1024.0);
    if (!s.input.empty()) {
      std::printf(
          "            longest gap without event processing %.1f ms, without a repaint %.1f ms\n",
          *std::max_element(s.input.begin(), s.input.end()),
          *std::max_element(s.paint.begin(), s.paint.end()));
    }
    if (!s.windowCpu.empty()) {
      std::printf("            of its CPU time, the window's thread %.1f ms\n",
                  Median(s.windowCpu));
    }
  }
  std::printf("ratios against 'sorted' (the walk sorting each folder by ICU keys); load %s", [] {
    static char load[64] = "?\n";
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
      if (std::fgets(load, sizeof load, f) == nullptr) std::snprintf(load, 3, "?\n");
      std::fclose(f);
    }
    return load;
  }());
  return 0;
}
