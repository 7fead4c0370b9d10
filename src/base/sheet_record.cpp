#include "base/sheet_record.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "base/version.h"

namespace quenvik::sheet {
namespace {

// The shortest text that reads back as the same double, always with a point.
std::string Number(double value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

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
  auto add = [&r](const char* flag, const std::string& value) {
    r += ' ';
    r += flag;
    r += value;
  };
  add("-c", std::to_string(o.columns));
  add("-r", std::to_string(o.rows));
  add("-s", Number(o.step_seconds));
  add("-w", std::to_string(o.width));
  add("-h", std::to_string(o.min_shot_height));
  add("-g", std::to_string(o.gap));
  add("-j", std::to_string(o.quality));
  add("-D", std::to_string(o.edge_level));
  add("-B", Number(o.begin_offset));
  add("-E", Number(o.end_offset));
  add("-b", Number(o.blank_fraction));
  if (!o.font_file.empty()) add("-f ", FontText(o.font_file));
  if (!o.time_stamps) add("-t", "");
  if (!o.info_text) add("-i", "");
  if (o.title && !o.title->empty()) add("-T ", TitleText(*o.title));
  if (o.accurate) add("-Z", "");
  return r;
}

}  // namespace quenvik::sheet
