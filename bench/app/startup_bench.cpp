// Start-up to the main window shown, offscreen: Quenvik against a bare Qt window program.
// Each program runs as a fresh process, RUNS times in turn; prints the median and the
// fastest run of each and their ratio. Usage: startup_bench [RUNS]
#include <spawn.h>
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

double RunOnceMs(const std::string& program, const char* arg = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(arg), nullptr};
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    std::perror(program.c_str());
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s did not end cleanly\n", program.c_str());
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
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

  RunOnceMs(quenvik);  // warm the caches for both
  RunOnceMs(bare);
  std::vector<double> q, b, t;
  for (int i = 0; i < runs; ++i) {
    q.push_back(RunOnceMs(quenvik));
    b.push_back(RunOnceMs(bare));
    t.push_back(RunOnceMs(bare, "text"));
  }
  std::filesystem::remove_all(dir);

  const double qm = Median(q), bm = Median(b);
  std::printf("start-up to the main window shown, offscreen, %d runs each\n", runs);
  std::printf("  %-16s median %7.1f ms   fastest %7.1f ms\n", "quenvik", qm,
              *std::min_element(q.begin(), q.end()));
  std::printf("  %-16s median %7.1f ms   fastest %7.1f ms\n", "bare Qt window", bm,
              *std::min_element(b.begin(), b.end()));
  std::printf("  %-16s median %7.1f ms   fastest %7.1f ms\n", "... with a label", Median(t),
              *std::min_element(t.begin(), t.end()));
  std::printf("  ratio quenvik / bare window (medians) %.2f  (target: within 1.5)\n", qm / bm);
  std::printf("  ratio quenvik / window with a label   %.2f\n", qm / Median(t));
  return 0;
}
