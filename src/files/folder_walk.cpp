#include "files/folder_walk.h"

#include <limits.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "files/dir_handle.h"

namespace quenvik {
namespace {

struct FolderId {
  dev_t device;
  ino_t inode;
  bool operator==(const FolderId&) const = default;
};

// The folders of the current descent, from the walked folder down to the one being read.
using Descent = std::vector<FolderId>;

class DescentStep {
 public:
  DescentStep(Descent& descent, FolderId id) : descent_(descent) { descent_.push_back(id); }
  ~DescentStep() { descent_.pop_back(); }
  DescentStep(const DescentStep&) = delete;
  DescentStep& operator=(const DescentStep&) = delete;

 private:
  Descent& descent_;
};

// Trusts the entry type the listing gives; only unknown types and links cost a stat.
bool EntryIsFolder(const dirent& entry, const std::string& path) {
  switch (entry.d_type) {
    case DT_DIR:
      return true;
    case DT_UNKNOWN:
    case DT_LNK:
      return IsFolder(path);
    default:
      return false;
  }
}

void Scan(WalkTarget& target, const std::string& folder, Descent& descent) {
  target.EnteringFolder();
  if (target.Stopped()) return;
  DirHandle dir(folder);
  if (!dir) return;
  struct stat st {};
  if (::fstat(::dirfd(dir.get()), &st) != 0) return;
  const FolderId id{st.st_dev, st.st_ino};
  if (std::find(descent.begin(), descent.end(), id) != descent.end()) return;
  DescentStep step(descent, id);

  std::string path;
  while (const dirent* entry = dir.Next()) {
    if (target.Stopped()) return;
    if (entry->d_name[0] == '.') continue;
    path.assign(folder);
    path += '/';
    path += entry->d_name;
    // A path the system cannot take cannot be queried or opened: it yields nothing.
    if (path.size() >= PATH_MAX) continue;
    if (EntryIsFolder(*entry, path)) {
      if (target.SubFolders()) Scan(target, path, descent);
    } else {
      target.Report(path);
    }
  }
}

}  // namespace

bool IsFolder(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  return S_ISDIR(st.st_mode);
}

void DropPath(WalkTarget& target, const std::string& path) {
  if (IsFolder(path)) {
    if (target.AllowDir()) ScanFolder(target, path);
  } else {
    target.Report(path);
  }
}

void ScanFolder(WalkTarget& target, const std::string& folder) {
  Descent descent;
  Scan(target, folder, descent);
}

}  // namespace quenvik
