// Generate over many small movies through the run object, all at once (twice the cores of
// tools), against the floor: one call of the tool for all of them. N new 10-s clips (40 by
// default) are made once with ffmpeg; each round removes the sheets and makes them again,
// the run and the floor in turn, and a second measure beside them: as many tool calls at once as
// the run's tools, each with its share of the movies (what running at once costs by itself).
// Prints the medians of CPU time (user + sys: the tools' and,
// for the run, the program's own) and of wall time, their ratio, the tool processes the
// run started, and the load.
//
//   many_movies_bench TOOL [N] [RUNS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/run/generate_run.h"
#include "app/run/tool_queue.h"
#include "base/user_text.h"
#include "engine/command_line.h"
#include "engine/process_start.h"
#include "engine/thumbnail_options.h"
#include "files/path_rules.h"

namespace {

namespace fs = std::filesystem;

struct Times {
  double cpuMs = 0;
  double wallMs = 0;
};

double Ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

double CpuMs(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return Ms(usage.ru_utime) + Ms(usage.ru_stime);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " " + five;
}

bool Run(const std::vector<std::string>& argv) {
  const quenvik::StartResult start = quenvik::StartChild(argv[0], argv);
  if (start.pid < 0) return false;
  const int status = quenvik::WaitForExit(start.pid);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Clock {
 public:
  Clock()
      : self_(CpuMs(RUSAGE_SELF)),
        children_(CpuMs(RUSAGE_CHILDREN)),
        start_(std::chrono::steady_clock::now()) {}
  Times Elapsed(bool countSelf) const {
    double cpu = CpuMs(RUSAGE_CHILDREN) - children_;
    if (countSelf) cpu += CpuMs(RUSAGE_SELF) - self_;
    return {cpu,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                .count()};
  }

 private:
  double self_, children_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: many_movies_bench TOOL [N] [RUNS]\n");
    return 2;
  }
  const std::string tool = fs::absolute(argv[1]).string();
  const int n = argc > 2 ? std::max(2, std::atoi(argv[2])) : 40;
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  QCoreApplication app(argc, argv);

  const fs::path dir =
      fs::temp_directory_path() / ("quenvik-many-movies-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<std::string> movies;
  for (int i = 0; i < n; ++i) {
    const std::string movie = (dir / ("clip" + std::to_string(i) + ".mp4")).string();
    if (!Run({"/usr/bin/ffmpeg", "-v", "error", "-f", "lavfi", "-i",
              "testsrc2=size=640x360:rate=25:duration=10", "-c:v", "libx264", "-preset",
              "ultrafast", "-pix_fmt", "yuv420p", movie})) {
      std::fprintf(stderr, "ffmpeg could not make %s\n", movie.c_str());
      fs::remove_all(dir);
      return 1;
    }
    movies.push_back(movie);
  }
  auto removeSheets = [&] {
    for (const std::string& movie : movies) fs::remove(quenvik::SheetFileName(movie));
  };
  auto allSheets = [&] {
    return std::all_of(movies.begin(), movies.end(), [](const std::string& movie) {
      return fs::exists(quenvik::SheetFileName(movie));
    });
  };

  quenvik::RunSnapshot snapshot;
  snapshot.tool = tool;
  snapshot.atOnce = quenvik::ToolQueue::DefaultBound();
  for (int i = 0; i < n; ++i) snapshot.rows.push_back({static_cast<std::uint64_t>(i), movies[i]});
  // The floor's command: the very arguments of a movie, then all the movies.
  std::vector<std::string> floorArgv;
  quenvik::BuildArguments(snapshot.options, movies[0], floorArgv);
  floorArgv.pop_back();
  floorArgv = quenvik::SplitCommandLine(quenvik::JoinCommandLine("mtn.exe", floorArgv));
  floorArgv[0] = tool;
  floorArgv.insert(floorArgv.end(), movies.begin(), movies.end());

  // The same split among the tools at once, started together.
  auto runShares = [&] {
    std::vector<pid_t> pids;
    const std::size_t at = static_cast<std::size_t>(snapshot.atOnce);
    const std::size_t options = floorArgv.size() - movies.size();
    for (std::size_t part = 0; part < at; ++part) {
      std::vector<std::string> argv(floorArgv.begin(), floorArgv.begin() + options);
      for (std::size_t i = part; i < movies.size(); i += at) argv.push_back(movies[i]);
      const quenvik::StartResult start = quenvik::StartChild(argv[0], argv);
      if (start.pid > 0) pids.push_back(start.pid);
    }
    bool ok = pids.size() == at;
    for (const pid_t pid : pids) {
      const int status = quenvik::WaitForExit(pid);
      ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
  };

  const std::string loadBefore = Load();
  std::vector<double> runCpu, runWall, floorCpu, floorWall, sharesCpu, sharesWall;
  int starts = 0;
  int status = 0;
  for (int round = 0; round < runs && status == 0; ++round) {
    removeSheets();
    {
      quenvik::ToolQueue queue(1);
      quenvik::GenerateRun run(snapshot, queue, quenvik::EnglishTexts());
      QEventLoop loop;
      QObject::connect(&run, &quenvik::GenerateRun::finished, &loop, &QEventLoop::quit);
      const Clock clock;
      run.Start();
      if (!run.Finished()) loop.exec();
      const Times t = clock.Elapsed(true);
      runCpu.push_back(t.cpuMs);
      runWall.push_back(t.wallMs);
      starts = run.Tally().started;
      if (run.Tally().made != n || !allSheets()) status = 1;
    }
    removeSheets();
    {
      const Clock clock;
      if (!Run(floorArgv) || !allSheets()) status = 1;
      const Times t = clock.Elapsed(false);
      floorCpu.push_back(t.cpuMs);
      floorWall.push_back(t.wallMs);
    }
    removeSheets();
    {
      const Clock clock;
      if (!runShares() || !allSheets()) status = 1;
      const Times t = clock.Elapsed(false);
      sharesCpu.push_back(t.cpuMs);
      sharesWall.push_back(t.wallMs);
    }
  }
  fs::remove_all(dir);
  if (status != 0) {
    std::fprintf(stderr, "a round did not make every sheet\n");
    return status;
  }
  std::printf("%d new 10-s clips (640x360), %d interleaved rounds, %d tools at once\n", n, runs,
              snapshot.atOnce);
  std::printf("load (1 and 5 min) before %s, after %s\n", loadBefore.c_str(), Load().c_str());
  std::printf("  %-26s CPU median %8.0f ms   wall median %8.0f ms\n", "one tool call for all",
              Median(floorCpu), Median(floorWall));
  std::printf("  %-26s CPU median %8.0f ms (%.2fx)   wall median %8.0f ms (%.2fx)\n",
              "the window's run", Median(runCpu), Median(runCpu) / Median(floorCpu),
              Median(runWall), Median(runWall) / Median(floorWall));
  std::printf("  %-26s CPU median %8.0f ms (%.2fx)   wall median %8.0f ms (%.2fx)\n",
              "one call per tool at once", Median(sharesCpu), Median(sharesCpu) / Median(floorCpu),
              Median(sharesWall), Median(sharesWall) / Median(floorWall));
  std::printf("  goal: the run within 1.2x of the floor (CPU); movies started: %d\n", starts);
  return 0;
}
