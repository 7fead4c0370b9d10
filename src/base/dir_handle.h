// Owns one open directory listing (DIR*), closed however its scope ends.
#pragma once

#include <dirent.h>

#include <string>

namespace quenvik {

class DirHandle {
 public:
  explicit DirHandle(const std::string& path) : dir_(::opendir(path.c_str())) {}
  ~DirHandle() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  DirHandle(const DirHandle&) = delete;
  DirHandle& operator=(const DirHandle&) = delete;

  explicit operator bool() const { return dir_ != nullptr; }
  DIR* Get() const { return dir_; }
  // The next entry, or nullptr at the end (or on a read error, which ends the listing).
  const dirent* Next() { return ::readdir(dir_); }

 private:
  DIR* dir_;
};

}  // namespace quenvik
