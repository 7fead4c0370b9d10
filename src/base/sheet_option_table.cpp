/*
 * Builds the sheet tool's option table, with one OptionRow per option letter. Small builder
 * functions fill in each row's kind, its value name, help text, shown default and whether the
 * option is recorded, plus a pointer to the Options member the option targets and any bounds.
 * OptionTable hands out the whole table in declaration order, and FindOption looks up one letter
 * in it. ShortestNumber turns a double into its shortest text form.
 */
#include "base/sheet_option_table.h"

#include <charconv>
#include <iterator>
#include <span>
#include <string>
#include <system_error>

namespace quenvik::sheet {
namespace {

using K = OptionKind;

// A switch takes no value; its row names the bool member of Options and the value that member
// gets. 't' and 'i' store false to turn a feature off, and 'P' has a null flag, so it names no
// field at all.
OptionRow Switch(char letter, const char* help, bool recorded, bool Options::*flag, bool value) {
  OptionRow row{letter, K::kSwitch, "", help, "", recorded};
  row.flag = flag;
  row.switchValue = value;
  return row;
}

// Integer rows have a null shown default and are always recorded. min and max bound the value, for
// example 'j' from 1 to 100 and 'r' from 0, where 0 means as many rows as the time step gives.
OptionRow Integer(char letter, const char* valueName, const char* help, int Options::*field,
                  int min, int max) {
  OptionRow row{letter, K::kInteger, valueName, help, nullptr, true};
  row.integer = field;
  row.min = min;
  row.max = max;
  return row;
}

// The bounds are doubles here; 's' starts at 0.001, so a time step of zero lies outside its range.
OptionRow Decimal(char letter, const char* valueName, const char* help, double Options::*field,
                  double min, double max) {
  OptionRow row{letter, K::kDecimal, valueName, help, nullptr, true};
  row.decimal = field;
  row.min = min;
  row.max = max;
  return row;
}

// `kind` picks the text's sort (file, suffix or folder). Of these rows, only 'f' is recorded.
OptionRow Text(char letter, K kind, const char* valueName, const char* help,
               const char* shownDefault, bool recorded, std::string Options::*field) {
  OptionRow row{letter, kind, valueName, help, shownDefault, recorded};
  row.text = field;
  return row;
}

// This order is the order OptionTable returns. Letters are case-sensitive, so 'b' and 'B', and 'o'
// and 'O', are separate options.
const OptionRow kRows[] = {
    Integer('c', "N", "columns of shots, N >= 1", &Options::columns, 1, 100),
    Integer('r', "N", "rows; 0: as many as the time step gives", &Options::rows, 0, 1000),
    Decimal('s', "S", "seconds between shots when rows is 0", &Options::step_seconds, 0.001, 1e7),
    Integer('w', "W", "sheet width in pixels; 0: columns x the movie's width", &Options::width, 0,
            65000),
    Integer('h', "H", "minimum shot height; lower shots mean fewer columns",
            &Options::min_shot_height, 0, 10000),
    Integer('g', "G", "gap in pixels between shots and around the grid", &Options::gap, 0, 1000),
    Integer('j', "Q", "JPEG quality, 1 to 100", &Options::quality, 1, 100),
    Integer('D', "L", "edge detection, 0 (off) to 12: pass over frames with little detail",
            &Options::edge_level, 0, 12),
    Decimal('B', "S", "seconds left out at the beginning", &Options::begin_offset, 0, 1e9),
    Decimal('E', "S", "seconds left out at the end", &Options::end_offset, 0, 1e9),
    Decimal('b', "F",
            "blank skip: pass over frames with more than F of their pixels near one\n"
            "colour; 1 skips only uniform frames, above 1 turns it off",
            &Options::blank_fraction, 0, 1e9),
    Text('f', K::kFile, "FILE", "font file for all text", "a sans font found by fontconfig", true,
         &Options::font_file),
    Switch('t', "no time stamps on the shots", true, &Options::time_stamps, false),
    Switch('i', "no info text", true, &Options::info_text, false),
    [] {
      // The title row stores its text through optionalText rather than through text, the member
      // the Text builder fills.
      OptionRow row{'T', K::kTitle, "TEXT", "title line above everything", "", true};
      row.optionalText = &Options::title;
      return row;
    }(),
    Switch('P', "do not pause at the end (the tool never pauses)", false, nullptr, true),
    Switch('n', "normal priority (otherwise the tool runs at nice 10)", false,
           &Options::normal_priority, true),
    Text('o', K::kSuffix, "SUF", "output suffix", nullptr, false, &Options::suffix),
    Text('O', K::kFolder, "DIR", "write sheets into DIR instead of beside the movie", "", false,
         &Options::output_dir),
    Switch('Z', "accurate: decode forward to each exact time point", true, &Options::accurate,
           true),
    Switch('u',
           "update: skip a movie whose sheet exists, is not older than the movie\n"
           "and records the same picture options",
           false, &Options::update, true),
    Switch('v', "verbose log on stderr", false, &Options::verbose, true),
};

}  // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const OptionRow> OptionTable() { return kRows; }

// A linear scan that returns the first row with this exact letter, or nullptr when the letter is
// unknown.
const OptionRow* FindOption(char letter) {
  for (const OptionRow& row : kRows) {
    if (row.letter == letter) return &row;
  }
  return nullptr;
}

// std::to_chars without a format gives the shortest text that reads back as the same double, for
// example 0.001 as "0.001" and 1e7 as "1e+07". On a conversion error the result is "?".
std::string ShortestNumber(double value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace quenvik::sheet
