/*
 * Checks the path rules against a table of cases, each split on either the Windows or the Linux
 * separator set. For each path it compares the extension (lower-cased), the name, the folder
 * without a trailing separator except at a root, and the folder part with its separator kept.
 * Further tests cover ASCII lower-casing, contact sheet names and the folder text shown in the
 * list. PrintTo gives each case a readable name, so that non-ASCII bytes do not break the test
 * output.
 */
#include "files/path_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace quenvik {
namespace {

// `dir` drops the last separator except where only a root or drive is left ("C:\\", "/", "//");
// `pathPart` always keeps it.
struct PathCase {
  std::string path;
  std::string_view seps;
  std::string ext;  // lower-cased
  std::string name;
  std::string dir;
  std::string pathPart;
};

class PathRulesTest : public ::testing::TestWithParam<PathCase> {};

constexpr std::string_view W = kWindowsSeparators;
constexpr std::string_view L = kLinuxSeparators;

// The test's name: the separators and the path, bytes outside printable ASCII as \xNN.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << (c.seps == W ? "windows " : "linux ");
  // Unsigned bytes make 0xE9 compare as 233 and print as "\xE9" instead of a raw byte.
  for (const unsigned char ch : c.path) {
    if (ch >= 0x20 && ch < 0x7f) {
      *os << ch;
    } else {
      // Five bytes fit a backslash, an "x", two hex digits and the terminating NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", ch);
      *os << hex;
    }
  }
}

TEST_P(PathRulesTest, SplitsPath) {
  const PathCase& c = GetParam();
  // The extension is lower-cased before comparing, so the table lists it in lower case.
  EXPECT_EQ(LowerCaseAscii(ExtractFileExt(c.path, c.seps)), c.ext);
  EXPECT_EQ(ExtractFileName(c.path, c.seps), c.name);
  EXPECT_EQ(ExtractFileDir(c.path, c.seps), c.dir);
  EXPECT_EQ(ExtractFilePath(c.path, c.seps), c.pathPart);
}

// Notable cases: "C:film.avi" keeps "C:" as its folder; under Linux rules a backslash is an
// ordinary byte, so "/c/C:\\a.b\\film" has the extension ".b\\film"; a trailing dot or a leading
// dot also counts as an extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathRulesTest,
    ::testing::Values(
        // The Windows examples on the Windows separator set.
        PathCase{"D:\\Clips\\Holiday.AVI", W, ".avi", "Holiday.AVI", "D:\\Clips", "D:\\Clips\\"},
        PathCase{"D:\\Clips\\trip.tar.MPEG", W, ".mpeg", "trip.tar.MPEG", "D:\\Clips",
                 "D:\\Clips\\"},
        PathCase{"D:\\Clips\\README", W, "", "README", "D:\\Clips", "D:\\Clips\\"},
        PathCase{"D:\\my.clips\\trailer", W, "", "trailer", "D:\\my.clips", "D:\\my.clips\\"},
        PathCase{"C:\\film.wmv", W, ".wmv", "film.wmv", "C:\\", "C:\\"},
        PathCase{"C:\\\\film.avi", W, ".avi", "film.avi", "C:\\\\", "C:\\\\"},
        PathCase{"C:film.avi", W, ".avi", "film.avi", "C:", "C:"},
        PathCase{"film", W, "", "film", "", ""},
        // Their Linux counterparts, and what only "/" as separator means.
        PathCase{"/home/u/Clips/Holiday.AVI", L, ".avi", "Holiday.AVI", "/home/u/Clips",
                 "/home/u/Clips/"},
        PathCase{"/clips/trip.tar.MPEG", L, ".mpeg", "trip.tar.MPEG", "/clips", "/clips/"},
        PathCase{"/my.clips/trailer", L, "", "trailer", "/my.clips", "/my.clips/"},
        PathCase{"/film.wmv", L, ".wmv", "film.wmv", "/", "/"},
        PathCase{"//film.avi", L, ".avi", "film.avi", "//", "//"},
        PathCase{"/clips//film.avi", L, ".avi", "film.avi", "/clips//", "/clips//"},
        PathCase{"/c/C:\\a.b\\film", L, ".b\\film", "C:\\a.b\\film", "/c", "/c/"},
        PathCase{"/c/movie.", L, ".", "movie.", "/c", "/c/"},
        PathCase{"/c/.hidden", L, ".hidden", ".hidden", "/c", "/c/"},
        PathCase{"/c/\xE9t\xE9.AVI", L, ".avi", "\xE9t\xE9.AVI", "/c", "/c/"},
        PathCase{"clip.MKV", L, ".mkv", "clip.MKV", "", ""}));

TEST(PathRules, LowerCasesAsciiLettersOnly) {
  // Only A to Z change; digits, punctuation and bytes of 0x80 and above stay as they are.
  EXPECT_EQ(LowerCaseAscii("AZaz09.\xC3\x84X\xE9"), "azaz09.\xC3\x84x\xE9");
}

TEST(PathRules, SheetFileNameReplacesTheExtension) {
  // The last extension gives way to "_s.jpg", and a name without one gets it appended; a dot in a
  // folder name, as in "/m.d", is not an extension.
  EXPECT_EQ(SheetFileName("/m/Holiday.AVI"), "/m/Holiday_s.jpg");
  EXPECT_EQ(SheetFileName("/m.d/README"), "/m.d/README_s.jpg");
  EXPECT_EQ(SheetFileName("/m/a.tar.gz"), "/m/a.tar_s.jpg");
  EXPECT_EQ(SheetFileName("D:\\Clips\\a.b\\film", kWindowsSeparators),
            "D:\\Clips\\a.b\\film_s.jpg");
  EXPECT_EQ(SheetFileName("D:\\Clips\\film.WMV", kWindowsSeparators), "D:\\Clips\\film_s.jpg");
}

TEST(PathRules, CleanFolderTextAsTheListShowsIt) {
  // Doubled separators and "." steps go, while ".." stays; "//" and "/" both become "/", and "./"
  // becomes ".".
  const std::pair<const char*, const char*> cases[] = {
      {"/home/u/dir/", "/home/u/dir"},          // a dropped "dir/" walked
      {"/home/u/dir//sub", "/home/u/dir/sub"},  // doubled separators made one
      {"/home/u/./x/.", "/home/u/x"},           // "." steps left out
      {"/home/u/x/..", "/home/u/x/.."},         // ".." stays: a link may lead elsewhere
      {"//", "/"},
      {"/", "/"},
      {"./", "."},
      {"rel//a", "rel/a"},
      {"", ""},
      {"/m/\xE9t\xE9", "/m/\xE9t\xE9"},  // bytes kept as they are
  };
  for (const auto& [folder, clean] : cases) EXPECT_EQ(CleanFolderText(folder), clean) << folder;
}

}  // namespace
}  // namespace quenvik
