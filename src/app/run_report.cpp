#include "app/run_report.h"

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
  const auto counts = [&] {
    QStringList parts{tr("%1 made").arg(tally.made)};
    if (tally.upToDate > 0) parts << tr("%1 up to date").arg(tally.upToDate);
    if (failed > 0) parts << tr("%1 got no sheet").arg(failed);
    if (tally.stoppedTools > 0) parts << tr("%1 stopped").arg(tally.stoppedTools);
    return parts.join(QStringLiteral(", ")) +
           (failed > 0 ? QStringLiteral(":") : QStringLiteral("."));
  };
  QString text;
  if (tally.stopped) {
    text = tally.rows == 1 ? tr("Stopped after %1 of %2 movie: ")
                           : tr("Stopped after %1 of %2 movies: ");
    text = text.arg(tally.Done()).arg(tally.rows) + counts();
  } else if (tally.upToDate > 0) {
    // Sheets left as they were are worth saying: otherwise such a run looks like nothing.
    text = counts();
  } else if (failed > 0) {
    text = (tally.started == 1 ? tr("%1 of %2 movie got no sheet:")
                               : tr("%1 of %2 movies got no sheet:"))
               .arg(failed)
               .arg(tally.started);
  } else {
    return {};
  }
  for (std::size_t i = 0; i < tally.failures.size() && i < kShownLines; ++i) {
    text += QLatin1Char('\n') + DisplayText(tally.failures[i]);
  }
  if (tally.failures.size() > kShownLines) {
    text += QLatin1Char('\n') + tr("and %1 more").arg(tally.failures.size() - kShownLines);
  }
  return text;
}

}  // namespace quenvik
