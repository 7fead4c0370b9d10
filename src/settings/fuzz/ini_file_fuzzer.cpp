// Any bytes as a settings file: parsing never fails, the file serialises back to the
// same bytes, and a value we set reads back as written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ini_file.h"
#include "settings/profile_values.h"

using quenvik::IniFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  IniFile ini = IniFile::Parse(text);
  if (ini.Serialize() != text) std::abort();

  for (std::string_view key : {"Columns", "FileTypes", "Title"}) {
    auto value = ini.Get("mtn", key);
    (void)quenvik::ReadProfileInteger(value, 3);
    (void)quenvik::ReadProfileText(value, "x");
  }
  (void)quenvik::ParseProfileInteger(text);

  // Set the first and the last key again, with a value taken from the input.
  std::string_view value = text.substr(0, text.size() / 2);
  ini.Set("mtn", "Columns", value);
  ini.Set("MTN", "title", "t");
  auto before = ini.Get("mtn", "Rows");
  IniFile again = IniFile::Parse(ini.Serialize());
  std::string expected(value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3))));
  if (again.Get("mtn", "Columns") != expected) std::abort();
  if (again.Get("mtn", "Title") != std::string("t")) std::abort();
  if (again.Get("mtn", "Rows") != before) std::abort();
  return 0;
}
