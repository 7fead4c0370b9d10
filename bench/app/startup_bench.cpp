// Start-up to the main window shown, offscreen: Quenvik against a bare Qt window program,
// plain and made to load its fonts (one label) as any real window must: that one is the
// floor. Each program runs as a fresh process, RUNS rounds in turn; prints the medians of
// CPU time (user + sys, of the process and its threads) and of wall time, their ratios to
// the floor, and the load. Usage: startup_bench [RUNS] [OLDER_QUENVIK_DEV]
// An older build of quenvik_dev, when given, runs in the same rounds as "before".
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Times {
  double wallMs = 0;
  double cpuMs = 0;
};

double Ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

Times RunOnce(const std::string& program, const char* arg = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(arg), nullptr};
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    std::perror(program.c_str());
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not end cleanly\n", program.c_str());
    std::exit(1);
  }
  return {
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
      Ms(usage.ru_utime) + Ms(usage.ru_stime)};
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " " + five;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QUENVIK_QUIT_WHEN_SHOWN", "1", 1);

  // Quenvik in a folder of its own, with a tool file beside it so no dialog opens and
  // no settings file of the build folder is read.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("quenvik-startup-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string quenvik = (dir / "quenvik").string();
  std::filesystem::copy_file(QUENVIK_PROGRAM, quenvik,
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(dir / "mtn.exe") << "#!/bin/sh\n";
  ::chmod((dir / "mtn.exe").c_str(), 0755);
  const std::string bare = BARE_QT_WINDOW;

  // An older build, given on the command line, in the same folder under another name.
  std::string before;
  if (argc > 2) {
    before = (dir / "quenvik-before").string();
    std::filesystem::copy_file(argv[2], before, std::filesystem::copy_options::overwrite_existing);
    RunOnce(before);
  }
  RunOnce(quenvik);  // warm the caches for all three
  RunOnce(bare);
  RunOnce(bare, "text");
  const std::string loadBefore = Load();
  struct Series {
    const char* name;
    std::vector<double> wall, cpu;
    void Add(const Times& t) {
      wall.push_back(t.wallMs);
      cpu.push_back(t.cpuMs);
    }
  };
  Series q{"quenvik", {}, {}}, b{"bare window", {}, {}}, t{"bare + fonts", {}, {}};
  Series o{"before", {}, {}};
  for (int i = 0; i < runs; ++i) {
    if (!before.empty()) o.Add(RunOnce(before));
    q.Add(RunOnce(quenvik));
    b.Add(RunOnce(bare));
    t.Add(RunOnce(bare, "text"));
  }
  std::filesystem::remove_all(dir);

  std::printf("start-up to the main window shown, offscreen, %d interleaved rounds\n", runs);
  std::printf("load (1 and 5 min) before %s, after %s\n", loadBefore.c_str(), Load().c_str());
  const double floorCpu = Median(t.cpu), floorWall = Median(t.wall);
  std::vector<const Series*> shown{&q, &b, &t};
  if (!before.empty()) shown.insert(shown.begin(), &o);
  for (const Series* s : shown) {
    std::printf("  %-12s CPU median %6.1f ms (%.2fx)   wall median %6.1f ms (%.2fx)\n", s->name,
                Median(s->cpu), Median(s->cpu) / floorCpu, Median(s->wall),
                Median(s->wall) / floorWall);
  }
  std::printf("  goal: quenvik within 1.2x of the bare window that loads its fonts (CPU)\n");
  return 0;
}
