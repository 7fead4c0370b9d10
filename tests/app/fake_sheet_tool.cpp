// Stands in for the sheet tool in the main window's tests. Appends one line per start to
// the file named by QUENVIK_TOOL_LOG: "start", the working directory and every argument,
// separated by tabs. Then, for each movie, when QUENVIK_TOOL_GATE names a file, waits (at
// most 30 s) until that file exists, and appends "end". QUENVIK_TOOL_SLEEP_MS adds a pause
// before "end" (with QUENVIK_TOOL_SLOW set, only for movies whose path contains its text).
// When the movie contains the text of QUENVIK_TOOL_FAIL, it writes "<movie>: cannot decode"
// to its standard error and counts as failed (exit status 1), as the real tool does; when it
// contains the text of QUENVIK_TOOL_CRASH, the tool ends by SIGSEGV there.
// The movie is the last argument, or with --results every argument after it, each followed
// by a line "@result N made|failed" on standard error, as the real tool writes them.
// --version answers as the real tool does only with QUENVIK_TOOL_OURS=1, and logs nothing.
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
#include <vector>

namespace {

void Append(const char* logPath, const std::string& line) {
  if (FILE* f = std::fopen(logPath, "a")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

bool Contains(const std::string& movie, const char* variable) {
  const char* text = std::getenv(variable);
  return text != nullptr && *text != '\0' && movie.find(text) != std::string::npos;
}

// One movie's work; false when it failed.
bool Make(const char* log, const std::string& movie) {
  if (const char* gate = std::getenv("QUENVIK_TOOL_GATE")) {
    for (int i = 0; i < 3000 && ::access(gate, F_OK) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  const char* slow = std::getenv("QUENVIK_TOOL_SLOW");
  const bool sleeps = slow == nullptr || movie.find(slow) != std::string::npos;
  if (const char* ms = std::getenv("QUENVIK_TOOL_SLEEP_MS"); ms && sleeps) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
  }
  if (Contains(movie, "QUENVIK_TOOL_CRASH")) std::raise(SIGSEGV);
  Append(log, "end");
  if (Contains(movie, "QUENVIK_TOOL_FAIL")) {
    std::fprintf(stderr, "%s: cannot decode\n", movie.c_str());
    return false;
  }
  if (const char* sheet = std::getenv("QUENVIK_TOOL_WRITE_SHEET"); sheet && *sheet == '1') {
    const std::size_t dot = movie.find_last_of("./");
    const std::string base =
        dot != std::string::npos && movie[dot] == '.' ? movie.substr(0, dot) : movie;
    if (FILE* f = std::fopen((base + "_s.jpg").c_str(), "w")) std::fclose(f);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    const char* ours = std::getenv("QUENVIK_TOOL_OURS");
    std::puts(ours && *ours == '1' ? "Quenvik sheet tool 0.0-test" : "a stand-in tool");
    return 0;
  }
  const char* log = std::getenv("QUENVIK_TOOL_LOG");
  if (log == nullptr) return 3;
  if (const char* ignore = std::getenv("QUENVIK_TOOL_IGNORE_TERM"); ignore && *ignore == '1') {
    std::signal(SIGTERM, SIG_IGN);
  }
  char cwd[4096] = {};
  std::string line = "start\t";
  line += ::getcwd(cwd, sizeof cwd) ? cwd : "?";
  for (const std::string& arg : args) line += "\t" + arg;
  Append(log, line);

  std::vector<std::string> movies;
  bool results = false;
  for (const std::string& arg : args) {
    if (results) movies.push_back(arg);
    results = results || arg == "--results";
  }
  if (!results) movies.push_back(args.empty() ? "" : args.back());
  int status = 0;
  for (std::size_t i = 0; i < movies.size(); ++i) {
    const bool made = Make(log, movies[i]);
    if (!made) status = 1;
    if (results) std::fprintf(stderr, "@result %zu %s\n", i, made ? "made" : "failed");
  }
  return status;
}
