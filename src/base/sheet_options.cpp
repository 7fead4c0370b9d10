/*
 * Turns the tool's argument list into an Options value. ParseOptions walks the arguments once,
 * handles the four long forms itself and looks each short option up with FindOption. SetOption
 * then checks the value as the row's kind says and writes it through the row's member pointer,
 * using ParseInt and ParseDecimal for numbers. Any rejected argument ends parsing with a
 * UsageError naming the option, and a later option of the same letter overwrites an earlier one.
 */
#include "base/sheet_options.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/sheet_option_table.h"

namespace quenvik::sheet {
namespace {

// The whole text must read as one number: "12x" stops from_chars at 'x', and "+5" is refused
// because from_chars takes no plus sign. A value too big for long also fails here. The bounds are
// the row's min and max cast to long.
int ParseInt(char opt, const std::string& text, long min, long max) {
  long value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || p != end) {
    throw UsageError(std::string("option -") + opt + ": not a whole number: \"" + text + "\"");
  }
  if (value < min || value > max) {
    throw UsageError(std::string("option -") + opt + ": " + text + " is out of range (" +
                     std::to_string(min) + " to " + std::to_string(max) + ")");
  }
  return static_cast<int>(value);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one decimal separator between them. The separator is whatever
// non-digit bytes the caller's locale writes: ".", "," or the two bytes of U+066B that
// ps_AF uses, so the value arrives intact from any locale.
double ParseDecimal(char opt, const std::string& text, double min, double max) {
  constexpr size_t kLongestSeparator = 8;
  const bool sign = !text.empty() && (text[0] == '-' || text[0] == '+');
  const auto digits = text.begin() + (sign ? 1 : 0);
  // first_other is the first non-digit after the sign and after_other is one past the last
  // non-digit, so every byte between them is the separator. For "0,80" the separator is "," and t
  // becomes "0.80"; for "1.2.3" it is ".2.", which holds a digit and fails.
  const auto first_other = std::find_if_not(digits, text.end(), IsDigit);
  const auto after_other =
      std::find_if_not(text.rbegin(), text.rend(), IsDigit).base();  // one past the last
  // Only a minus is carried over; a plus is dropped, as from_chars reads none.
  std::string t(text[0] == '-' ? "-" : "");
  t.append(digits, first_other);
  if (first_other != text.end()) {
    const std::string separator(first_other, after_other);
    // Digits must follow, except after a plain point or comma ("5.").
    const bool one_separator = std::none_of(separator.begin(), separator.end(), IsDigit) &&
                               separator.size() <= kLongestSeparator &&
                               (after_other != text.end() || separator == "." || separator == ",");
    if (!one_separator) t += 'x';  // fails below
    t += '.';
    t.append(after_other, text.end());
  }
  // A lone point or sign holds no digit, and the 'x' makes it fail like other bad text.
  if (t == "." || t == "-." || t == "-") t += 'x';
  double value = 0;
  const char* end = t.data() + t.size();
  // Since t is rebuilt with a point and fixed reads no exponent, the same text parses alike under
  // every locale.
  auto [p, ec] = std::from_chars(t.data(), end, value, std::chars_format::fixed);
  if (t.empty() || ec != std::errc() || p != end) {
    throw UsageError(std::string("option -") + opt + ": not a number: \"" + text + "\"");
  }
  if (!(value >= min && value <= max)) {
    throw UsageError(std::string("option -") + opt + ": " + text + " is out of range");
  }
  return value;
}

// Sets the field of `row` from `value`, checked as the row's kind says.
void SetOption(Options& o, const OptionRow& row, std::string value) {
  const char opt = row.letter;
  switch (row.kind) {
    case OptionKind::kSwitch:
      if (row.flag != nullptr) o.*row.flag = row.switchValue;
      break;
    case OptionKind::kInteger:
      o.*row.integer = ParseInt(opt, value, static_cast<long>(row.min), static_cast<long>(row.max));
      break;
    case OptionKind::kDecimal:
      o.*row.decimal = ParseDecimal(opt, value, row.min, row.max);
      break;
    case OptionKind::kFile:
      o.*row.text = value;
      break;
    case OptionKind::kTitle:
      // An empty title is stored as an engaged empty string; the record leaves it out.
      o.*row.optionalText = value;
      break;
    case OptionKind::kSuffix:
      // A '/' would place the sheet outside the movie's folder or the output folder.
      if (value.empty() || value.find('/') != std::string::npos) {
        throw UsageError(std::string("option -") + opt +
                         ": the suffix must be a plain file name ending");
      }
      o.*row.text = value;
      break;
    case OptionKind::kFolder:
      if (value.empty()) throw UsageError(std::string("option -") + opt + ": empty folder");
      o.*row.text = value;
      break;
  }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty argument or a lone "-" is taken as a movie, as is everything after "--".
    if (options_done || a.size() < 2 || a[0] != '-') {
      o.movies.push_back(a);
      continue;
    }
    if (a == "--") {
      options_done = true;
      continue;
    }
    if (a == "--help") {
      o.show_help = true;
      continue;
    }
    if (a == "--version") {
      o.show_version = true;
      continue;
    }
    if (a == "--results") {
      o.report_results = true;
      continue;
    }
    const OptionRow* row = a[1] == '-' ? nullptr : FindOption(a[1]);
    if (row == nullptr) throw UsageError("unknown option " + a);
    if (!row->TakesValue()) {
      // A switch followed by more letters, as in "-xy", is refused rather than split.
      if (a.size() != 2) throw UsageError(std::string("option -") + a[1] + " takes no value");
      SetOption(o, *row, {});
      continue;
    }
    std::string value;
    if (a.size() > 2) {
      value = a.substr(2);
      // "-f FILE" handed over as one argument: the value is what follows the blanks.
      if (row->kind == OptionKind::kFile) {
        // For "-f  a.ttf" the leading blanks go, leaving "a.ttf"; an all-blank value becomes
        // empty, as min keeps npos from passing the size.
        value.erase(0, std::min(value.size(), value.find_first_not_of(' ')));
      }
    } else {
      if (i + 1 >= args.size()) throw UsageError(std::string("option -") + a[1] + " needs a value");
      // The next argument is taken whole, even when it starts with '-'.
      value = args[++i];
    }
    SetOption(o, *row, std::move(value));
  }
  if (!o.show_help && !o.show_version && o.movies.empty()) throw UsageError("no movie given");
  return o;
}

}  // namespace quenvik::sheet
