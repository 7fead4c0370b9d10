// A scratch folder for one test, removed with everything in it (links are not followed).
#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace quenvik::test {

class TempTree {
 public:
  // The root's full path, without a trailing "/".
  const std::string& Root() const { return dir_.Path(); }
  // Root() + "/" + relative.
  std::string Path(const std::string& relative) const;
  // Creates an empty file, making its folders as needed; returns its full path.
  std::string File(const std::string& relative);
  // Creates a folder (and its parents); returns its full path.
  std::string Dir(const std::string& relative);
  // Creates the link `relative` pointing at `target` (as given); returns its full path.
  std::string Link(const std::string& relative, const std::string& target);

 private:
  TempDir dir_;
};

// The entry names of `folder` in the order readdir gives them, "." names left out.
std::vector<std::string> ListingOrder(const std::string& folder);

// How many descriptors this process has open.
int OpenDescriptorCount();

}  // namespace quenvik::test
