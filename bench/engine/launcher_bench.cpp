// Cost of one start-and-wait through TAppExec against a bare posix_spawn + waitpid of
// the same program with the same argv. The two alternate start by start, so machine
// noise hits both alike, and the medians of the single starts are compared. A third
// line starts the program bare but with the launcher's isolation (descriptors on
// /dev/null, no others, own session) to show what that isolation itself costs.
//
//   launcher_bench [starts] [detached-starts]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

double MicrosSince(Clock::time_point begin) {
  return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

bool SpawnAndWait(const std::string& file, std::vector<char*>& argv,
                  const posix_spawn_file_actions_t* actions, const posix_spawnattr_t* attr) {
  pid_t pid;
  if (posix_spawn(&pid, file.c_str(), actions, attr, argv.data(), environ) != 0) return false;
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int detachedStarts = argc > 2 ? std::atoi(argv[2]) : 100;
  const std::string folder = quenvik::OwnExecutableFolder();
  const std::string name = "quenvik_bench_quick_exit";
  const std::string file = folder + "/" + name;
  const std::string movie = "/movies/some movie.avi";

  std::vector<std::string> params;
  quenvik::BuildArguments(quenvik::ThumbnailOptions{}, movie, params);
  const std::vector<std::string> split =
      quenvik::SplitCommandLine(quenvik::JoinCommandLine(name, params));
  std::vector<char*> cargv;
  for (const auto& s : split) cargv.push_back(const_cast<char*>(s.c_str()));
  cargv.push_back(nullptr);

  posix_spawn_file_actions_t isolated;
  posix_spawn_file_actions_init(&isolated);
  posix_spawn_file_actions_addopen(&isolated, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&isolated, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&isolated, 1, 2);
  posix_spawn_file_actions_addclosefrom_np(&isolated, 3);
  posix_spawnattr_t session;
  posix_spawnattr_init(&session);
  posix_spawnattr_setflags(&session, POSIX_SPAWN_SETSID);

  quenvik::TAppExec exec;
  exec.SetWait(true);

  std::vector<double> bare, isolatedBare, launcher;
  for (int i = 0; i < starts; ++i) {
    auto t = Clock::now();
    if (!SpawnAndWait(file, cargv, nullptr, nullptr)) return 1;
    bare.push_back(MicrosSince(t));

    t = Clock::now();
    if (!SpawnAndWait(file, cargv, &isolated, &session)) return 1;
    isolatedBare.push_back(MicrosSince(t));

    t = Clock::now();
    // What the batch run does per movie, the argument list aside (timed below).
    exec.Reset();
    exec.SetExeName(name);
    exec.SetExePath(folder);
    exec.SetExeParams(params);
    exec.Execute();
    launcher.push_back(MicrosSince(t));
  }

  std::vector<double> build;
  for (int i = 0; i < starts; ++i) {
    std::vector<std::string> list;
    const auto t = Clock::now();
    quenvik::BuildArguments(quenvik::ThumbnailOptions{}, movie, list);
    build.push_back(MicrosSince(t));
  }

  std::vector<double> detached;
  exec.SetWait(false);
  for (int i = 0; i < detachedStarts; ++i) {
    const auto t = Clock::now();
    exec.Execute();
    detached.push_back(MicrosSince(t));
  }

  const double b = Median(bare), ib = Median(isolatedBare), l = Median(launcher);
  std::printf("median of %d starts each, alternating:\n", starts);
  std::printf("  bare posix_spawn+waitpid           %8.1f us\n", b);
  std::printf("  same, isolated (/dev/null, setsid) %8.1f us\n", ib);
  std::printf("  TAppExec::Execute with Wait        %8.1f us\n", l);
  std::printf("  ratio launcher / bare              %8.3f (target < 1.2)\n", l / b);
  std::printf("  ratio launcher / isolated bare     %8.3f\n", l / ib);
  std::printf("BuildArguments                     %8.1f us (median)\n", Median(build));
  std::printf("TAppExec::Execute without Wait     %8.1f us until it returns (median of %d)\n",
              Median(detached), detachedStarts);
  posix_spawnattr_destroy(&session);
  posix_spawn_file_actions_destroy(&isolated);
  return 0;
}
