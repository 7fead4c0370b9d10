// The command that opens a movie at a time: known players, the user's template, desktop
// entries, and the real start checked by a stand-in player that records its arguments.
#include "engine/player_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/default_player.h"
#include "engine/movie_player.h"
#include "support/probe_report.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace quenvik {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// A movie name with blanks, quotes, a dollar and a leading dash.
const std::string kMovie = "/m/-x \"a\" b's $HOME.mkv";

// Each Exec line is split by desktop-entry rules, then turned into a command for a start at
// 754.3214 s. The time is inserted right after the player's name, in that player's own option:
// rounded to milliseconds (754.321) for most players, and to whole seconds (754) for smplayer.
// When env and assignments lead the line, the player is the word after them.
TEST(PlayerCommand, EachKnownPlayerIsToldTheTimeItsOwnWay) {
  struct Case {
    std::string exec;
    Args argv;
  };
  // In the field-code case, %c becomes the entry name "Play It" and %i becomes two arguments,
  // --icon and the icon "play". %k inside --x= leaves only --x=.
  const Case cases[] = {
      {"mpv --player-operation-mode=pseudo-gui -- %U",
       {"mpv", "--start=754.321", "--player-operation-mode=pseudo-gui", "--", kMovie}},
      {"/usr/bin/vlc --started-from-file %U",
       {"/usr/bin/vlc", "--start-time=754.321", "--started-from-file", kMovie}},
      {"smplayer %U", {"smplayer", "-start", "754", kMovie}},
      {"celluloid %U", {"celluloid", "--mpv-start=754.321", kMovie}},
      {"mplayer %F", {"mplayer", "-ss", "754.321", kMovie}},
      {"ffplay %f", {"ffplay", "-ss", "754.321", kMovie}},
      {"env LANG=C mpv %u", {"env", "LANG=C", "mpv", "--start=754.321", kMovie}},
      // Players without a start time: the movie alone, from its start.
      {"totem %U", {"totem", kMovie}},
      {"haruna %u", {"haruna", kMovie}},
      // Field codes: %c and %i from the entry, %% a percent sign, codes inside words dropped.
      {"\"/opt/My Player/play\" --caption %c %i --x=%k 100%% %U",
       {"/opt/My Player/play", "--caption", "Play It", "--icon", "play", "--x=", "100%", kMovie}},
      // No file code: the movie comes last.
      {"dragon", {"dragon", kMovie}},
  };
  for (const Case& c : cases) {
    const std::optional<Args> exec = SplitDesktopExec(c.exec);
    ASSERT_TRUE(exec) << c.exec;
    const PlayerCommand command =
        CommandFromDesktopExec(*exec, {"Play It", "play", "/a/play.desktop"}, kMovie, 754.3214);
    EXPECT_EQ(command.argv, c.argv) << c.exec;
    // The expected flag is worked out from the case itself: timePassed must be true exactly when
    // the expected argv carries a start option.
    const bool told = std::find_if(c.argv.begin(), c.argv.end(), [](const std::string& a) {
                        return a.find("start") != std::string::npos || a == "-ss";
                      }) != c.argv.end();
    EXPECT_EQ(command.timePassed, told) << c.exec;
    EXPECT_EQ(command.problem, PlayerProblem::None);
  }
  // Inside double quotes, an Exec line takes backslash escapes for a quote, a backslash and a
  // dollar sign. Outside quotes, a backslash escapes a blank. An unclosed quote makes the split
  // fail.
  EXPECT_EQ(SplitDesktopExec(R"(a "b \"c\" \\ \$d" e\ f)"), (Args{"a", "b \"c\" \\ $d", "e f"}));
  EXPECT_FALSE(SplitDesktopExec("a \"b"));
}

// A template is split with shell-like quoting. %t becomes the time with three decimals (12.5 gives
// 12.500), and %f becomes the movie as one whole argument.
TEST(PlayerCommand, TheUsersTemplate) {
  struct Case {
    std::string templ;
    Args argv;
    bool timePassed;
  };
  const Case cases[] = {
      {"mpv --start=%t %f", {"mpv", "--start=12.500", kMovie}, true},
      {"\"/opt/My Player/play\" -at '%t s' -- %f",
       {"/opt/My Player/play", "-at", "12.500 s", "--", kMovie},
       true},
      {"play\\ it %f --pct=50%%", {"play it", kMovie, "--pct=50%"}, false},
      // No %f: the movie comes last. No %t: a known player is still told the time.
      {"vlc --fullscreen", {"vlc", "--start-time=12.500", "--fullscreen", kMovie}, true},
      {"totem", {"totem", kMovie}, false},
      {"  mpv   \"\"  %f ", {"mpv", "--start=12.500", "", kMovie}, true},
  };
  for (const Case& c : cases) {
    const PlayerCommand command = CommandFromTemplate(c.templ, kMovie, 12.5);
    EXPECT_EQ(command.argv, c.argv) << c.templ;
    EXPECT_EQ(command.timePassed, c.timePassed) << c.templ;
    EXPECT_EQ(command.problem, PlayerProblem::None) << c.templ;
  }
  // Refused: the file inside another argument (it could change that argument's meaning), an
  // open quote, nothing at all.
  for (const char* bad : {"sh -c \"mpv %f\"", "mpv --file=%f", "mpv 'a", "   "}) {
    // The time here is arbitrary; only the refusal and the empty argv are checked.
    const PlayerCommand command = CommandFromTemplate(bad, kMovie, 1);
    EXPECT_NE(command.problem, PlayerProblem::None) << bad;
    EXPECT_TRUE(command.argv.empty()) << bad;
  }
}

// TimeText rounds to three decimals and clamps negative times to zero, so 3599.9996 carries up to
// 3600.000. smplayer's whole seconds are truncated, so 59.99 gives 59. AbsoluteMoviePath puts the
// folder in front of relative names, so a name such as -a.mkv no longer starts with a dash.
TEST(PlayerCommand, TimesAndPaths) {
  EXPECT_EQ(TimeText(0), "0.000");
  EXPECT_EQ(TimeText(3599.9996), "3600.000");
  EXPECT_EQ(TimeText(-2), "0.000");
  EXPECT_EQ(StartTimeArguments(PlayerKind::SMPlayer, 59.99), (Args{"-start", "59"}));
  EXPECT_EQ(AbsoluteMoviePath("-a.mkv", "/home/u"), "/home/u/-a.mkv");
  EXPECT_EQ(AbsoluteMoviePath("/m/-a.mkv", "/home/u"), "/m/-a.mkv");
  EXPECT_EQ(AbsoluteMoviePath("d/a.mkv", "/"), "/d/a.mkv");
}

// The stand-in players write what they were started with (see argv_probe.cpp).
class StandInPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = fs::path(temp_.Path()) / "bin";
    out_ = fs::path(temp_.Path()) / "out";
    fs::create_directories(bin_);
    fs::create_directories(out_);
  }
  void Place(const std::string& name) {
    fs::copy_file(QUENVIK_ARGV_PROBE, bin_ / name, fs::copy_options::overwrite_existing);
  }
  // The argument list the stand-in received, once it has written it.
  Args Received() { return test::TakeProbeArguments(out_.string()); }
  // Creates missing parent folders first, then writes the text as raw bytes.
  void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // temp_ must stay declared before probe_ and path_, because their initializers read its path and
  // members are built in declaration order.
  test::TempDir temp_;
  fs::path bin_, out_;
  // These paths repeat bin_ and out_ because the environment is set when the fixture is
  // constructed, before SetUp assigns those members.
  test::ScopedEnv probe_{"QUENVIK_PROBE_DIR", (fs::path(temp_.Path()) / "out").c_str()};
  test::ScopedEnv path_{"PATH",
                        ((fs::path(temp_.Path()) / "bin").string() + ":/usr/bin:/bin").c_str()};
};

// The relative movie name holds quotes, a dollar sign and a leading dash. It must arrive as one
// argument, made absolute against the current folder. A template player that is missing from PATH
// makes StartPlayer return ENOENT.
TEST_F(StandInPlayer, TheUsersTemplateStartsThePlayerWithTheMovieAsOneArgument) {
  Place("my player");
  const MovieOpenPlan plan =
      PlanMovieOpen("'my player' --at=%t -- %f", "-x \"a\" b's $HOME.mkv", "", 61.25);
  ASSERT_EQ(plan.command.problem, PlayerProblem::None);
  EXPECT_EQ(plan.player, "my player");
  // 0 means the player was started; Received then reads the report it wrote.
  ASSERT_EQ(StartPlayer(plan.command), 0);
  const std::string cwd = fs::current_path().string();
  EXPECT_EQ(Received(), (Args{"my player", "--at=61.250", "--", cwd + "/-x \"a\" b's $HOME.mkv"}));
  EXPECT_EQ(StartPlayer(CommandFromTemplate("no-such-player-here %f", "/m/a.mkv", 1)), ENOENT);
}

// The desktop's default application, as xdg-mime finds it in the user's mimeapps.list.
TEST_F(StandInPlayer, TheDefaultApplicationIsToldTheTimeWhenItIsAKnownPlayer) {
  if (FindOnPath("xdg-mime").empty()) GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
  // HOME and the XDG folders all point into the temporary tree, and the desktop-identifying
  // variables are cleared. This way the lookup sees the files written below rather than the user's
  // own settings.
  const fs::path home = fs::path(temp_.Path()) / "home";
  test::ScopedEnv xdgHome("HOME", home.c_str());
  test::ScopedEnv config("XDG_CONFIG_HOME", (home / "config").c_str());
  test::ScopedEnv data("XDG_DATA_HOME", (home / "data").c_str());
  // Points the system data folders at a path that does not exist, so no installed desktop entries
  // are found.
  test::ScopedEnv dirs("XDG_DATA_DIRS", (home / "none").c_str());
  // A null value unsets the variable for the rest of the test.
  test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", nullptr);
  test::ScopedEnv session("DESKTOP_SESSION", nullptr);
  test::ScopedEnv kde("KDE_FULL_SESSION", nullptr);
  test::ScopedEnv gnome("GNOME_DESKTOP_SESSION_ID", nullptr);
  WriteText(home / "config/mimeapps.list",
            "[Default Applications]\nvideo/x-matroska=standin-mpv.desktop\n"
            "video/mp4=standin-totem.desktop\n");
  WriteText(home / "data/applications/standin-mpv.desktop",
            "[Desktop Entry]\nType=Application\nName=Stand-in mpv\n"
            "Exec=mpv --player-operation-mode=pseudo-gui -- %U\n");
  WriteText(home / "data/applications/standin-totem.desktop",
            "[Desktop Entry]\nType=Application\nName=Stand-in Videos\nExec=totem %U\n");
  Place("mpv");
  Place("totem");

  ASSERT_EQ(DefaultDesktopId("video/x-matroska"), "standin-mpv.desktop");
  // With an empty template, the plan falls back to the desktop default for the MIME type.
  MovieOpenPlan plan = PlanMovieOpen("", "/m/-x \"a\" b.mkv", "video/x-matroska", 754.321);
  ASSERT_EQ(plan.command.problem, PlayerProblem::None);
  EXPECT_EQ(plan.player, "Stand-in mpv");
  EXPECT_TRUE(plan.command.timePassed);
  ASSERT_EQ(StartPlayer(plan.command), 0);
  EXPECT_EQ(Received(), (Args{"mpv", "--start=754.321", "--player-operation-mode=pseudo-gui", "--",
                              "/m/-x \"a\" b.mkv"}));

  // totem takes no start time, so its command carries the movie alone.
  plan = PlanMovieOpen("", "/m/b.mp4", "video/mp4", 754.321);
  EXPECT_FALSE(plan.command.timePassed);
  ASSERT_EQ(StartPlayer(plan.command), 0);
  EXPECT_EQ(Received(), (Args{"totem", "/m/b.mp4"}));

  // A type with no default application gives a problem instead of a command.
  plan = PlanMovieOpen("", "/m/b.xyz", "video/x-nobody-plays-this", 1);
  EXPECT_EQ(plan.command.problem, PlayerProblem::NoDefaultApplication);
}

}  // namespace
}  // namespace quenvik
