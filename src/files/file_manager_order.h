// The order in which a file manager shows a folder's entries: digits compared as numbers
// ("b2" before "b10"), letter case ignored, letters ordered by the user's locale.
#pragma once

#include <QCollator>
#include <QLocale>
#include <memory>
#include <string>
#include <vector>

#include "files/folder_walk.h"

namespace quenvik {

// A collator with that order for `locale` (the user's by default; the C locale gets the
// common order of letters, as English has it).
QCollator FileManagerCollator(const QLocale& locale = QLocale());

// That order as ICU collation keys, computed once per name straight from its bytes. It
// orders exactly as FileManagerCollator's collator does (the same locale and rules), but
// costs a fraction of it on a folder of thousands of names. One object serves one thread
// at a time; make it where the locale is known and move it to the thread that sorts.
class NameOrder {
 public:
  explicit NameOrder(const QLocale& locale = QLocale());
  ~NameOrder();
  NameOrder(NameOrder&&) noexcept;
  NameOrder& operator=(NameOrder&&) noexcept;

  // Sorts `entries` by their names shown as text (bytes that are not valid UTF-8, the
  // locale's encoding, sort as replacement characters and are kept). Names that collate
  // alike keep the order of their bytes, so the result never depends on the listing.
  void Sort(std::vector<FolderEntry>& entries);

 private:
  struct Collator;
  std::unique_ptr<Collator> collator_;  // null when ICU has no collator for the locale
  std::u16string text_;                 // scratch, reused from name to name
  std::string keys_;
};

// Sorts `entries` in the order of `collator`'s locale, as NameOrder does.
void SortLikeFileManager(std::vector<FolderEntry>& entries, const QCollator& collator);

}  // namespace quenvik
