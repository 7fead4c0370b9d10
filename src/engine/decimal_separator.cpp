#include "engine/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace quenvik {

namespace {

class LocaleHandle {
 public:
  explicit LocaleHandle(locale_t loc) : loc_(loc) {}
  ~LocaleHandle() {
    if (loc_ != static_cast<locale_t>(0)) freelocale(loc_);
  }
  LocaleHandle(const LocaleHandle&) = delete;
  LocaleHandle& operator=(const LocaleHandle&) = delete;
  locale_t Get() const { return loc_; }

 private:
  locale_t loc_;
};

}  // namespace

std::string DecimalSeparatorFromEnvironment() {
  // An empty name makes newlocale read LC_ALL, LC_NUMERIC and LANG, in that order.
  const LocaleHandle loc(newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0)));
  if (loc.Get() == static_cast<locale_t>(0)) return ".";
  const char* radix = nl_langinfo_l(RADIXCHAR, loc.Get());
  if (radix == nullptr || *radix == '\0') return ".";
  return radix;
}

}  // namespace quenvik
