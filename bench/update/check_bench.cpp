// Quenvik's own up-to-date check ahead of a run: for each movie, the argument list the run
// would pass (BuildArguments with the default settings) and SheetsUpToDateForParams on it,
// as a Generate with "Skip existing sheets" does before it starts any tool. Prints the median
// of a few rounds over all movies. Run by update_bench.sh on its prepared folder.
//
//   check_bench MOVIE...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/sheet_up_to_date_check.h"
#include "engine/thumbnail_options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> movies(argv + 1, argv + argc);
  const quenvik::ThumbnailOptions options;
  std::vector<double> rounds;
  size_t up_to_date = 0;
  for (int round = 0; round < 7; ++round) {
    up_to_date = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (const std::string& movie : movies) {
      std::vector<std::string> params;
      quenvik::BuildArguments(options, movie, params);
      if (quenvik::SheetsUpToDateForParams(params)) ++up_to_date;
    }
    rounds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count());
  }
  std::sort(rounds.begin(), rounds.end());
  std::printf("Quenvik's check, %zu movies: %.1f ms (%zu up to date)\n", movies.size(),
              rounds[rounds.size() / 2], up_to_date);
  return up_to_date == movies.size() ? 0 : 1;
}
