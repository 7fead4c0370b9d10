// The sheet tool's command line, parsed. It lives here rather than in sheet/ because
// Quenvik reads it too: to know which record a run of the tool would write (sheet_record.h).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quenvik::sheet {

// A bad command line: exit code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  int columns = 3;
  int rows = 0;
  double step_seconds = 120;
  int width = 1024;  // 0: columns x the movie's display width
  int min_shot_height = 100;
  int gap = 0;
  int quality = 90;
  int edge_level = 12;
  double begin_offset = 0;
  double end_offset = 0;
  double blank_fraction = 0.8;  // above 1: no blank check
  std::string font_file;        // empty: fontconfig's sans font
  bool time_stamps = true;
  bool info_text = true;
  std::optional<std::string> title;
  bool normal_priority = false;
  std::string suffix = "_s.jpg";
  std::string output_dir;  // empty: beside the movie
  bool accurate = false;
  bool update = false;  // -u: skip movies whose sheet is up to date
  bool verbose = false;
  bool show_help = false;
  bool show_version = false;
  // --results: a line "@result N made|failed|up-to-date" on stderr as each movie (N counts
  // from 0 in the order given) is done with, so that a caller handing over several movies
  // knows which got their sheets should the tool end early.
  bool report_results = false;
  std::vector<std::string> movies;
};

// Parses argv[1..]. Throws UsageError naming the option at fault.
Options ParseOptions(const std::vector<std::string>& args);

}  // namespace quenvik::sheet
