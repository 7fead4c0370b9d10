#include "engine/thumbnail_options.h"

#include <string>

#include "base/sheet_look.h"
#include "base/sheet_option_table.h"
#include "engine/command_line.h"
#include "engine/decimal_separator.h"

namespace quenvik {

namespace {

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
  // Each slider's option, in the order of the tool's own option table.
  const SheetLook p = ClampedToRanges(options);
  for (const sheet::OptionRow& option : sheet::OptionTable()) {
    for (const SliderSetting& slider : kSliderSettings) {
      if (slider.letter != option.letter) continue;
      const int value = slider.ToolValue(p.*slider.position);
      // A fraction to two decimals is exact from integer hundredths.
      list.push_back(std::string("-") + slider.letter +
                     (slider.fraction ? Fixed2(value, DecimalSeparatorFromEnvironment())
                                      : std::to_string(value)));
    }
  }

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
