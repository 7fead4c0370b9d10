#include "files/folder_walk.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/dir_handle.h"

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
bool EntryIsFolder(unsigned char type, const std::string& path) {
  switch (type) {
    case DT_DIR:
      return true;
    case DT_UNKNOWN:
    case DT_LNK:
      return IsFolder(path);
    default:
      return false;
  }
}

// The folder's identity and its entries (names beginning with "." left out), in the
// listing's order. The listing is closed on return, so a walk holds no descriptor while
// it descends or reports: however deep the tree, it never runs out of them.
bool ReadListing(const std::string& folder, FolderId& id, std::vector<FolderEntry>& entries) {
  DirHandle dir(folder);
  if (!dir) return false;
  struct stat st {};
  if (::fstat(::dirfd(dir.Get()), &st) != 0) return false;
  id = FolderId{st.st_dev, st.st_ino};
  while (const dirent* entry = dir.Next()) {
    if (entry->d_name[0] == '.') continue;
    entries.push_back(FolderEntry{entry->d_name, entry->d_type});
  }
  return true;
}

void Scan(WalkTarget& target, const std::string& folder, Descent& descent) {
  target.EnteringFolder();
  if (target.Stopped()) return;
  FolderId id{};
  std::vector<FolderEntry> entries;
  if (!ReadListing(folder, id, entries)) return;
  if (std::find(descent.begin(), descent.end(), id) != descent.end()) return;
  target.OrderEntries(entries);
  DescentStep step(descent, id);

  std::string path;
  for (const FolderEntry& entry : entries) {
    if (target.Stopped()) return;
    path.assign(folder);
    path += '/';
    path += entry.name;
    // A path the system cannot take cannot be queried or opened: it yields nothing.
    if (path.size() >= PATH_MAX) continue;
    if (EntryIsFolder(entry.type, path)) {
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
