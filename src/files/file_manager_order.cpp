#include "files/file_manager_order.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>

namespace quenvik {
namespace {

// Qt compares code points for the C locale (LANG=C.UTF-8, common on servers and in
// containers), numbers and case included: take the common collation of letters instead.
QLocale CollationLocale(const QLocale& locale) {
  return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : locale;
}

}  // namespace

QCollator FileManagerCollator(const QLocale& locale) {
  QCollator collator(CollationLocale(locale));
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

struct NameOrder::Collator {
  UCollator* handle = nullptr;
  ~Collator() { ucol_close(handle); }
};

NameOrder::NameOrder(const QLocale& locale) {
  // The rules QCollator sets on ICU for a numeric, case-blind collator of the locale: the
  // locale's BCP 47 name, normalisation on, secondary strength (case ignored, accents
  // not), numbers by value, punctuation counted.
  const QByteArray name = CollationLocale(locale).bcp47Name().replace('-', '_').toLatin1();
  UErrorCode status = U_ZERO_ERROR;
  UCollator* handle = ucol_open(name.constData(), &status);
  if (U_FAILURE(status) || handle == nullptr) return;
  collator_ = std::make_unique<Collator>();
  collator_->handle = handle;
  status = U_ZERO_ERROR;
  ucol_setAttribute(handle, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  ucol_setAttribute(handle, UCOL_STRENGTH, UCOL_SECONDARY, &status);
  ucol_setAttribute(handle, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
  ucol_setAttribute(handle, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
}

NameOrder::~NameOrder() = default;
NameOrder::NameOrder(NameOrder&&) noexcept = default;
NameOrder& NameOrder::operator=(NameOrder&&) noexcept = default;

void NameOrder::Sort(std::vector<FolderEntry>& entries) {
  if (entries.size() < 2) return;
  // Every key in one buffer, each ending in the zero byte ICU gives it (no key holds
  // another), so a comparison is a strcmp: one key per name however often it is compared.
  keys_.clear();
  std::vector<std::size_t> keyAt(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    keyAt[i] = keys_.size();
    if (!collator_) {
      keys_.push_back('\0');
      continue;
    }
    const std::string& name = entries[i].name;
    text_.resize(name.size() + 1);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(text_.data(), static_cast<int32_t>(text_.size()), &length, name.data(),
                         static_cast<int32_t>(name.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) length = 0;
    std::size_t room = 16 + 2 * static_cast<std::size_t>(length);
    for (;;) {
      keys_.resize(keyAt[i] + room);
      const int32_t size = ucol_getSortKey(collator_->handle, text_.data(), length,
                                           reinterpret_cast<uint8_t*>(keys_.data() + keyAt[i]),
                                           static_cast<int32_t>(room));
      if (size <= 0) {
        keys_.resize(keyAt[i]);
        keys_.push_back('\0');
        break;
      }
      if (static_cast<std::size_t>(size) <= room) {
        keys_.resize(keyAt[i] + static_cast<std::size_t>(size));
        break;
      }
      room = static_cast<std::size_t>(size);
    }
  }
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const char* keys = keys_.data();
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int byKey = std::strcmp(keys + keyAt[a], keys + keyAt[b]);
    if (byKey != 0) return byKey < 0;
    return entries[a].name < entries[b].name;
  });
  std::vector<FolderEntry> sorted;
  sorted.reserve(entries.size());
  for (std::size_t index : order) sorted.push_back(std::move(entries[index]));
  entries = std::move(sorted);
}

void SortLikeFileManager(std::vector<FolderEntry>& entries, const QCollator& collator) {
  NameOrder(collator.locale()).Sort(entries);
}

}  // namespace quenvik
