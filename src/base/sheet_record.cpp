#include "base/sheet_record.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/sheet_option_table.h"
#include "base/version.h"

namespace quenvik::sheet {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A JPEG comment holds at most 65,533 bytes; a title longer than any line that fits on a
// sheet is named by its length and a 64-bit FNV-1a digest instead.
std::string TitleText(const std::string& title) {
  constexpr size_t kLongestQuoted = 4096;
  if (title.size() <= kLongestQuoted) return Quoted(title);
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : title) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "#%zu:%016llx", title.size(),
                static_cast<unsigned long long>(hash));
  return buf;
}

std::string FontText(const std::string& path) {
  std::string out = Quoted(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return out + " missing";
  char buf[96];
  std::snprintf(buf, sizeof buf, " %lld %lld.%09ld", static_cast<long long>(st.st_size),
                static_cast<long long>(st.st_mtim.tv_sec), static_cast<long>(st.st_mtim.tv_nsec));
  return out + buf;
}

}  // namespace

std::string SheetRecord(const Options& o) {
  std::string r(kRecordPrefix);
  r += QUENVIK_VERSION;
  r += ";";
  auto add = [&r](char letter, const std::string& value) {
    r += " -";
    r += letter;
    r += value;
  };
  // Every option that shapes the picture, in the table's order: numbers always (defaults
  // written out), switches when set, texts when given.
  for (const OptionRow& row : OptionTable()) {
    if (!row.recorded) continue;
    switch (row.kind) {
      case OptionKind::kSwitch:
        if (o.*row.flag == row.switchValue) add(row.letter, "");
        break;
      case OptionKind::kInteger:
        add(row.letter, std::to_string(o.*row.integer));
        break;
      case OptionKind::kDecimal:
        add(row.letter, ShortestNumber(o.*row.decimal));
        break;
      case OptionKind::kFile:
        if (!(o.*row.text).empty()) add(row.letter, " " + FontText(o.*row.text));
        break;
      case OptionKind::kTitle:
        if (const auto& title = o.*row.optionalText; title && !title->empty()) {
          add(row.letter, " " + TitleText(*title));
        }
        break;
      case OptionKind::kSuffix:
      case OptionKind::kFolder:
        break;  // where the sheet goes, not what it shows
    }
  }
  return r;
}

}  // namespace quenvik::sheet
