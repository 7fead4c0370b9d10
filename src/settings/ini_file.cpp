#include "settings/ini_file.h"

#include <algorithm>

#include "base/ascii.h"

namespace quenvik {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view s = Trim(line);
  if (s.empty() || s.front() != '[') return std::nullopt;
  size_t close = s.rfind(']');
  if (close == std::string_view::npos || close == 0) return std::nullopt;
  return Trim(s.substr(1, close - 1));
}

// The key of a key line, or nullopt when the line holds none.
std::optional<std::string_view> KeyName(std::string_view line) {
  std::string_view s = Trim(line);
  if (s.empty() || s.front() == ';' || s.front() == '#' || s.front() == '[') return std::nullopt;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view key = Trim(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return key;
}

// Gives the file's last line a full line ending before another line follows it. A CR
// that ends its text must then stay text, so it needs a CRLF behind it.
template <typename LineT>
void TerminateLine(LineT& line, const std::string& eol) {
  if (line.eol == "\n" || line.eol == "\r\n") return;
  line.eol = (!line.text.empty() && line.text.back() == '\r') ? "\r\n" : eol;
}

std::string_view CutAtLineBreak(std::string_view value) {
  size_t cut = value.find_first_of(std::string_view("\r\n\0", 3));
  return cut == std::string_view::npos ? value : value.substr(0, cut);
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) {
    ini.bom_ = kBom;
    text.remove_prefix(kBom.size());
  }
  while (!text.empty()) {
    size_t lf = text.find('\n');
    Line line;
    if (lf == std::string_view::npos) {
      // A CR that ends the file ends its last line; a line appended later must not
      // join it into a CRLF and change the line's value.
      if (text.back() == '\r') {
        text.remove_suffix(1);
        line.eol = "\r";
      }
      line.text = text;
      text = {};
    } else {
      std::string_view body = text.substr(0, lf);
      if (!body.empty() && body.back() == '\r') {
        body.remove_suffix(1);
        line.eol = "\r\n";
      } else {
        line.eol = "\n";
      }
      line.text = body;
      text.remove_prefix(lf + 1);
    }
    ini.lines_.push_back(std::move(line));
  }
  return ini;
}

long IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionName(lines_[i].text);
    if (name && EqualsIgnoringAsciiCase(*name, section)) return static_cast<long>(i);
  }
  return -1;
}

size_t IniFile::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !SectionName(lines_[i].text)) ++i;
  return i;
}

long IniFile::FindKey(size_t begin, size_t end, std::string_view key) const {
  for (size_t i = begin; i < end; ++i) {
    auto name = KeyName(lines_[i].text);
    if (name && EqualsIgnoringAsciiCase(*name, key)) return static_cast<long>(i);
  }
  return -1;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  long header = FindSection(section);
  if (header < 0) return std::nullopt;
  size_t begin = static_cast<size_t>(header) + 1;
  long at = FindKey(begin, SectionEnd(static_cast<size_t>(header)), key);
  if (at < 0) return std::nullopt;
  const std::string& text = lines_[static_cast<size_t>(at)].text;
  return text.substr(text.find('=') + 1);
}

std::string IniFile::NewLineEnding() const {
  return (!lines_.empty() && lines_.front().eol == "\r\n") ? "\r\n" : "\n";
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string eol = NewLineEnding();
  std::string keyLine = std::string(key) + "=" + std::string(CutAtLineBreak(value));

  long header = FindSection(section);
  if (header < 0) {
    if (!lines_.empty()) {
      TerminateLine(lines_.back(), eol);
      if (!Trim(lines_.back().text).empty()) lines_.push_back({"", eol});
    }
    lines_.push_back({"[" + std::string(section) + "]", eol});
    lines_.push_back({std::move(keyLine), eol});
    return;
  }

  size_t begin = static_cast<size_t>(header) + 1;
  size_t end = SectionEnd(static_cast<size_t>(header));
  long at = FindKey(begin, end, key);
  if (at >= 0) {
    lines_[static_cast<size_t>(at)].text = std::move(keyLine);
    return;
  }
  // After the section's last non-blank line, so blank lines between sections stay put.
  size_t insert = end;
  while (insert > begin && Trim(lines_[insert - 1].text).empty()) --insert;
  TerminateLine(lines_[insert - 1], eol);
  lines_.insert(lines_.begin() + static_cast<long>(insert), Line{std::move(keyLine), eol});
}

std::string IniFile::Serialize() const {
  std::string out = bom_;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.eol;
  }
  return out;
}

}  // namespace quenvik
