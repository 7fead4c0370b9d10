#include "settings/settings.h"

#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

#include "base/atomic_file.h"
#include "base/sheet_look.h"
#include "settings/delimited_list.h"
#include "settings/file_store.h"
#include "settings/ini_file.h"
#include "settings/profile_values.h"

namespace quenvik {
namespace {

constexpr std::string_view kSection = "mtn";

// One key of the file and the field it fills; how it is read and written follows from
// the field's kind.
using Field = std::variant<std::string Settings::*, std::vector<std::string> Settings::*,
                           const SliderSetting*, bool Settings::*>;
struct Key {
  std::string_view name;
  Field field;
};

// Every key, in the order in which the file is read and written: the sliders' keys come
// in the slider table's order, after FileTypes.
std::vector<Key> AllKeys() {
  std::vector<Key> keys = {
      {"Executable", &Settings::Executable},
      {"FileTypes", &Settings::FileTypes},
  };
  for (const SliderSetting& slider : kSliderSettings) keys.push_back({slider.key, &slider});
  const Key others[] = {
      {"Timestamp", &Settings::Timestamp},
      {"InfoText", &Settings::InfoText},
      {"AddTitle", &Settings::AddTitle},
      {"AlwaysOnTop", &Settings::AlwaysOnTop},
      {"UseFont", &Settings::UseFont},
      {"Font", &Settings::Font},
      {"Title", &Settings::Title},
      {"Synchronous", &Settings::Synchronous},
      {"SkipExisting", &Settings::SkipExisting},
      {"PlayerCommand", &Settings::PlayerCommand},
  };
  keys.insert(keys.end(), std::begin(others), std::end(others));
  return keys;
}

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = AllKeys();
  return keys;
}

template <typename... F>
struct Overload : F... {
  using F::operator()...;
};

}  // namespace

Settings DefaultSettings(const std::string& appDir) {
  Settings s;
  s.Executable = appDir + "mtn.exe";
  return s;
}

namespace {

Settings ReadSettingsFrom(const FileContents& file, const std::string& appDir) {
  // A missing or unreadable file reads like an empty one: every key takes its default.
  const IniFile ini = IniFile::Parse(file.state == FileContents::State::kRead ? file.bytes : "");

  const Settings d = DefaultSettings(appDir);
  Settings s = d;
  for (const Key& key : Keys()) {
    const std::optional<std::string> stored = ini.Get(kSection, key.name);
    std::visit(Overload{
                   [&](std::string Settings::*f) { s.*f = ReadProfileText(stored, d.*f); },
                   [&](std::vector<std::string> Settings::*f) {
                     // The default is the delimited text of the initial items.
                     s.*f = ReadDelimitedList(ReadProfileText(stored, WriteDelimitedList(d.*f)));
                   },
                   [&](const SliderSetting* slider) {
                     s.*slider->position =
                         slider->range.Clamp(ReadProfileInteger(stored, d.*slider->position));
                   },
                   [&](bool Settings::*f) { s.*f = ReadProfileBool(stored, d.*f); },
               },
               key.field);
  }
  return s;
}

}  // namespace

Settings ReadSettings(const std::string& iniPath, const std::string& appDir) {
  return ReadSettingsFrom(ReadWholeFile(iniPath), appDir);
}

Settings ReadSettingsOrShipped(const std::string& iniPath, const std::string& shippedPath,
                               const std::string& appDir) {
  FileContents file = ReadWholeFile(iniPath);
  if (file.state == FileContents::State::kAbsent && !shippedPath.empty()) {
    file = ReadWholeFile(shippedPath);
  }
  return ReadSettingsFrom(file, appDir);
}

void WriteSettings(const std::string& iniPath, const Settings& s, const TextTranslator& texts) {
  const std::string failure =
      texts.Text(QUENVIK_TEXT("Settings", "Unable to write to %1"), {iniPath});

  // The configuration folder of a new user may not exist yet.
  if (const std::size_t slash = iniPath.find_last_of('/');
      slash != 0 && slash != std::string::npos) {
    std::error_code ignored;  // a failure shows as the failed write below
    std::filesystem::create_directories(iniPath.substr(0, slash), ignored);
  }
  FileContents file = ReadWholeFile(iniPath);
  // An existing file we cannot read would lose its other lines: leave it alone.
  if (file.state == FileContents::State::kUnreadable) throw SettingsWriteError(failure);
  IniFile ini = IniFile::Parse(file.bytes);

  for (const Key& key : Keys()) {
    const std::string value = std::visit(
        Overload{
            [&](std::string Settings::*f) { return s.*f; },
            [&](std::vector<std::string> Settings::*f) { return WriteDelimitedList(s.*f); },
            [&](const SliderSetting* slider) { return FormatProfileInteger(s.*slider->position); },
            [&](bool Settings::*f) { return FormatProfileBool(s.*f); },
        },
        key.field);
    ini.Set(kSection, key.name, value);
  }

  // All keys go in one replacement: a failed save leaves the old file whole instead of
  // a file with only the first keys rewritten.
  if (ReplaceFileAtomically(iniPath, ini.Serialize())) throw SettingsWriteError(failure);
}

}  // namespace quenvik
