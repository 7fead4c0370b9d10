// Where the settings file lives: beside a program whose folder can be written, else in
// the user's configuration folder; the shipped defaults while the user has no file.
#include "settings/settings_place.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/temp_dir.h"

namespace quenvik {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const std::vector<std::string> kPartTypes{".avi", ".mpg", ".mpeg", ".wmv"};

// Sets an environment variable for the length of a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_, old_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// Runs `body` in a child process in which `folder` cannot be written, even by root
// (a read-only bind in a mount namespace of its own). Returns the body's exit code,
// or 77 when the folder could not be made read-only.
int WithReadOnlyFolder(const std::string& folder, const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return 76;
  if (child == 0) {
    if (::geteuid() != 0) {
      if (::chmod(folder.c_str(), 0555) != 0) ::_exit(77);
    } else if (::unshare(CLONE_NEWNS) != 0 ||
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
               ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
               ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                       nullptr) != 0) {
      ::_exit(77);
    }
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 75;
  if (::geteuid() != 0) ::chmod(folder.c_str(), 0755);
  return WEXITSTATUS(status);
}

TEST(SettingsPlace, TheRuleFromItsInputs) {
  const SettingsPlace beside = SettingsPlaceFor("/opt/q/", true, "/home/u/.config");
  EXPECT_EQ(beside.IniFile, "/opt/q/quenvik.ini");
  const SettingsPlace installed =
      SettingsPlaceFor("/usr/libexec/quenvik/", false, "/home/u/.config");
  EXPECT_EQ(installed.IniFile, "/home/u/.config/quenvik/quenvik.ini");
  EXPECT_EQ(std::filesystem::path(installed.ShippedDefaults).lexically_normal(),
            "/usr/share/quenvik/quenvik.ini");
}

TEST(SettingsPlace, ConfigHomeFollowsTheBaseDirectoryRules) {
  ScopedEnv home("HOME", "/home/u");
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(ConfigHome(), "/cfg");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/cfg");  // ignored, as the rules say
    EXPECT_EQ(ConfigHome(), "/home/u/.config");
  }
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(ConfigHome(), "/home/u/.config");
}

// One start and close and a second start, as the program runs them, for a program
// installed in PREFIX/libexec/quenvik/ with its defaults in PREFIX/share/quenvik/.
struct PlaceCase {
  const char* name;
  bool programFolderWritable;
  const char* userFile;  // the user's file before the first start, or nullptr
  bool shipped;          // the shipped defaults file is installed
  bool besideProgram;    // where the file is expected: beside, else the config folder
  std::vector<std::string> typesAtFirstStart;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kShippedTypes{".avi",  ".mpg", ".mpeg", ".wmv", ".mp4",
                                             ".m4v",  ".mkv", ".webm", ".mov", ".ts",
                                             ".m2ts", ".flv", ".ogv",  ".3gp"};

class SettingsPlaceCycle : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlaceCycle, StartsCloseAndStartsAgain) {
  const PlaceCase& c = GetParam();
  TempDir root;
  const std::string appDir = root / "prefix/libexec/quenvik/";
  const std::string config = root / "config";
  std::filesystem::create_directories(appDir);
  std::filesystem::create_directories(root / "prefix/share/quenvik");
  if (c.shipped) {
    std::filesystem::copy_file(QUENVIK_SHIPPED_INI, root / "prefix/share/quenvik/quenvik.ini");
  }
  const std::string expected =
      c.besideProgram ? appDir + "quenvik.ini" : config + "/quenvik/quenvik.ini";
  if (c.userFile) {
    std::filesystem::create_directories(std::filesystem::path(expected).parent_path());
    WriteFile(expected, c.userFile);
  }
  ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());

  const auto cycle = [&]() -> int {
    const SettingsPlace place = LocateSettings(appDir);
    if (place.IniFile != expected) return 10;
    Settings first = ReadSettingsOrShipped(place.IniFile, place.ShippedDefaults, appDir);
    if (first.FileTypes != c.typesAtFirstStart) return 11;
    if (first.Executable != appDir + "mtn.exe") return 12;
    first.Columns = 7;
    try {
      WriteSettings(place.IniFile, first);
    } catch (const SettingsWriteError&) {
      return 13;
    }
    const SettingsPlace again = LocateSettings(appDir);
    const Settings second = ReadSettingsOrShipped(again.IniFile, again.ShippedDefaults, appDir);
    if (second.Columns != 7 || second.FileTypes != c.typesAtFirstStart) return 14;
    if (!c.besideProgram && std::filesystem::exists(appDir + "quenvik.ini")) return 15;
    return 0;
  };
  const int result = c.programFolderWritable ? cycle() : WithReadOnlyFolder(appDir, cycle);
  if (result == 77) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_EQ(result, 0) << "10 wrong place, 11 wrong first file types, 12 wrong tool path, "
                          "13 save failed, 14 not loaded again, 15 written beside the program";
  EXPECT_NE(ReadFile(expected).find("Columns=7"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsPlaceCycle,
    ::testing::Values(
        PlaceCase{"WritableProgramFolder", true, nullptr, true, true, kShippedTypes},
        PlaceCase{"ReadOnlyProgramFolder", false, nullptr, true, false, kShippedTypes},
        PlaceCase{"ReadOnlyWithUserFile", false, "[mtn]\nColumns=5\n", true, false, kPartTypes},
        PlaceCase{"NeitherFile", false, nullptr, false, false, kPartTypes}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quenvik
