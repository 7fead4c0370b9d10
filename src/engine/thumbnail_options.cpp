#include "engine/thumbnail_options.h"

#include <string>

#include "engine/command_line.h"
#include "engine/decimal_separator.h"

namespace quenvik {

namespace {

std::string Option(const char* flag, int value) { return flag + std::to_string(value); }

// `hundredths` / 100 with exactly two decimals, e.g. 80 -> "0.80".
std::string Fixed2(int hundredths, const std::string& separator) {
  std::string s = std::to_string(hundredths / 100) + separator;
  const int frac = hundredths % 100;
  if (frac < 10) s += '0';
  s += std::to_string(frac);
  return s;
}

}  // namespace

void BuildArguments(const ThumbnailOptions& options, const std::string& moviePath,
                    std::vector<std::string>& list) {
  list.push_back("-P");
  list.push_back("-h32");
  list.push_back("-n");
  const SheetLook p = ClampedToRanges(options);
  list.push_back(Option("-c", p.Columns));
  list.push_back(Option("-r", p.Rows));
  list.push_back(Option("-s", p.Step * 15));
  list.push_back(Option("-w", p.Width * 128));
  list.push_back(Option("-g", p.Gap));
  list.push_back(Option("-j", p.Quality * 10));
  list.push_back(Option("-D", p.Edge));
  // The offset sliders count minutes (their labels read "5:00"); the tool takes seconds.
  list.push_back(Option("-B", p.BeginningOffset * 60));
  list.push_back(Option("-E", p.EndingOffset * 60));
  // Blank / 10 to two decimals is exact, so integer hundredths give the same digits.
  list.push_back("-b" + Fixed2(p.Blank * 10, DecimalSeparatorFromEnvironment()));

  // The elements below are split again on the tool's side, so each is quoted to come
  // back as exactly its text: the font file only when it would not survive unquoted.
  if (!options.FontFile.empty()) {
    list.push_back("-f " + (NeedsQuoting(options.FontFile) ? QuoteArgument(options.FontFile)
                                                           : options.FontFile));
  }
  if (!options.Timestamp) list.push_back("-t");
  if (!options.InfoText) list.push_back("-i");
  if (options.AddTitle) list.push_back("-T " + QuoteArgument(options.Title));
  if (options.SkipExisting) list.push_back("-u");
  list.push_back(QuoteArgument(moviePath));
}

}  // namespace quenvik
