// The font table on Linux is what fontconfig lists.
//
// FontKeyPath holds the fontconfig configuration file the table was read from: the
// file named by FONTCONFIG_FILE, else fontconfig's default (normally
// /etc/fonts/fonts.conf), as fontconfig resolved it. LoadFontTable reads the
// process-wide configuration when it was loaded from that very file (the toolkit has
// loaded it by then), else a private one; LookUpFontFile always builds a private FcConfig
// from that file, so each lookup sees the fonts as they are now. Nothing here changes
// the process-wide configuration.
//
// FontKeyFound is true when that configuration loads and lists at least one font: a
// machine without fonts leaves the font controls off, as a missing registry key would.
//
// LookUpFontFile gives "" for an empty name (there is no unnamed entry), an unknown
// name, a configuration that no longer loads, and a font whose file is gone. A listed
// font whose file exists but is of no use raises FontLookupError: "Invalid data type for
// '<name>'" when the path is not a regular file (a folder, a device), "Failed to get
// data for '<name>'" when it cannot be read (no permission, say, where a cache built by
// another user still lists it).
#include "settings/font_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "base/fontconfig_handles.h"
#include "settings/font_names.h"

namespace quenvik {
namespace {

const char* AsText(const FcChar8* s) { return reinterpret_cast<const char*>(s); }

// The configuration file fontconfig would load by default, resolved; when it cannot be
// found, the name that was asked for.
std::string DefaultConfigFile() {
  // A fresh, empty configuration answers the question without loading the global one.
  FcConfigPtr scratch(FcConfigCreate());
  if (scratch) {
    FcStrPtr found(FcConfigGetFilename(scratch.get(), nullptr));
    if (found) return AsText(found.get());
  }
  const char* env = std::getenv("FONTCONFIG_FILE");
  return env && *env ? env : "fonts.conf";
}

std::vector<std::string> AllStrings(FcPattern* pattern, const char* object) {
  std::vector<std::string> values;
  FcChar8* s = nullptr;
  for (int i = 0; FcPatternGetString(pattern, object, i, &s) == FcResultMatch; ++i) {
    values.emplace_back(AsText(s));
  }
  return values;
}

std::string FirstString(FcPattern* pattern, const char* object) {
  FcChar8* s = nullptr;
  return FcPatternGetString(pattern, object, 0, &s) == FcResultMatch ? AsText(s) : "";
}

// A private configuration loaded from `configFile`, or null when it does not load.
FcConfigPtr LoadConfig(const std::string& configFile) {
  FcConfigPtr config(FcConfigCreate());
  if (!config) return nullptr;
  // A file that is not there simply gives no table; fontconfig would complain aloud.
  FcStrPtr file(
      FcConfigGetFilename(config.get(), reinterpret_cast<const FcChar8*>(configFile.c_str())));
  if (!file || !FcConfigParseAndLoad(config.get(), file.get(), FcTrue)) return nullptr;
  if (!FcConfigBuildFonts(config.get())) return nullptr;
  return config;
}

// fontconfig's process-wide configuration, when it was loaded from `configFile`. By the
// time the window reads its font table, the toolkit has loaded that configuration
// already; parsing the same files again would cost a few milliseconds at every start.
FcConfigPtr SharedConfigFrom(const std::string& configFile) {
  FcConfigPtr current(FcConfigReference(nullptr));
  if (!current) return nullptr;
  FcStrList* files = FcConfigGetConfigFiles(current.get());
  if (files == nullptr) return nullptr;
  const FcChar8* first = FcStrListNext(files);
  const bool same = first != nullptr && configFile == AsText(first);
  FcStrListDone(files);
  return same ? std::move(current) : nullptr;
}

// The fonts of `config`, or nullopt when it cannot list them.
std::optional<std::vector<NamedFontFile>> ListFonts(FcConfig* config) {
  if (config == nullptr) return std::nullopt;
  FcPatternPtr all(FcPatternCreate());
  FcObjectSetPtr objects(
      FcObjectSetBuild(FC_FULLNAME, FC_FAMILY, FC_STYLE, FC_FONTFORMAT, FC_FILE, nullptr));
  if (!all || !objects) return std::nullopt;
  FcFontSetPtr set(FcFontList(config, all.get(), objects.get()));
  if (!set) return std::nullopt;

  std::vector<FontFace> faces;
  faces.reserve(static_cast<size_t>(set->nfont));
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    faces.push_back({AllStrings(font, FC_FULLNAME), AllStrings(font, FC_FAMILY),
                     AllStrings(font, FC_STYLE), FirstString(font, FC_FONTFORMAT),
                     FirstString(font, FC_FILE)});
  }
  return BuildFontEntries(faces);
}

// The font file when it is there and usable; "" when it is gone.
std::string CheckFontFile(const std::string& file, const std::string& name,
                          const TextTranslator& texts) {
  const std::string unreadable =
      texts.Text(QUENVIK_TEXT("FontTable", "Failed to get data for '%1'"), {name});
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return "";
    throw FontLookupError(unreadable);
  }
  if (!S_ISREG(st.st_mode)) {
    throw FontLookupError(
        texts.Text(QUENVIK_TEXT("FontTable", "Invalid data type for '%1'"), {name}));
  }
  if (::access(file.c_str(), R_OK) != 0) {
    throw FontLookupError(unreadable);
  }
  return file;
}

}  // namespace

FontTable LoadFontTable() {
  FontTable table;
  table.FontKeyPath = DefaultConfigFile();
  FcConfigPtr config = SharedConfigFrom(table.FontKeyPath);
  if (!config) config = LoadConfig(table.FontKeyPath);
  auto fonts = ListFonts(config.get());
  table.FontKeyFound = fonts && !fonts->empty();
  if (table.FontKeyFound) {
    table.Names.reserve(fonts->size());
    for (NamedFontFile& font : *fonts) table.Names.push_back(std::move(font.name));
  }
  return table;
}

std::string LookUpFontFile(const std::string& fontKeyPath, const std::string& name,
                           const TextTranslator& texts) {
  if (name.empty()) return "";
  // A configuration of its own, so the lookup sees the fonts as they are now.
  FcConfigPtr config = LoadConfig(fontKeyPath);
  auto fonts = ListFonts(config.get());
  if (!fonts) return "";
  for (const NamedFontFile& font : *fonts) {
    if (SameFontName(font.name, name)) return CheckFontFile(font.file, name, texts);
  }
  return "";
}

}  // namespace quenvik
