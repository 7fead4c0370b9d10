// A program for the launcher's tests: writes what it was started with into a new
// file in the folder named by QUENVIK_PROBE_DIR, as NUL-terminated fields:
// cwd, own executable, "1" when it leads its own session, the targets of
// descriptors 0, 1 and 2, the other open descriptors, the argument count and the
// arguments. The file appears whole (written aside, then renamed), after a pause of
// QUENVIK_PROBE_SLEEP_MS milliseconds when that is set. When QUENVIK_PROBE_FAIL is set,
// it then writes that text and a line end to its standard error and exits with 1.
#include <limits.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

static std::string Link(const std::string& path) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(path, ec);
  return ec ? std::string("?") : target.string();
}

int main(int argc, char** argv) {
  const char* dir = std::getenv("QUENVIK_PROBE_DIR");
  if (dir == nullptr) return 3;
  if (const char* ms = std::getenv("QUENVIK_PROBE_SLEEP_MS")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
  }

  std::string out;
  auto field = [&out](const std::string& s) {
    out += s;
    out += '\0';
  };
  char cwd[PATH_MAX];
  field(getcwd(cwd, sizeof cwd) ? cwd : "?");
  field(Link("/proc/self/exe"));
  field(getsid(0) == getpid() ? "1" : "0");
  for (int fd = 0; fd < 3; ++fd) field(Link("/proc/self/fd/" + std::to_string(fd)));
  int others = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    if (fd > 2) ++others;
  }
  field(std::to_string(others - 1));  // the listing's own descriptor
  field(std::to_string(argc));
  for (int i = 0; i < argc; ++i) field(argv[i]);

  const std::string name = std::string(dir) + "/probe-" + std::to_string(getpid());
  {
    std::ofstream f(name + ".tmp", std::ios::binary);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) return 4;
  }
  if (std::rename((name + ".tmp").c_str(), (name + ".txt").c_str()) != 0) return 5;
  if (const char* fail = std::getenv("QUENVIK_PROBE_FAIL")) {
    std::fprintf(stderr, "%s\n", fail);
    return 1;
  }
  return 0;
}
