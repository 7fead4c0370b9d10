// The walk layer of the drop target: turns one dropped path into the files it yields, in
// order, reporting each the moment it is met. Plain POSIX (stat, opendir/readdir), no Qt.
#pragma once

#include <string>
#include <vector>

namespace quenvik {

// One entry of a folder's listing: its name's bytes and the type the listing gave (a
// dirent d_type value).
struct FolderEntry {
  std::string name;
  unsigned char type;
};

// What a walk asks of its owner. The flags and the report are read at the moment they
// are needed, so a change made during a walk (by Report, say) applies to the rest of it.
class WalkTarget {
 public:
  virtual ~WalkTarget() = default;
  // Whether a dropped folder is walked at all (read for dropped items only).
  virtual bool AllowDir() const = 0;
  // Whether a walk enters subfolders (read inside walks only).
  virtual bool SubFolders() const = 0;
  // One file. An exception thrown here ends the walk; every open listing is closed.
  virtual void Report(const std::string& filename) = 0;
  // True when the walk should end quietly before its next entry (its owner is gone).
  virtual bool Stopped() const { return false; }
  // Called as the walk enters each folder, before its listing is read, so an owner can let
  // its windows repaint during a walk that meets folders but no files.
  virtual void EnteringFolder() {}
  // Puts one folder's entries in the order they are walked; the default keeps the
  // system's listing order.
  virtual void OrderEntries(std::vector<FolderEntry>& /*entries*/) const {}
};

// True when `path` is a directory, and also when it cannot be queried at all: such a path
// cannot be listed either and so yields nothing.
bool IsFolder(const std::string& path);

// One dropped item: a folder is walked when AllowDir() holds, anything else is reported
// as it stands.
void DropPath(WalkTarget& target, const std::string& path);

// Walks `folder` depth first, each folder's entries in the order OrderEntries gives
// (files and subfolders interleaved in that order): names beginning with "." are
// skipped, each entry path is folder + "/" + name, subfolders are entered when
// SubFolders() holds. A folder already on the current descent (a link back into an
// ancestor) is not entered again. A folder that cannot be listed yields nothing. Each
// listing is read whole and closed before its entries are visited, so the walk keeps no
// descriptor open while it descends.
void ScanFolder(WalkTarget& target, const std::string& folder);

}  // namespace quenvik
