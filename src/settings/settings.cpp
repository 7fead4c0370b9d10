#include "settings/settings.h"

#include "engine/thumbnail_options.h"
#include "settings/delimited_list.h"
#include "settings/file_store.h"
#include "settings/ini_file.h"
#include "settings/profile_values.h"

namespace quenvik {
namespace {

constexpr std::string_view kSection = "mtn";

// The default FileTypes value: the initial items joined by commas.
constexpr std::string_view kDefaultFileTypes = ".avi,.mpg,.mpeg,.wmv";

}  // namespace

Settings DefaultSettings(const std::string& appDir) {
  Settings s;
  s.Executable = appDir + "mtn.exe";
  return s;
}

Settings ReadSettings(const std::string& iniPath, const std::string& appDir) {
  FileContents file = ReadWholeFile(iniPath);
  // A missing or unreadable file reads like an empty one: every key takes its default.
  const IniFile ini = IniFile::Parse(file.state == FileContents::State::kRead ? file.bytes : "");
  auto get = [&](std::string_view key) { return ini.Get(kSection, key); };
  auto slider = [&](std::string_view key, int def, SliderRange range) {
    return range.Clamp(ReadProfileInteger(get(key), def));
  };

  const Settings d = DefaultSettings(appDir);
  Settings s;
  s.Executable = ReadProfileText(get("Executable"), d.Executable);
  s.FileTypes = ReadDelimitedList(ReadProfileText(get("FileTypes"), kDefaultFileTypes));
  s.Columns = slider("Columns", d.Columns, kColumnsRange);
  s.Rows = slider("Rows", d.Rows, kRowsRange);
  s.Width = slider("Width", d.Width, kWidthRange);
  s.Step = slider("Step", d.Step, kStepRange);
  s.Quality = slider("Quality", d.Quality, kQualityRange);
  s.Blank = slider("Blank", d.Blank, kBlankRange);
  s.Gap = slider("Gap", d.Gap, kGapRange);
  s.Edge = slider("Edge", d.Edge, kEdgeRange);
  s.BeginningOffset = slider("BeginningOffset", d.BeginningOffset, kBeginningOffsetRange);
  s.EndingOffset = slider("EndingOffset", d.EndingOffset, kEndingOffsetRange);
  s.Timestamp = ReadProfileBool(get("Timestamp"), d.Timestamp);
  s.InfoText = ReadProfileBool(get("InfoText"), d.InfoText);
  s.AddTitle = ReadProfileBool(get("AddTitle"), d.AddTitle);
  s.AlwaysOnTop = ReadProfileBool(get("AlwaysOnTop"), d.AlwaysOnTop);
  s.UseFont = ReadProfileBool(get("UseFont"), d.UseFont);
  s.Font = ReadProfileText(get("Font"), d.Font);
  s.Title = ReadProfileText(get("Title"), d.Title);
  s.Synchronous = ReadProfileBool(get("Synchronous"), d.Synchronous);
  return s;
}

void WriteSettings(const std::string& iniPath, const Settings& s) {
  const std::string failure = "Unable to write to " + iniPath;

  FileContents file = ReadWholeFile(iniPath);
  // An existing file we cannot read would lose its other lines: leave it alone.
  if (file.state == FileContents::State::kUnreadable) throw ESettingsWrite(failure);
  IniFile ini = IniFile::Parse(file.bytes);

  auto text = [&](std::string_view key, std::string_view value) { ini.Set(kSection, key, value); };
  auto number = [&](std::string_view key, int value) { text(key, FormatProfileInteger(value)); };
  auto flag = [&](std::string_view key, bool value) { text(key, FormatProfileBool(value)); };

  text("Executable", s.Executable);
  text("FileTypes", WriteDelimitedList(s.FileTypes));
  number("Columns", s.Columns);
  number("Rows", s.Rows);
  number("Width", s.Width);
  number("Step", s.Step);
  number("Quality", s.Quality);
  number("Blank", s.Blank);
  number("Gap", s.Gap);
  number("Edge", s.Edge);
  number("BeginningOffset", s.BeginningOffset);
  number("EndingOffset", s.EndingOffset);
  flag("Timestamp", s.Timestamp);
  flag("InfoText", s.InfoText);
  flag("AddTitle", s.AddTitle);
  flag("AlwaysOnTop", s.AlwaysOnTop);
  flag("UseFont", s.UseFont);
  text("Font", s.Font);
  text("Title", s.Title);
  flag("Synchronous", s.Synchronous);

  // All keys go in one replacement: a failed save leaves the old file whole instead of
  // a file with only the first keys rewritten.
  if (ReplaceFileAtomically(iniPath, ini.Serialize())) throw ESettingsWrite(failure);
}

}  // namespace quenvik
