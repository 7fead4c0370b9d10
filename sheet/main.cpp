// The Quenvik sheet tool: one thumbnail sheet per movie named on the command line.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/sheet_up_to_date.h"
#include "base/version.h"
#include "sheet/options.h"
#include "sheet/sheet_maker.h"
#include "sheet/text_renderer.h"
#include "sheet/utf8.h"

namespace {

void PrintLine(const std::string& line) {
  // A file name may hold a newline: each message stays one line.
  std::string s = quenvik::sheet::EscapeControls(line) + "\n";
  std::fwrite(s.data(), 1, s.size(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quenvik::sheet;
  // Before any thread starts: being stopped while a sheet is written leaves no temporary file.
  quenvik::DeferTerminationDuringReplace();
  // Messages name the tool as it was called: mtn.exe beside Quenvik, quenvik-sheet
  // through its link in bin/.
  std::string program = argc > 0 && argv[0][0] != '\0' ? argv[0] : "mtn.exe";
  program = program.substr(program.find_last_of('/') + 1);
  Options options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    PrintLine(program + ": " + e.what());
    PrintLine("Try '" + program + " --help' for more information.");
    return 2;
  }
  if (options.show_help) {
    std::fputs(UsageText(program).c_str(), stdout);
    return 0;
  }
  if (options.show_version) {
    std::printf("Quenvik sheet tool %s\n", QUENVIK_VERSION);
    return 0;
  }
  if (!options.normal_priority) {
    // A batch of sheets should not starve the desktop.
    errno = 0;
    if (::nice(10) == -1 && errno != 0 && options.verbose)
      PrintLine(program + ": cannot lower priority");
  }

  // -u: movies whose sheet is up to date are passed over before anything is loaded, so a run
  // over a library that is already done costs a few reads per movie.
  std::vector<std::string> up_to_date;
  const std::vector<std::string> movies =
      options.update ? MoviesToMake(options, &up_to_date) : options.movies;
  if (options.verbose) {
    for (const std::string& movie : up_to_date) PrintLine(movie + ": sheet is up to date");
  }
  // With --results, each movie's line in the order given: those passed over as up to date
  // are reported when the walk reaches them.
  std::size_t reported = 0;
  auto report = [&](const std::string* movie, const char* result) {
    if (!options.report_results) return;
    for (; reported < options.movies.size(); ++reported) {
      const bool self = movie != nullptr && options.movies[reported] == *movie;
      const std::string line = "@result " + std::to_string(reported) + " ";
      if (!self) {
        PrintLine(line + "up-to-date");
        continue;
      }
      PrintLine(line + result);
      ++reported;
      return;
    }
  };
  if (movies.empty()) {
    report(nullptr, nullptr);
    return 0;
  }

  const auto started = std::chrono::steady_clock::now();
  auto log = [started, &program](const std::string& line) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%.0f ms] ", ms);
    PrintLine(program + ": " + std::string(stamp) + line);
  };
  // Loading fontconfig's configuration takes about as long as opening a movie: it runs beside
  // the first movie's shots and is waited for when the first text is drawn.
  std::future<std::unique_ptr<TextRenderer>> loading = std::async(
      std::launch::async, [&options] { return std::make_unique<TextRenderer>(options.font_file); });
  std::unique_ptr<TextRenderer> text;
  auto get_text = [&]() -> TextRenderer& {
    if (!text) {
      text = loading.get();
      if (!text->Warning().empty()) PrintLine(program + ": " + text->Warning());
      if (options.verbose) log("fonts ready: " + text->MainFontFile());
    }
    return *text;
  };
  SheetMaker maker(options, get_text, log);

  int status = 0;
  for (const std::string& movie : movies) {
    try {
      const std::string sheet = maker.Make(movie);
      for (const std::string& w : maker.Warnings()) PrintLine(movie + ": " + w);
      if (options.verbose) log("wrote " + sheet);
      report(&movie, "made");
    } catch (const std::exception& e) {
      PrintLine(movie + ": " + e.what());
      report(&movie, "failed");
      status = 1;
    }
  }
  report(nullptr, nullptr);
  return status;
}
