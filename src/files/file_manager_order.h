// The order in which a file manager shows a folder's entries: digits compared as numbers
// ("b2" before "b10"), letter case ignored, letters ordered by the user's locale.
#pragma once

#include <QCollator>
#include <QLocale>
#include <vector>

#include "files/folder_walk.h"

namespace quenvik {

// A collator with that order for `locale` (the user's by default; the C locale gets the
// common order of letters, as English has it).
QCollator FileManagerCollator(const QLocale& locale = QLocale());

// Sorts `entries` by their names shown as text (names that are not valid in the locale's
// encoding sort by their replacement characters and keep their bytes). Names the collator
// finds equal keep the order of their bytes, so the result never depends on the listing.
void SortLikeFileManager(std::vector<FolderEntry>& entries, const QCollator& collator);

}  // namespace quenvik
