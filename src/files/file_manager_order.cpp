#include "files/file_manager_order.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "files/display_text.h"

namespace quenvik {

QCollator FileManagerCollator(const QLocale& locale) {
  // Qt compares code points for the C locale (LANG=C.UTF-8, common on servers and in
  // containers), numbers and case included: take the common collation of letters instead.
  QCollator collator(
      locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

void SortLikeFileManager(std::vector<FolderEntry>& entries, const QCollator& collator) {
  if (entries.size() < 2) return;
  // One key per name: a folder of thousands of entries compares each pair many times.
  std::vector<std::pair<QCollatorSortKey, std::size_t>> keyed;
  keyed.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    keyed.emplace_back(collator.sortKey(DisplayText(entries[i].name)), i);
  }
  std::sort(keyed.begin(), keyed.end(), [&entries](const auto& a, const auto& b) {
    const int order = a.first.compare(b.first);
    if (order != 0) return order < 0;
    return entries[a.second].name < entries[b.second].name;
  });
  std::vector<FolderEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& [key, index] : keyed) sorted.push_back(std::move(entries[index]));
  entries = std::move(sorted);
}

}  // namespace quenvik
