// Stands in for the sheet tool in the main window's tests. Appends one line per start to
// the file named by QUENVIK_TOOL_LOG: "start", the working directory and every argument,
// separated by tabs. Then, when QUENVIK_TOOL_GATE names a file, waits (at most 30 s) until
// that file exists, and appends "end". QUENVIK_TOOL_SLEEP_MS adds a pause before "end"
// (with QUENVIK_TOOL_SLOW set, only for movies whose path contains its text).
// When the last argument (the movie) contains the text of QUENVIK_TOOL_FAIL, it writes
// "<movie>: cannot decode" to its standard error and exits with 1, as the real tool does.
// QUENVIK_TOOL_IGNORE_TERM=1 makes it ignore SIGTERM, as a tool stuck in its work might.
// QUENVIK_TOOL_WRITE_SHEET=1 makes it write a small file as the movie's sheet when it
// succeeds.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void Append(const char* logPath, const std::string& line) {
  if (FILE* f = std::fopen(logPath, "a")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* log = std::getenv("QUENVIK_TOOL_LOG");
  if (log == nullptr) return 3;
  if (const char* ignore = std::getenv("QUENVIK_TOOL_IGNORE_TERM"); ignore && *ignore == '1') {
    std::signal(SIGTERM, SIG_IGN);
  }
  char cwd[4096] = {};
  std::string line = "start\t";
  line += ::getcwd(cwd, sizeof cwd) ? cwd : "?";
  for (int i = 1; i < argc; ++i) line += std::string("\t") + argv[i];
  Append(log, line);
  if (const char* gate = std::getenv("QUENVIK_TOOL_GATE")) {
    for (int i = 0; i < 3000 && ::access(gate, F_OK) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  const std::string movie = argc > 1 ? argv[argc - 1] : "";
  const char* slow = std::getenv("QUENVIK_TOOL_SLOW");
  const bool sleeps = slow == nullptr || movie.find(slow) != std::string::npos;
  if (const char* ms = std::getenv("QUENVIK_TOOL_SLEEP_MS"); ms && sleeps) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
  }
  Append(log, "end");
  const char* fail = std::getenv("QUENVIK_TOOL_FAIL");
  if (fail != nullptr && *fail != '\0' && movie.find(fail) != std::string::npos) {
    std::fprintf(stderr, "%s: cannot decode\n", movie.c_str());
    return 1;
  }
  if (const char* sheet = std::getenv("QUENVIK_TOOL_WRITE_SHEET"); sheet && *sheet == '1') {
    const std::size_t dot = movie.find_last_of("./");
    const std::string base =
        dot != std::string::npos && movie[dot] == '.' ? movie.substr(0, dot) : movie;
    if (FILE* f = std::fopen((base + "_s.jpg").c_str(), "w")) std::fclose(f);
  }
  return 0;
}
