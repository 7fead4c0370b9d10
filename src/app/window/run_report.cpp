#include "app/window/run_report.h"

#include <QStringList>
#include <cstddef>

#include "files/display_text.h"

namespace quenvik {

namespace {
constexpr std::size_t kShownLines = 10;
}  // namespace

QString RunReport::EndMessage(const RunTally& tally) {
  const int failed = static_cast<int>(tally.failures.size());
  // "4 made, 3 up to date, 1 got no sheet", the counts that are not zero beside "made".
  // Counts go through Qt's plural forms. Where an English text has a noun for one count and
  // a verb or adjective for another ("1 of 2 movies got"), the noun's count picks the source
  // text and the other is the plural form's number, which is the one German and French
  // words agree with ("1 von 2 Filmen bekam", "1 film sur 2 n'a").
  const auto counts = [&] {
    QStringList parts{tr("%n made", nullptr, tally.made)};
    if (tally.upToDate > 0) parts << tr("%n up to date", nullptr, tally.upToDate);
    if (failed > 0) parts << tr("%n got no sheet", nullptr, failed);
    if (tally.stoppedTools > 0) parts << tr("%n stopped", nullptr, tally.stoppedTools);
    return parts.join(QStringLiteral(", ")) +
           (failed > 0 ? QStringLiteral(":") : QStringLiteral("."));
  };
  QString text;
  if (tally.stopped) {
    text = tally.rows == 1 ? tr("Stopped after %n of %1 movie: ", nullptr, tally.Done())
                           : tr("Stopped after %n of %1 movies: ", nullptr, tally.Done());
    text = text.arg(tally.rows) + counts();
  } else if (tally.upToDate > 0) {
    // Sheets left as they were are worth saying: otherwise such a run looks like nothing.
    text = counts();
  } else if (failed > 0) {
    text = (tally.started == 1 ? tr("%n of %1 movie got no sheet:", nullptr, failed)
                               : tr("%n of %1 movies got no sheet:", nullptr, failed))
               .arg(tally.started);
  } else {
    return {};
  }
  for (std::size_t i = 0; i < tally.failures.size() && i < kShownLines; ++i) {
    text += QLatin1Char('\n') + DisplayText(tally.failures[i]);
  }
  if (tally.failures.size() > kShownLines) {
    const int more = static_cast<int>(tally.failures.size() - kShownLines);
    text += QLatin1Char('\n') + tr("and %n more", nullptr, more);
  }
  return text;
}

}  // namespace quenvik
