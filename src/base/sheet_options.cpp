#include "base/sheet_options.h"

#include <sys/stat.h>
#include <algorithm>
#include <charconv>
#include <system_error>

namespace quenvik::sheet {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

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
  const auto first_other = std::find_if_not(digits, text.end(), IsDigit);
  const auto after_other =
      std::find_if_not(text.rbegin(), text.rend(), IsDigit).base();  // one past the last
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
  if (t == "." || t == "-." || t == "-") t += 'x';
  double value = 0;
  const char* end = t.data() + t.size();
  auto [p, ec] = std::from_chars(t.data(), end, value, std::chars_format::fixed);
  if (t.empty() || ec != std::errc() || p != end) {
    throw UsageError(std::string("option -") + opt + ": not a number: \"" + text + "\"");
  }
  if (!(value >= min && value <= max)) {
    throw UsageError(std::string("option -") + opt + ": " + text + " is out of range");
  }
  return value;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  const std::string with_value = "crswhgjDBEbfToO";
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
    if (a[1] == '-') throw UsageError("unknown option " + a);
    const char opt = a[1];
    if (with_value.find(opt) == std::string::npos) {
      if (a.size() != 2) throw UsageError(std::string("option -") + opt + " takes no value");
      switch (opt) {
        case 't':
          o.time_stamps = false;
          break;
        case 'i':
          o.info_text = false;
          break;
        case 'P':
          break;  // the tool never pauses
        case 'n':
          o.normal_priority = true;
          break;
        case 'Z':
          o.accurate = true;
          break;
        case 'v':
          o.verbose = true;
          break;
        case 'u':
          o.update = true;
          break;
        default:
          throw UsageError("unknown option " + a);
      }
      continue;
    }
    std::string value;
    if (a.size() > 2) {
      value = a.substr(2);
    } else {
      if (i + 1 >= args.size()) throw UsageError(std::string("option -") + opt + " needs a value");
      value = args[++i];
    }
    switch (opt) {
      case 'c':
        o.columns = ParseInt(opt, value, 1, 100);
        break;
      case 'r':
        o.rows = ParseInt(opt, value, 0, 1000);
        break;
      case 's':
        o.step_seconds = ParseDecimal(opt, value, 0.001, 1e7);
        break;
      case 'w':
        o.width = ParseInt(opt, value, 0, 65000);
        break;
      case 'h':
        o.min_shot_height = ParseInt(opt, value, 0, 10000);
        break;
      case 'g':
        o.gap = ParseInt(opt, value, 0, 1000);
        break;
      case 'j':
        o.quality = ParseInt(opt, value, 1, 100);
        break;
      case 'D':
        o.edge_level = ParseInt(opt, value, 0, 12);
        break;
      case 'B':
        o.begin_offset = ParseDecimal(opt, value, 0, 1e9);
        break;
      case 'E':
        o.end_offset = ParseDecimal(opt, value, 0, 1e9);
        break;
      case 'b':
        o.blank_fraction = ParseDecimal(opt, value, 0, 1e9);
        break;
      case 'f': {
        // Quenvik's list holds "-f FILE" as one string; run without splitting, it arrives
        // as one argument whose value begins with the blank.
        if (a.size() > 2 && !IsRegularFile(value)) {
          value.erase(0, std::min(value.size(), value.find_first_not_of(' ')));
        }
        // A font path with blanks reaches us split into several arguments, because the
        // caller passes it unquoted; join the following ones back while that names a file.
        std::string joined = value;
        size_t used = i;
        for (size_t k = i + 1; !IsRegularFile(value) && k < args.size(); ++k) {
          joined += " " + args[k];
          if (IsRegularFile(joined)) {
            value = joined;
            used = k;
            break;
          }
        }
        i = used;
        o.font_file = value;
        break;
      }
      case 'T':
        o.title = value;
        break;
      case 'o':
        if (value.empty() || value.find('/') != std::string::npos) {
          throw UsageError("option -o: the suffix must be a plain file name ending");
        }
        o.suffix = value;
        break;
      case 'O':
        if (value.empty()) throw UsageError("option -O: empty folder");
        o.output_dir = value;
        break;
    }
  }
  if (!o.show_help && !o.show_version && o.movies.empty()) throw UsageError("no movie given");
  return o;
}

}  // namespace quenvik::sheet
