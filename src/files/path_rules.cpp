#include "files/path_rules.h"

#include "base/ascii.h"

namespace quenvik {
namespace {

bool IsSeparator(char c, std::string_view seps) { return seps.find(c) != std::string_view::npos; }

// Index of the last separator, or npos.
std::size_t LastSeparator(std::string_view path, std::string_view seps) {
  return path.find_last_of(seps);
}

}  // namespace

std::string ExtractFileExt(std::string_view path, std::string_view seps) {
  return std::string(FileExtOf(path, seps));
}

std::string_view FileExtOf(std::string_view path, std::string_view seps) {
  // From the last '.', unless a separator follows it. One pass from the end, with the
  // usual single separator compared directly: a drop runs this for every file it finds.
  const bool oneSep = seps.size() == 1;
  for (std::size_t i = path.size(); i-- > 0;) {
    const char c = path[i];
    if (c == '.') return path.substr(i);
    if (oneSep ? c == seps.front() : IsSeparator(c, seps)) return {};
  }
  return {};
}

std::string ExtractFileName(std::string_view path, std::string_view seps) {
  const std::size_t sep = LastSeparator(path, seps);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string ExtractFileDir(std::string_view path, std::string_view seps) {
  const std::size_t sep = LastSeparator(path, seps);
  if (sep == std::string_view::npos) return {};
  // k counts from 1; the first separator of the set is the one a folder may lose. A root
  // ("/", "C:\", or a separator right after another) keeps its separator.
  std::size_t k = sep + 1;
  if (k > 1 && !seps.empty() && path[k - 1] == seps.front() && !IsSeparator(path[k - 2], seps)) {
    --k;
  }
  return std::string(path.substr(0, k));
}

std::string ExtractFilePath(std::string_view path, std::string_view seps) {
  const std::size_t sep = LastSeparator(path, seps);
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

std::string LowerCaseAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string CleanFolderText(std::string_view folder) {
  std::string clean;
  clean.reserve(folder.size());
  const bool absolute = !folder.empty() && folder.front() == '/';
  std::size_t begin = 0;
  while (begin < folder.size()) {
    std::size_t end = folder.find('/', begin);
    if (end == std::string_view::npos) end = folder.size();
    const std::string_view step = folder.substr(begin, end - begin);
    if (!step.empty() && step != ".") {
      if (!clean.empty() || absolute) clean += '/';
      clean.append(step);
    }
    begin = end + 1;
  }
  if (clean.empty()) return absolute ? "/" : (folder.empty() ? "" : ".");
  return clean;
}

std::string SheetFileName(std::string_view moviePath, std::string_view seps) {
  const std::size_t extLength = ExtractFileExt(moviePath, seps).size();
  std::string sheet(moviePath.substr(0, moviePath.size() - extLength));
  sheet += "_s.jpg";
  return sheet;
}

}  // namespace quenvik
