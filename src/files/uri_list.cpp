/*
 * Turns dropped text/uri-list data into local paths. LocalPathsFromUriList splits the data into
 * trimmed lines. LocalPathFromFileUrl checks the scheme, the host and the leading slash of each
 * line. PercentDecoded turns escapes into bytes. LocalHostName supplies the name that callers pass
 * in as localHost.
 */
#include "files/uri_list.h"

#include <unistd.h>

#include <climits>
#include <utility>

#include "base/ascii.h"

namespace quenvik {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Percent-decodes to bytes; a "%" not followed by two hex digits stands for itself.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // `i + 2 < size` requires both hex digits to be present: "a%41" gives "aA", while a "%4" at
    // the end keeps its "%" as text.
    if (c == '%' && i + 2 < text.size()) {
      const int hi = HexDigitValue(text[i + 1]);
      const int lo = HexDigitValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        c = static_cast<char>(hi * 16 + lo);
        i += 2;
      }
    }
    // Checked after decoding, so a raw NUL and "%00" are both refused.
    if (c == '\0') return std::nullopt;  // no path holds a NUL byte
    out += c;
  }
  return out;
}

}  // namespace

std::optional<std::string> LocalPathFromFileUrl(std::string_view url, std::string_view localHost) {
  constexpr std::string_view kScheme = "file:";
  // The first five bytes are compared without regard to case, so "FILE:/tmp" is accepted too.
  if (url.size() < kScheme.size() || !EqualsIgnoringAsciiCase(url.substr(0, 5), kScheme)) {
    return std::nullopt;
  }
  std::string_view rest = url.substr(kScheme.size());
  // With neither "?" nor "#" present, find_first_of gives npos and substr keeps the whole rest.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !EqualsIgnoringAsciiCase(host, "localhost") &&
        !(!localHost.empty() && EqualsIgnoringAsciiCase(host, localHost))) {
      return std::nullopt;
    }
    rest.remove_prefix(slash);
  }
  // Without "//", "file:/tmp/a" passes, while "file:tmp/a" is relative and refused.
  if (!rest.starts_with('/')) return std::nullopt;
  return PercentDecoded(rest);
}

std::vector<std::string> LocalPathsFromUriList(std::string_view data, std::string_view localHost) {
  std::vector<std::string> paths;
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    // Trimming also drops the CR of a CRLF ending.
    const std::string_view line = Trimmed(data.substr(0, end));
    // A last line without "\n" has end == npos and consumes the rest.
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (auto path = LocalPathFromFileUrl(line, localHost)) paths.push_back(std::move(*path));
  }
  return paths;
}

std::string LocalHostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // One byte less than the buffer is passed, so the zero-filled last byte still ends a name that
  // was cut short.
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

}  // namespace quenvik
