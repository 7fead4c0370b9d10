/*
 * Checks the folder walk through `Recorder`, a WalkTarget that logs each reported file and each
 * folder entered. Its flags are read through the virtual getters every time the walk asks, so a
 * test can change them from the onReport or onEnter callbacks in the middle of a walk. Each test
 * builds a tree in a TempTree and compares the reported paths: listing order, skipping of dot
 * names, the AllowDir and SubFolders flags, stopping, links, exceptions and a depth beyond the
 * descriptor limit.
 */
#include "files/folder_walk.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "temp_tree.h"

namespace quenvik {
namespace {

using test::ListingOrder;
using test::TempTree;

// Setting `stop` makes Stopped() true from then on; `entered` counts EnteringFolder calls.
class Recorder : public WalkTarget {
 public:
  bool allowDir = true;
  bool subFolders = true;
  std::vector<std::string> reported;
  std::function<void(Recorder&)> onReport;

  bool stop = false;
  int entered = 0;
  std::function<void(Recorder&)> onEnter;

  bool AllowDir() const override { return allowDir; }
  bool Stopped() const override { return stop; }
  bool SubFolders() const override { return subFolders; }
  void EnteringFolder() override {
    ++entered;
    if (onEnter) onEnter(*this);
  }
  void Report(const std::string& filename) override {
    reported.push_back(filename);
    if (onReport) onReport(*this);
  }
};

// Runs one DropPath with the given flags and returns the reported paths in the order they were
// reported.
std::vector<std::string> Walk(const std::string& path, bool allowDir = true,
                              bool subFolders = true) {
  Recorder r;
  r.allowDir = allowDir;
  r.subFolders = subFolders;
  DropPath(r, path);
  return r.reported;
}

// Even with both flags false, a dropped file is reported as it was given, whether it has no
// extension, an upper-case one or a leading dot.
TEST(FolderWalk, DroppedFileIsReportedOnceAsDroppedWhateverItsType) {
  TempTree t;
  for (const std::string name : {"README", "clip.AVI", ".hidden.avi"}) {
    const std::string path = t.File(name);
    EXPECT_EQ(Walk(path, false, false), std::vector<std::string>{path});
  }
}

// The expectation follows readdir's own order, with "sub" expanded in place, which is what
// depth-first means here; c.txt is in it because the walk does not filter by type.
TEST(FolderWalk, DepthFirstInListingOrder) {
  TempTree t;
  t.File("F/a.avi");
  t.File("F/sub/x.mpg");
  t.File("F/sub/y.mpg");
  t.File("F/b.avi");
  t.File("F/c.txt");
  std::vector<std::string> expected;
  for (const std::string& name : ListingOrder(t.Path("F"))) {
    if (name == "sub") {
      for (const std::string& inner : ListingOrder(t.Path("F/sub"))) {
        expected.push_back(t.Path("F/sub/" + inner));
      }
    } else {
      expected.push_back(t.Path("F/" + name));
    }
  }
  // This guards the comparison: ListingOrder must have found all four entries, with sub counting
  // as its two files.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(Walk(t.Path("F")), expected);
}

// The dot folder and the dot file inside F are skipped, yet a dot folder that is itself dropped is
// walked.
TEST(FolderWalk, DotNamesAreSkippedInsideAWalkOnly) {
  TempTree t;
  t.File("F/.cache/inner.avi");
  t.File("F/.clip.avi");
  t.File("F/seen.avi");
  t.File(".dotdir/inside.avi");
  EXPECT_EQ(Walk(t.Path("F")), std::vector<std::string>{t.Path("F/seen.avi")});
  // A dropped item is handled whatever its name.
  EXPECT_EQ(Walk(t.Path(".dotdir")), std::vector<std::string>{t.Path(".dotdir/inside.avi")});
  EXPECT_EQ(Walk(t.Path("F/.cache")), std::vector<std::string>{t.Path("F/.cache/inner.avi")});
}

TEST(FolderWalk, AllowDirAndSubFolders) {
  TempTree t;
  t.File("F/own.avi");
  t.File("F/sub/deep.avi");
  // With AllowDir false a dropped folder yields nothing; with SubFolders false only F's own file
  // is reported.
  EXPECT_TRUE(Walk(t.Path("F"), false, true).empty());
  EXPECT_EQ(Walk(t.Path("F"), true, false), std::vector<std::string>{t.Path("F/own.avi")});
  EXPECT_EQ(Walk(t.Path("F"), true, true).size(), 2u);
  // AllowDir is not asked inside a walk, SubFolders not for a dropped item.
  Recorder r;
  r.subFolders = false;
  DropPath(r, t.Path("F/own.avi"));
  EXPECT_EQ(r.reported.size(), 1u);
}

// A walk that meets folders but no files still gives its owner a turn at every folder.
TEST(FolderWalk, EveryFolderEnteredGivesTheOwnerATurn) {
  TempTree t;
  t.File("F/a/b/.keep");
  t.File("F/c/.keep");
  t.File("F/.hidden/.keep");
  // Folders holding only dot files still count as entered, so F, a, a/b and c each give one
  // EnteringFolder call.
  Recorder r;
  DropPath(r, t.Path("F"));
  EXPECT_TRUE(r.reported.empty());
  EXPECT_EQ(r.entered, 4);  // F, a, a/b and c; the dot folder is never entered

  // An owner that goes away during its turn ends the walk quietly.
  t.File("F/a/clip.avi");
  Recorder gone;
  // Stopping during the first EnteringFolder call ends the walk before F/a/clip.avi is reached, so
  // exactly one folder is counted.
  gone.onEnter = [](Recorder& self) { self.stop = true; };
  DropPath(gone, t.Path("F"));
  EXPECT_EQ(gone.entered, 1);
  EXPECT_TRUE(gone.reported.empty());
}

TEST(FolderWalk, FlagsAreReadWhenNeeded) {
  TempTree t;
  t.File("F/one/a.avi");
  t.File("F/two/b.avi");
  Recorder r;
  // SubFolders turns false after the first file is reported, so whichever of one and two comes
  // first in the listing, the other is not entered.
  r.onReport = [](Recorder& self) { self.subFolders = false; };
  DropPath(r, t.Path("F"));
  EXPECT_EQ(r.reported.size(), 1u);  // the second subfolder is no longer entered
}

TEST(FolderWalk, EmptyVanishedAndUnqueryablePathsYieldNothing) {
  TempTree t;
  t.Dir("empty");
  t.Dir("gone");
  const std::string gone = t.Path("gone");
  // The folder is removed, so "gone" names a path that no longer exists.
  std::filesystem::remove(gone);
  EXPECT_TRUE(Walk(t.Path("empty")).empty());
  EXPECT_TRUE(Walk(gone).empty());
  EXPECT_TRUE(Walk(gone, false).empty());
  EXPECT_TRUE(Walk("").empty());
  // A path that no longer exists is taken as a folder, while a plain file is not.
  EXPECT_TRUE(IsFolder(gone));
  EXPECT_FALSE(IsFolder(t.File("plain.avi")));
  EXPECT_TRUE(IsFolder(t.Path("empty")));
}

TEST(FolderWalk, TrailingSeparatorIsKeptAndAnotherAdded) {
  // As a dropped "/" reports "//name".
  TempTree t;
  t.File("F/a.avi");
  t.File("F/sub/b.avi");
  // A dropped "F/" is not trimmed: each child path joins F, its trailing "/" and another "/".
  const auto got = Walk(t.Path("F") + "/");
  EXPECT_EQ(got.size(), 2u);
  EXPECT_NE(std::find(got.begin(), got.end(), t.Path("F//a.avi")), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), t.Path("F//sub/b.avi")), got.end());
}

TEST(FolderWalk, DroppedRootReportsDoubleSeparatorPaths) {
  Recorder r;
  // The root is far too large to walk, so stopping at the first report keeps the test short.
  r.onReport = [](Recorder& self) { self.stop = true; };  // the first file is enough
  DropPath(r, "/");
  ASSERT_EQ(r.reported.size(), 1u);
  EXPECT_TRUE(r.reported[0].starts_with("//")) << r.reported[0];
  // Exactly two separators: the root's own and the added one.
  EXPECT_NE(r.reported[0][2], '/');
}

TEST(FolderWalk, LinksAreFollowedButNeverBackIntoTheDescent) {
  TempTree t;
  t.File("F/a.avi");
  t.File("F/x/m.avi");
  // self, up and root lead back to F or its ancestors and so are not descended; y leads to the
  // sibling x and is walked as y; film.avi is reported under its link name; dangling.avi points at
  // nothing and is not reported.
  t.Link("F/self", ".");
  t.Link("F/x/up", "..");
  t.Link("F/x/root", t.Path("F"));
  t.Link("F/y", "x");  // a sibling, not an ancestor: walked again under its own name
  t.Link("F/film.avi", "a.avi");
  t.Link("F/dangling.avi", "nowhere.avi");
  auto got = Walk(t.Path("F"));
  // Sorted, because the listing order of the links and folders is not fixed.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{t.Path("F/a.avi"), t.Path("F/film.avi"),
                                           t.Path("F/x/m.avi"), t.Path("F/y/m.avi")}));
}

TEST(FolderWalk, ThrowingHandlerEndsTheWalkAndClosesEveryListing) {
  TempTree t;
  t.File("F/a/b/c/d/deep.avi");
  t.File("F/a/b/c/d/deeper/more.avi");
  // The descriptor count before the walk is the baseline that every listing left open would raise.
  const int before = test::OpenDescriptorCount();
  Recorder r;
  // The first report throws, so it must propagate out of DropPath after one report and with every
  // listing the walk opened closed again.
  r.onReport = [](Recorder&) { throw std::runtime_error("handler failed"); };
  EXPECT_THROW(DropPath(r, t.Path("F")), std::runtime_error);
  EXPECT_EQ(r.reported.size(), 1u);
  EXPECT_EQ(test::OpenDescriptorCount(), before);
}

// A tree deeper than the descriptors a process may open is walked whole: the walk holds no
// listing open while it descends.
TEST(FolderWalk, ATreeDeeperThanTheDescriptorLimitIsWalkedWhole) {
  TempTree t;
  const int open = test::OpenDescriptorCount();
  // Example: with 10 descriptors open, the limit is 26 and the tree is 66 folders deep, so a walk
  // that kept one listing open per level would run out.
  const int limit = open + 16;
  const int depth = limit + 40;
  std::vector<std::string> expected;
  std::string folder = "F";
  for (int level = 0; level < depth; ++level) {
    folder += "/d";
    expected.push_back(t.File(folder + "/m" + std::to_string(level) + ".avi"));
  }
  // The old limit is saved so that it can be restored right after the walk, before any expectation
  // is checked.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  struct rlimit lowered = old;
  lowered.rlim_cur = static_cast<rlim_t>(limit);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  Recorder r;
  DropPath(r, t.Path("F"));
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
  // Each folder holds its file and the next folder, in either order.
  std::sort(r.reported.begin(), r.reported.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(r.reported, expected);
}

}  // namespace
}  // namespace quenvik
