// Stands in for the sheet tool in the main window's tests. Appends one line per start to
// the file named by QUENVIK_TOOL_LOG: "start", the working directory and every argument,
// separated by tabs. Then, when QUENVIK_TOOL_GATE names a file, waits (at most 30 s) until
// that file exists, and appends "end". QUENVIK_TOOL_SLEEP_MS adds a pause before "end".
// When the last argument (the movie) contains the text of QUENVIK_TOOL_FAIL, it writes
// "<movie>: cannot decode" to its standard error and exits with 1, as the real tool does.
#include <unistd.h>

#include <chrono>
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
  if (const char* ms = std::getenv("QUENVIK_TOOL_SLEEP_MS")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
  }
  Append(log, "end");
  const char* fail = std::getenv("QUENVIK_TOOL_FAIL");
  const std::string movie = argc > 1 ? argv[argc - 1] : "";
  if (fail != nullptr && *fail != '\0' && movie.find(fail) != std::string::npos) {
    std::fprintf(stderr, "%s: cannot decode\n", movie.c_str());
    return 1;
  }
  return 0;
}
