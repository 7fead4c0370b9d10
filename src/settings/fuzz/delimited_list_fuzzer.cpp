// Any bytes as a FileTypes value must read without fault; any list (the input split at
// NUL bytes) must survive writing and reading back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/delimited_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> read = quenvik::ReadDelimitedList(text);
  if (quenvik::ReadDelimitedList(quenvik::WriteDelimitedList(read)) != read) std::abort();

  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    size_t nul = text.find('\0', start);
    items.emplace_back(text.substr(start, nul == std::string_view::npos ? nul : nul - start));
    if (nul == std::string_view::npos) break;
    start = nul + 1;
  }
  if (size == 0) items.clear();
  if (quenvik::ReadDelimitedList(quenvik::WriteDelimitedList(items)) != items) std::abort();
  return 0;
}
