/*
 * Builds the --help text, with one entry per row of the option table. Each entry shows the flag
 * and its value name, padded so the help starts at column 11, followed by the help and its default
 * in parentheses. A help text that contains line breaks continues on lines indented to that same
 * column.
 */
#include "sheet/options.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/sheet_option_table.h"

namespace quenvik::sheet {

namespace {

// The default of `row` as the help text shows it; empty when none is shown.
std::string ShownDefault(const OptionRow& row) {
  // A default text set in the row takes precedence over the value read from the defaults.
  if (row.shownDefault != nullptr) return row.shownDefault;
  // The row's member pointers read their field from a default-constructed Options, so the help
  // text follows whatever defaults that type actually holds.
  const Options defaults;
  switch (row.kind) {
    case OptionKind::kInteger:
      return std::to_string(defaults.*row.integer);
    case OptionKind::kDecimal:
      return ShortestNumber(defaults.*row.decimal);
    case OptionKind::kFile:
    case OptionKind::kSuffix:
    case OptionKind::kFolder:
      return defaults.*row.text;
    case OptionKind::kSwitch:
    // Switches and titles carry no value, so they return empty, and OptionLines then adds no
    // parentheses.
    case OptionKind::kTitle:
      break;
  }
  return {};
}

// "  -c N     columns of shots, N >= 1 (3)", a second line of help indented below.
std::string OptionLines(const OptionRow& row) {
  std::string head = std::string("  -") + row.letter;
  if (*row.valueName != '\0') head += std::string(" ") + row.valueName;
  // Pads to column 11, always leaving at least one space: "  -c N" (6 characters) becomes 11,
  // while a 12-character head becomes 13.
  head.resize(std::max<std::size_t>(head.size() + 1, 11), ' ');
  std::string help = row.help;
  if (const std::string shown = ShownDefault(row); !shown.empty()) help += " (" + shown + ")";
  std::string out;
  std::size_t begin = 0;
  // Splits the help at each '\n'; on the last piece, end is npos, so substr takes the rest of the
  // string and the loop returns.
  for (bool first = true;; first = false) {
    const std::size_t end = help.find('\n', begin);
    out += (first ? head : std::string(11, ' ')) + help.substr(begin, end - begin) + "\n";
    if (end == std::string::npos) return out;
    begin = end + 1;
  }
}

}  // namespace

std::string UsageText(const std::string& program) {
  std::string text =
      "Quenvik sheet tool: draws a thumbnail sheet (a grid of shots with a caption) of each\n"
      "movie and writes it as a JPEG file beside the movie.\n"
      "\n"
      "usage: " +
      program + " [options] MOVIE...\n";
  for (const OptionRow& row : OptionTable()) text += OptionLines(row);
  return text +
         "  --results  a line \"@result N made|failed|up-to-date\" on stderr per movie\n"
         "  --help, --version\n"
         "\n"
         "Exit status: 0 every movie got its sheet (or, with -u, had one up to date), 1 some\n"
         "movie failed (one line each on stderr), 2 usage error.\n"
         "\n"
         "Each sheet records in a JPEG comment how it was made: the tool, its version and the\n"
         "options that shape the picture (identify -format %c SHEET shows it).\n";
}

}  // namespace quenvik::sheet
