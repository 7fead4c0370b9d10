/*
 * Cuts the extension only when its dot follows the last slash, so "/m/a.b/clip" keeps its name and
 * gives "/m/a.b/clip_s.jpg" with the default suffix; with output_dir set, only the file name is
 * kept.
 */
#include "base/sheet_path.h"

namespace quenvik::sheet {

std::string SheetPathFor(const std::string& movie, const std::string& suffix,
                         const std::string& output_dir) {
  const size_t slash = movie.rfind('/');
  const size_t dot = movie.rfind('.');
  const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string stem = has_ext ? movie.substr(0, dot) : movie;
  if (!output_dir.empty()) {
    const size_t s = stem.rfind('/');
    const std::string name = s == std::string::npos ? stem : stem.substr(s + 1);
    std::string dir = output_dir;
    if (dir.back() != '/') dir += '/';
    return dir + name + suffix;
  }
  return stem + suffix;
}

}  // namespace quenvik::sheet
