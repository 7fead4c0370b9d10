// Cost of one start-and-wait through TAppExec against a bare posix_spawn + waitpid of
// the same program with the same argv. Rounds alternate between the two so that
// machine noise hits both alike; the medians of the rounds are compared.
//
//   launcher_bench [starts-per-round] [rounds]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app_exec.h"
#include "engine/command_line.h"
#include "engine/program_lookup.h"
#include "engine/thumbnail_options.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double MicrosPerStart(Clock::time_point begin, int starts) {
  return std::chrono::duration<double, std::micro>(Clock::now() - begin).count() / starts;
}

}  // namespace

int main(int argc, char** argv) {
  const int perRound = argc > 1 ? std::atoi(argv[1]) : 200;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
  const std::string folder = quenvik::OwnExecutableFolder();
  const std::string name = "quenvik_bench_quick_exit";
  const std::string file = folder + "/" + name;

  std::vector<std::string> params;
  quenvik::BuildArguments(quenvik::ThumbnailOptions{}, "/movies/some movie.avi", params);
  const std::vector<std::string> split =
      quenvik::SplitCommandLine(quenvik::JoinCommandLine(name, params));
  std::vector<char*> cargv;
  for (const auto& s : split) cargv.push_back(const_cast<char*>(s.c_str()));
  cargv.push_back(nullptr);

  quenvik::TAppExec exec;
  exec.SetWait(true);

  std::vector<double> bare, launcher;
  for (int r = 0; r < rounds; ++r) {
    auto t = Clock::now();
    for (int i = 0; i < perRound; ++i) {
      pid_t pid;
      if (posix_spawn(&pid, file.c_str(), nullptr, nullptr, cargv.data(), environ) != 0) {
        std::perror("posix_spawn");
        return 1;
      }
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    bare.push_back(MicrosPerStart(t, perRound));

    t = Clock::now();
    for (int i = 0; i < perRound; ++i) {
      // What the batch run does per movie.
      exec.Reset();
      exec.SetExeName(name);
      exec.SetExePath(folder);
      quenvik::BuildArguments(quenvik::ThumbnailOptions{}, "/movies/some movie.avi",
                              exec.ExeParams());
      exec.Execute();
    }
    launcher.push_back(MicrosPerStart(t, perRound));
  }

  std::vector<double> detached;
  exec.SetWait(false);
  for (int r = 0; r < 3; ++r) {
    const auto t = Clock::now();
    for (int i = 0; i < perRound / 4; ++i) exec.Execute();
    detached.push_back(MicrosPerStart(t, perRound / 4));
  }

  const double b = Median(bare), l = Median(launcher);
  std::printf("bare posix_spawn+waitpid : %8.1f us per start (median of %d rounds of %d)\n", b,
              rounds, perRound);
  std::printf("TAppExec, Wait           : %8.1f us per start\n", l);
  std::printf("ratio                    : %8.3f (target < 1.2)\n", l / b);
  std::printf("TAppExec, no Wait        : %8.1f us per start (returns once started)\n",
              Median(detached));
  return 0;
}
