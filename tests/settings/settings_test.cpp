/*
 * Tests loading and saving the program's settings in section mtn of an INI file. ReadSettings
 * starts from DefaultSettings for the program folder, takes each present key through the profile
 * value rules and clamps integers to their ranges, and gives the plain defaults when the file is
 * missing or is no regular file. WriteSettings keeps every other line of an existing file,
 * rewrites known keys in place and appends missing ones in a fixed order. A save either replaces
 * the file whole, keeping its permissions and any symbolic link, or throws SettingsWriteError
 * naming the path and leaves the old file and its folder as they were.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace quenvik {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// What a first save of DefaultSettings("/opt/quenvik/") writes: every key in the order
// WriteSettings uses, LF endings, booleans as 1 or 0, the file types in their comma form and the
// executable as the folder followed by mtn.exe.
const char kDefaultFile[] =
    "[mtn]\n"
    "Executable=/opt/quenvik/mtn.exe\n"
    "FileTypes=.avi,.mpg,.mpeg,.wmv\n"
    "Columns=3\n"
    "Rows=4\n"
    "Width=8\n"
    "Step=8\n"
    "Quality=8\n"
    "Blank=8\n"
    "Gap=0\n"
    "Edge=12\n"
    "BeginningOffset=0\n"
    "EndingOffset=0\n"
    "Timestamp=1\n"
    "InfoText=1\n"
    "AddTitle=0\n"
    "AlwaysOnTop=1\n"
    "UseFont=0\n"
    "Font=Tahoma (TrueType)\n"
    "Title=\n"
    "Synchronous=0\n"
    "SkipExisting=0\n"
    "PlayerCommand=\n";

// Names of the files in `dir`, to see that a failed save leaves nothing behind.
std::vector<std::string> Listing(const std::string& dir) {
  // Only file names are kept, sorted, so comparisons do not depend on the order the folder is
  // listed in.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The executable path is the folder text followed by mtn.exe, which is why callers pass the folder
// with its trailing slash.
TEST(ReadSettings, WithoutAFileEveryKeyTakesItsDefault) {
  TempDir dir;
  Settings s = ReadSettings(dir / "quenvik.ini", "/opt/quenvik/");
  EXPECT_EQ(s, DefaultSettings("/opt/quenvik/"));
  EXPECT_EQ(s.Executable, "/opt/quenvik/mtn.exe");
  EXPECT_EQ(s.FileTypes, (std::vector<std::string>{".avi", ".mpg", ".mpeg", ".wmv"}));
  EXPECT_EQ(s.Columns, 3);
  EXPECT_EQ(s.Edge, 12);
  EXPECT_TRUE(s.Timestamp && s.InfoText && s.AlwaysOnTop);
  EXPECT_FALSE(s.AddTitle || s.UseFont || s.Synchronous || s.SkipExisting);
  EXPECT_EQ(s.Font, "Tahoma (TrueType)");
  EXPECT_EQ(s.Title, "");
}

// The file did not exist, so every key is written, and the result must match kDefaultFile byte for
// byte.
TEST(WriteSettings, TheFirstSaveCreatesTheFileWithAllKeysInOrder) {
  TempDir dir;
  WriteSettings(dir / "quenvik.ini", DefaultSettings("/opt/quenvik/"));
  EXPECT_EQ(ReadFile(dir / "quenvik.ini"), kDefaultFile);
}

// One row: a single line under [mtn], a check on the loaded Settings, and a text saying what the
// check expects, printed on failure.
struct KeyCase {
  std::string line;  // one line of section mtn
  std::function<bool(const Settings&)> holds;
  const char* expectation;
};

// Integers go through the profile number rule and are then clamped, so Columns 25 becomes 10, Rows
// -3 becomes 0 and $FFFFFFFF, read as -1, makes Width 1; text that is no number, an out-of-range
// decimal included, takes the default. Booleans follow ReadProfileBool, absent keys keep their
// defaults, FileTypes follows the delimited list rules, key names ignore case and Title is cut at
// 2047 bytes.
TEST(ReadSettings, OddValuesLoadAsSpecified) {
  const std::string longTitle(3000, 't');
  const KeyCase cases[] = {
      {"Columns=25", [](const Settings& s) { return s.Columns == 10; }, "clamped to 10"},
      {"Rows=-3", [](const Settings& s) { return s.Rows == 0; }, "clamped to 0"},
      {"Columns=abc", [](const Settings& s) { return s.Columns == 3; }, "default 3"},
      {"Columns=5x", [](const Settings& s) { return s.Columns == 3; }, "default 3"},
      {"Columns=", [](const Settings& s) { return s.Columns == 3; }, "default 3"},
      {"Columns=0x05", [](const Settings& s) { return s.Columns == 5; }, "5"},
      {"Columns=$5", [](const Settings& s) { return s.Columns == 5; }, "5"},
      {"Columns=x5", [](const Settings& s) { return s.Columns == 5; }, "5"},
      {"Columns=+5", [](const Settings& s) { return s.Columns == 5; }, "5"},
      {"Columns = 5 ", [](const Settings& s) { return s.Columns == 5; }, "5"},
      {"Width=$FFFFFFFF", [](const Settings& s) { return s.Width == 1; }, "-1 clamped to 1"},
      {"Edge=99999999999", [](const Settings& s) { return s.Edge == 12; }, "default 12"},
      {"Timestamp=2", [](const Settings& s) { return s.Timestamp; }, "checked"},
      {"Timestamp=-1", [](const Settings& s) { return s.Timestamp; }, "checked"},
      {"Timestamp=0", [](const Settings& s) { return !s.Timestamp; }, "unchecked"},
      {"Timestamp=yes", [](const Settings& s) { return s.Timestamp; }, "default, checked"},
      {"AddTitle=true", [](const Settings& s) { return !s.AddTitle; }, "default, unchecked"},
      {"Synchronous=1", [](const Settings& s) { return s.Synchronous; }, "checked"},
      {"SkipExisting=1", [](const Settings& s) { return s.SkipExisting; }, "checked"},
      {"SkipExisting=yes", [](const Settings& s) { return !s.SkipExisting; }, "default, unchecked"},
      {"Synchronous=1", [](const Settings& s) { return !s.SkipExisting; }, "absent: unchecked"},
      {"PlayerCommand=mpv --start=%t \"%f\"",
       [](const Settings& s) { return s.PlayerCommand == "mpv --start=%t \"%f\""; }, "as written"},
      {"Synchronous=1", [](const Settings& s) { return s.PlayerCommand.empty(); },
       "absent: the default application"},
      {"FileTypes=", [](const Settings& s) { return s.FileTypes.empty(); }, "no types"},
      {"FileTypes=.avi .mkv,,",
       [](const Settings& s) {
         return s.FileTypes == std::vector<std::string>{".avi", ".mkv", "", ""};
       },
       ".avi .mkv and two empty items"},
      {"FileTypes=\"\"",
       [](const Settings& s) { return s.FileTypes == std::vector<std::string>{""}; },
       "one empty item"},
      {"Font=", [](const Settings& s) { return s.Font.empty(); }, "no font"},
      {"font=dejavu sans (truetype)",
       [](const Settings& s) { return s.Font == "dejavu sans (truetype)"; }, "as stored"},
      {"Title=" + longTitle,
       [&](const Settings& s) { return s.Title == longTitle.substr(0, 2047); }, "cut to 2047"},
      {"Executable=", [](const Settings& s) { return s.Executable.empty(); }, "empty"},
  };
  // Each row rewrites the same file, so only its own line is present when it is read.
  TempDir dir;
  const std::string ini = dir / "quenvik.ini";
  for (const KeyCase& c : cases) {
    WriteFile(ini, "[mtn]\n" + c.line + "\n");
    // Only the first 40 characters of the line are printed, which keeps the long title out of the
    // message.
    EXPECT_TRUE(c.holds(ReadSettings(ini, "/a/"))) << c.line.substr(0, 40) << ": " << c.expectation;
  }
}

// Reading corrects the values (hex, clamping, the default for a word and for Quality); saving
// writes the corrected values over the same lines, rewrites FileTypes in comma form, keeps the
// comment, the other sections, the unknown key and the CR LF endings, and appends the missing keys
// after the section's last line, before its blank line.
TEST(Settings, AHandEditedFileLoadsAndSavesBackCorrected) {
  TempDir dir;
  const std::string ini = dir / "quenvik.ini";
  WriteFile(ini,
            "; edited by hand\r\n"
            "[Other]\r\n"
            "Columns=7\r\n"
            "\r\n"
            "[mtn]\r\n"
            "Columns=0x05\r\n"
            "Rows=-3\r\n"
            "Timestamp=yes\r\n"
            "FileTypes=.avi .mkv,,\r\n"
            "Quality=abc\r\n"
            "Unknown=kept\r\n"
            "\r\n"
            "[after]\r\n"
            "x=y");
  Settings s = ReadSettings(ini, "/opt/q/");
  EXPECT_EQ(s.Columns, 5);
  EXPECT_EQ(s.Rows, 0);
  EXPECT_TRUE(s.Timestamp);
  EXPECT_EQ(s.FileTypes, (std::vector<std::string>{".avi", ".mkv", "", ""}));
  EXPECT_EQ(s.Quality, 8);

  WriteSettings(ini, s);
  EXPECT_EQ(ReadFile(ini),
            "; edited by hand\r\n"
            "[Other]\r\n"
            "Columns=7\r\n"
            "\r\n"
            "[mtn]\r\n"
            "Columns=5\r\n"
            "Rows=0\r\n"
            "Timestamp=1\r\n"
            "FileTypes=.avi,.mkv,,\r\n"
            "Quality=8\r\n"
            "Unknown=kept\r\n"
            "Executable=/opt/q/mtn.exe\r\n"
            "Width=8\r\n"
            "Step=8\r\n"
            "Blank=8\r\n"
            "Gap=0\r\n"
            "Edge=12\r\n"
            "BeginningOffset=0\r\n"
            "EndingOffset=0\r\n"
            "InfoText=1\r\n"
            "AddTitle=0\r\n"
            "AlwaysOnTop=1\r\n"
            "UseFont=0\r\n"
            "Font=Tahoma (TrueType)\r\n"
            "Title=\r\n"
            "Synchronous=0\r\n"
            "SkipExisting=0\r\n"
            "PlayerCommand=\r\n"
            "\r\n"
            "[after]\r\n"
            "x=y");
  // Reading the saved file gives the same settings again.
  EXPECT_EQ(ReadSettings(ini, "/opt/q/"), s);
}

// Every field moves away from its default, with blanks at both ends, non-UTF-8 bytes and text that
// looks like INI syntax; loading with another program folder shows that the stored Executable is
// read rather than the default derived from the folder.
TEST(Settings, EveryValueSurvivesASaveAndALoadByteForByte) {
  TempDir dir;
  const std::string ini = dir / "quenvik.ini";
  Settings s = DefaultSettings(dir.Path() + "/");
  s.Executable = " /opt/t\xff\xfe ool/mtn\x80 exe ";  // not UTF-8, blanks at both ends
  s.FileTypes = {".my ext", "", "a\"b", ",", "\xe4"};
  s.Columns = 10;
  s.Rows = 0;
  s.Width = 16;
  s.Step = 1;
  s.Quality = 1;
  s.Blank = 10;
  s.Gap = 10;
  s.Edge = 0;
  s.BeginningOffset = 60;
  s.EndingOffset = 59;
  s.Timestamp = false;
  s.InfoText = false;
  s.AddTitle = true;
  s.AlwaysOnTop = false;
  s.UseFont = true;
  s.Font = "DejaVu Sans Bold (TrueType)";
  s.Title = "  \"My\" title = [mtn] ; ";
  s.Synchronous = true;
  s.SkipExisting = true;
  s.PlayerCommand = "\"/opt/My Player/play\" --start=%t -- %f";
  WriteSettings(ini, s);
  EXPECT_EQ(ReadSettings(ini, "/elsewhere/"), s);
}

// An empty list is written as empty text and a list of one empty item as a pair of quotes, so the
// two stay apart after reading back.
TEST(Settings, OneEmptyFileTypeAndNoFileTypesSurvive) {
  TempDir dir;
  const std::string ini = dir / "quenvik.ini";
  for (const auto& types : {std::vector<std::string>{}, std::vector<std::string>{""}}) {
    Settings s = DefaultSettings("/a/");
    s.FileTypes = types;
    WriteSettings(ini, s);
    EXPECT_EQ(ReadSettings(ini, "/a/").FileTypes, types);
  }
}

// Saving through a symbolic link changes the target: the link stays a link, the target keeps mode
// 0640 and gets the new contents (Columns back to 3), and no temporary file remains beside them.
TEST(WriteSettings, KeepsTheFilesPermissionsAndFollowsASymbolicLink) {
  TempDir dir;
  const std::string real = dir / "real.ini";
  const std::string link = dir / "quenvik.ini";
  WriteFile(real, "[mtn]\nColumns=4\n");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);

  WriteSettings(link, DefaultSettings("/a/"));

  struct stat st;
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadSettings(real, "/a/").Columns, 3);
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"quenvik.ini", "real.ini"}));
}

// A failed save names the full path, leaves the old file whole and no temporary file.
void ExpectFailedSave(const std::string& ini, const std::string& dirPath) {
  // Contents and folder listing are taken before the save, so the failed save can be shown to
  // change neither.
  const std::string before = ReadFile(ini);
  const auto listing = Listing(dirPath);
  try {
    WriteSettings(ini, DefaultSettings("/a/"));
    ADD_FAILURE() << "the save did not fail";
  } catch (const SettingsWriteError& e) {
    // The message names the path exactly as it was passed.
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini);
  }
  EXPECT_EQ(ReadFile(ini), before);
  EXPECT_EQ(Listing(dirPath), listing);
}

// A file size limit of 32 bytes makes larger writes fail; SIGXFSZ, which would otherwise end the
// process, is ignored so the write returns an error instead.
TEST(WriteSettings, AFullDiskLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string ini = dir / "quenvik.ini";
  WriteFile(ini, "; mine\n[mtn]\nColumns=4\n");
  // A file size limit fails the write like a full disk does, for root as well.
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
  // Only the soft limit is lowered, so the old value can be set back afterwards.
  struct rlimit tiny = old;
  tiny.rlim_cur = 32;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  // The limit and the signal handler are restored after the check, in reverse order of setting
  // them.
  ExpectFailedSave(ini, dir.Path());
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::sigaction(SIGXFSZ, &previous, nullptr);
}

// An ordinary user loses write access by mode 0555. Root passes mode bits, so for root a child
// binds the folder onto itself and remounts it read-only in a private mount namespace, leaving the
// parent's view untouched.
TEST(WriteSettings, AReadOnlyFolderLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string folder = dir / "app";
  std::filesystem::create_directory(folder);
  const std::string ini = folder + "/quenvik.ini";
  WriteFile(ini, "; mine\n[mtn]\nColumns=4\n");

  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    ExpectFailedSave(ini, folder);
    ::chmod(folder.c_str(), 0755);
    return;
  }
  // Root writes through permission bits: bind the folder read-only in a private mount
  // namespace of a child process.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // All mounts are made private first so the bind and the remount do not spread to the parent;
    // exit code 77 tells the parent the setup was not allowed.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      ::_exit(77);
    }
    // The child checks the outcome itself and reports it only through its exit code, because it
    // leaves by _exit and its gtest results never reach the parent.
    const std::string before = ReadFile(ini);
    int code = 1;
    try {
      WriteSettings(ini, DefaultSettings("/a/"));
    } catch (const SettingsWriteError& e) {
      // 0 only when the exception carries the exact message; a save that did not throw leaves code
      // at 1.
      code = std::string(e.what()) == "Unable to write to " + ini ? 0 : 2;
    }
    if (code == 0 && ReadFile(ini) != before) code = 3;
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) {
    GTEST_SKIP() << "running as root without the right to mount a read-only bind; "
                    "the full-disk case still covers a failed save";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no failure, 2: wrong message, 3: file changed";
  // Checked in the parent after the child ended: no temporary file was left in the folder.
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"quenvik.ini"});
}

// The folder stays writable, so only the file's own mode 0444 can make the save fail, and the file
// must stay as it was.
TEST(WriteSettings, AReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file; needs an ordinary user";
  TempDir dir;
  const std::string ini = dir / "quenvik.ini";
  WriteFile(ini, "[mtn]\nColumns=4\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
  ExpectFailedSave(ini, dir.Path());
}

// Mode 0200 lets the file be written but not read, and the save must still fail; the mode is set
// back to 0600 first so the test can read the unchanged contents.
TEST(WriteSettings, AnUnreadableFileIsNotOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may read any file; needs an ordinary user";
  TempDir dir;
  const std::string ini = dir / "quenvik.ini";
  WriteFile(ini, "; keep\n[mtn]\nColumns=4\n");
  ASSERT_EQ(::chmod(ini.c_str(), 0200), 0);
  EXPECT_THROW(WriteSettings(ini, DefaultSettings("/a/")), SettingsWriteError);
  ::chmod(ini.c_str(), 0600);
  EXPECT_EQ(ReadFile(ini), "; keep\n[mtn]\nColumns=4\n");
}

// A folder and a FIFO where the file should be: reading gives the defaults, opening the FIFO must
// not wait for a writer, and saving throws without replacing either or leaving anything new in the
// folder.
TEST(Settings, SomethingElseInTheFilesPlaceGivesDefaultsAndAFailedSave) {
  TempDir dir;
  const std::string asFolder = dir / "folder.ini";
  std::filesystem::create_directory(asFolder);
  const std::string asFifo = dir / "fifo.ini";
  ASSERT_EQ(::mkfifo(asFifo.c_str(), 0600), 0);

  for (const std::string& ini : {asFolder, asFifo}) {
    // A FIFO must not block the reader.
    EXPECT_EQ(ReadSettings(ini, "/a/"), DefaultSettings("/a/")) << ini;
    EXPECT_THROW(WriteSettings(ini, DefaultSettings("/a/")), SettingsWriteError) << ini;
  }
  EXPECT_TRUE(std::filesystem::is_directory(asFolder));
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"fifo.ini", "folder.ini"}));
}

// The message still names the path as given, although the folder itself exists.
TEST(WriteSettings, AFolderThatTakesNoFilesFails) {
  // Nothing can be created in /proc, whoever we are.
  const std::string ini = "/proc/quenvik-settings-test.ini";
  try {
    WriteSettings(ini, DefaultSettings("/a/"));
    ADD_FAILURE() << "the save did not fail";
  } catch (const SettingsWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini);
  }
}

}  // namespace
}  // namespace quenvik
