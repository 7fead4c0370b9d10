// The sheet tool's options, each written once: its letter, the field of Options it sets,
// its kind and range, its help text and whether the sheet's record names it. The parser,
// the --help text and the record are all derived from this table, so an option is added
// by adding its row.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/sheet_options.h"

namespace quenvik::sheet {

enum class OptionKind {
  kSwitch,   // no value: sets its flag to `switchValue`
  kInteger,  // a whole number in [min, max]
  kDecimal,  // a number in [min, max], with a point or the caller's decimal separator
  kFile,     // a path (the font); recorded with the file's size and time
  kTitle,    // any text; an empty one is not recorded, as nothing is drawn
  kSuffix,   // a plain file-name ending
  kFolder,   // a folder, not empty
};

struct OptionRow {
  char letter;
  OptionKind kind;
  const char* valueName;  // the value's name in the help text ("N", "FILE"); "" for a switch
  const char* help;       // the help text; a second line after '\n'
  // The default as the help text shows it; null: the field's own default, "": none shown.
  const char* shownDefault;
  // The option shapes the picture: the record names it (in the table's order).
  bool recorded;
  // The field it sets: the one member pointer that its kind uses.
  bool Options::*flag = nullptr;
  bool switchValue = true;
  int Options::*integer = nullptr;
  double Options::*decimal = nullptr;
  std::string Options::*text = nullptr;
  std::optional<std::string> Options::*optionalText = nullptr;
  double min = 0;
  double max = 0;

  bool TakesValue() const { return kind != OptionKind::kSwitch; }
};

// Every option, in the order of the help text.
std::span<const OptionRow> OptionTable();

// The row of `letter`; null when there is none.
const OptionRow* FindOption(char letter);

// The shortest text that reads back as `value`, always with a point ("0.8", "120").
std::string ShortestNumber(double value);

}  // namespace quenvik::sheet
