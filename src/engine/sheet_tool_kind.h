// Telling our own sheet tool from another one put in its place: ours takes several movies in
// one call and reports each one's result (--results); another is started once per movie.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace quenvik {

// True when `toolPath --version` names our sheet tool. A tool that cannot be started, ends
// badly or takes more than a few seconds to answer is not ours (it is then killed).
bool SheetToolIsOurs(const std::string& toolPath);

// SheetToolIsOurs, asked again only when the tool's file changed (another file at the path,
// or the same one written or its rights changed): a window asks once, not at every run.
class SheetToolKinds {
 public:
  bool IsOurs(const std::string& toolPath);

 private:
  struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileId& other) const;
  };
  struct Answer {
    std::string path;
    FileId file;
    bool ours = false;
  };
  std::optional<Answer> last_;
};

}  // namespace quenvik
