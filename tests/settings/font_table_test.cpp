/*
 * Tests the font table: listing display names of the fonts a fontconfig configuration points at,
 * looking up the file behind a display name, and the pure helpers that name one face and build the
 * sorted, deduplicated entries. The fixture sets FONTCONFIG_FILE to a configuration inside a
 * temporary folder and copies up to three DejaVu files there, so the expected names do not depend
 * on the machine's fonts. Tests that load a table copy their fonts first, then write the
 * configuration, then call LoadFontTable. LookUpFontFile takes the configuration path that
 * LoadFontTable reported plus a display name, and gives the empty text when nothing matches.
 */
#include "settings/font_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/font_names.h"
#include "support/temp_dir.h"

namespace quenvik {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// Source folder for the copies; the trailing slash lets a file name be appended directly.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// A fontconfig configuration of our own over a folder of known fonts, so that what the
// tests expect does not depend on the fonts of the machine.
class FontConfigFixture : public ::testing::Test {
 protected:
  // Skips the test before anything is created when any source font is missing, then points
  // fontconfig at a configuration file that does not exist yet, which is exactly the state
  // AMissingConfigurationGivesNoTable needs.
  void SetUp() override {
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf"}) {
      if (!fs::exists(kDejaVu + file)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    fs::create_directories(fonts_);
    config_ = dir_ / "fonts.conf";
    ::setenv("FONTCONFIG_FILE", config_.c_str(), 1);
  }
  // Unsets the variable so the temporary configuration does not leak into later tests in the same
  // process.
  void TearDown() override { ::unsetenv("FONTCONFIG_FILE"); }

  // With withFonts false the configuration lists only a cache folder and no font folder; the cache
  // folder sits under the temporary folder, so the cache built for these copies stays there too.
  void WriteConfig(bool withFonts = true) {
    std::string dirs = withFonts ? "  <dir>" + fonts_ + "</dir>\n" : "";
    WriteFile(config_,
              "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
              "<fontconfig>\n" +
                  dirs + "  <cachedir>" + (dir_ / "cache") + "</cachedir>\n</fontconfig>\n");
  }

  // sub is either empty or starts with a slash, as in "/a"; returns the copy's path, which the
  // lookup tests expect back, and copy_file throws if that target already exists.
  std::string AddFont(const std::string& file, const std::string& sub = "") {
    fs::create_directories(fonts_ + sub);
    std::string target = fonts_ + sub + "/" + file;
    fs::copy_file(kDejaVu + file, target);
    return target;
  }

  // Declared before fonts_, so it is constructed first and fonts_ can be derived from it; config_
  // is filled in SetUp.
  TempDir dir_;
  std::string fonts_ = dir_ / "fonts";
  std::string config_;
};

// The names come back sorted whatever order the files were copied in, each as the full name
// followed by the format in parentheses.
TEST_F(FontConfigFixture, ListsDisplayNamesSortedFromTheConfiguration) {
  AddFont("DejaVuSansMono.ttf");
  AddFont("DejaVuSans-Bold.ttf");
  AddFont("DejaVuSans.ttf");
  WriteConfig();

  // FontKeyFound is true and FontKeyPath is the configuration file that SetUp named.
  FontTable table = LoadFontTable();
  EXPECT_TRUE(table.FontKeyFound);
  EXPECT_EQ(table.FontKeyPath, config_);
  EXPECT_EQ(table.Names,
            (std::vector<std::string>{"DejaVu Sans (TrueType)", "DejaVu Sans Bold (TrueType)",
                                      "DejaVu Sans Mono (TrueType)"}));
}

// The same file in subfolders a and b gives one display name, and the lookup answers with the copy
// in a.
TEST_F(FontConfigFixture, TwoFilesWithOneNameGiveOneEntryAndTheFirstPathWins) {
  std::string first = AddFont("DejaVuSans.ttf", "/a");
  AddFont("DejaVuSans.ttf", "/b");
  WriteConfig();

  FontTable table = LoadFontTable();
  EXPECT_EQ(table.Names, std::vector<std::string>{"DejaVu Sans (TrueType)"});
  EXPECT_EQ(LookUpFontFile(table.FontKeyPath, "DejaVu Sans (TrueType)"), first);
}

// Matching ignores case but needs the format suffix; an unknown name, the bare name without the
// suffix, an empty name and a configuration that does not exist all give the empty text.
TEST_F(FontConfigFixture, LooksUpTheFileOfAName) {
  std::string bold = AddFont("DejaVuSans-Bold.ttf");
  AddFont("DejaVuSans.ttf");
  WriteConfig();
  FontTable table = LoadFontTable();

  EXPECT_EQ(LookUpFontFile(table.FontKeyPath, "DejaVu Sans Bold (TrueType)"), bold);
  EXPECT_EQ(LookUpFontFile(table.FontKeyPath, "dejavu sans bold (truetype)"), bold);
  EXPECT_EQ(LookUpFontFile(table.FontKeyPath, "Tahoma (TrueType)"), "");
  EXPECT_EQ(LookUpFontFile(table.FontKeyPath, "DejaVu Sans Bold"), "");
  EXPECT_EQ(LookUpFontFile(table.FontKeyPath, ""), "");
  EXPECT_EQ(LookUpFontFile(dir_ / "missing.conf", "DejaVu Sans Bold (TrueType)"), "");
}

// The lookup does not answer from the table loaded earlier: once the bold file is deleted it gives
// the empty text, while the regular font is still found.
TEST_F(FontConfigFixture, AFontRemovedAfterStartUpGivesTheEmptyText) {
  std::string bold = AddFont("DejaVuSans-Bold.ttf");
  AddFont("DejaVuSans.ttf");
  WriteConfig();
  FontTable table = LoadFontTable();
  ASSERT_EQ(LookUpFontFile(table.FontKeyPath, "DejaVu Sans Bold (TrueType)"), bold);

  fs::remove(bold);
  EXPECT_EQ(LookUpFontFile(table.FontKeyPath, "DejaVu Sans Bold (TrueType)"), "");
  EXPECT_EQ(LookUpFontFile(table.FontKeyPath, "DejaVu Sans (TrueType)"),
            fonts_ + "/DejaVuSans.ttf");
}

// A listed path that is not a regular file must make the lookup throw FontLookupError with a fixed
// message, not give the empty text.
TEST_F(FontConfigFixture, AListedFontWhoseFileIsNoFileFailsDistinctly) {
  std::string bold = AddFont("DejaVuSans-Bold.ttf");
  WriteConfig();
  FontTable table = LoadFontTable();  // fills fontconfig's cache for the folder

  // Put a folder where the file was, and give the font folder back its time, so that
  // fontconfig's cache (as one built by another user would) still lists the font.
  struct stat before;
  // The folder's times are saved first, because replacing the file with a folder changes the
  // folder's modification time, which would make fontconfig treat its cache as stale.
  ASSERT_EQ(::stat(fonts_.c_str(), &before), 0);
  fs::remove(bold);
  fs::create_directory(bold);
  // Access time first, then modification time, the order utimensat expects.
  struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, fonts_.c_str(), times, 0), 0);

  // If fontconfig rescanned anyway, the font is simply gone and the case cannot be produced here,
  // so the test skips instead of failing.
  try {
    std::string file = LookUpFontFile(table.FontKeyPath, "DejaVu Sans Bold (TrueType)");
    GTEST_SKIP() << "fontconfig rescanned the folder despite its cache (gave [" << file << "])";
  } catch (const FontLookupError& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'DejaVu Sans Bold (TrueType)'");
  }
}

// The path is still reported even though no fonts were found.
TEST_F(FontConfigFixture, AConfigurationWithoutFontsGivesNoTable) {
  WriteConfig(/*withFonts=*/false);
  FontTable table = LoadFontTable();
  EXPECT_FALSE(table.FontKeyFound);
  EXPECT_TRUE(table.Names.empty());
  EXPECT_EQ(table.FontKeyPath, config_);
}

// SetUp named a configuration file that was never written.
TEST_F(FontConfigFixture, AMissingConfigurationGivesNoTable) {
  FontTable table = LoadFontTable();
  EXPECT_FALSE(table.FontKeyFound);
  EXPECT_TRUE(table.Names.empty());
}

// The name comes from the listed full names, else from the family plus the style, with Regular
// left off; CFF is shown as OpenType, an empty format as unknown format, others as they stand. A
// face with neither a full name nor a family gets no name.
TEST(FontDisplayName, NamesAndFormats) {
  struct Case {
    FontFace face;
    std::optional<std::string> expected;
  } cases[] = {
      {{{"DejaVu Sans Bold"}, {"DejaVu Sans"}, {"Bold"}, "TrueType", "/f"},
       "DejaVu Sans Bold (TrueType)"},
      {{{"NimbusSans-Bold", "Nimbus Sans Bold"}, {"Nimbus Sans"}, {"Bold"}, "CFF", "/f"},
       "Nimbus Sans Bold (OpenType)"},
      {{{}, {"Fixed"}, {"Regular"}, "PCF", "/f"}, "Fixed (PCF)"},
      {{{}, {"Misc", "Fixed"}, {"Bold"}, "PCF", "/f"}, "Fixed Bold (PCF)"},
      {{{"Old"}, {}, {}, "Type 1", "/f"}, "Old (Type 1)"},
      {{{"Odd"}, {}, {}, "", "/f"}, "Odd (unknown format)"},
      {{{}, {}, {"Bold"}, "TrueType", "/f"}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FontDisplayName(c.face), c.expected);
}

// Names compare without regard to case, so "b font" and "B Font" collide and the entry whose path
// sorts first, /a/b.ttf, wins although it is listed second. "a font" and "A Font" both stay
// because their formats differ; the face without a file is dropped.
TEST(BuildFontEntries, UniqueWithoutRegardToCaseFirstPathWinsSorted) {
  std::vector<FontFace> faces = {
      {{"b font"}, {}, {}, "TrueType", "/z/b.ttf"},
      {{"B Font"}, {}, {}, "TrueType", "/a/b.ttf"},
      {{"a font"}, {}, {}, "TrueType", "/m/a.ttf"},
      {{"C Font"}, {}, {}, "TrueType", ""},  // no file: left out
      {{"A Font"}, {}, {}, "CFF", "/c/a.otf"},
  };
  std::vector<NamedFontFile> entries = BuildFontEntries(faces);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "A Font (OpenType)");
  EXPECT_EQ(entries[1].name, "a font (TrueType)");
  EXPECT_EQ(entries[2].name, "B Font (TrueType)");
  EXPECT_EQ(entries[2].file, "/a/b.ttf");
}

}  // namespace
}  // namespace quenvik
