// The command that opens a movie in a player at a given time: which players take a start time
// on their command line and how, the user's own command template, and the Exec line of a
// desktop entry. Pure text work: nothing is started here.
//
// The movie always stands as one argument of its own, as an absolute path (so a name that
// begins with "-" is never taken for an option), and no shell is involved.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quenvik {

// Players known to take a start time, each as its own documentation gives it:
//   mpv        --start=<seconds>
//   VLC        --start-time=<seconds>       (vlc, cvlc, qvlc)
//   SMPlayer   -start <whole seconds>
//   Celluloid  --mpv-start=<seconds>        (its --mpv-<option> passes an option to mpv)
//   MPlayer    -ss <seconds>                (mplayer, gmplayer)
//   ffplay     -ss <seconds>
enum class PlayerKind { Unknown, Mpv, Vlc, SMPlayer, Celluloid, MPlayer, FFplay };

// The kind of player a program is, by its file name (the folder does not matter).
PlayerKind PlayerKindOf(const std::string& program);

// The arguments that make a player of `kind` start at `seconds` (none for Unknown).
std::vector<std::string> StartTimeArguments(PlayerKind kind, double seconds);

// Seconds as "%t" gives them: three decimals and a point, whatever the locale.
std::string TimeText(double seconds);

// `movie` as an absolute path: relative paths are taken from `currentFolder`.
std::string AbsoluteMoviePath(const std::string& movie, const std::string& currentFolder);

// Why no command could be made.
enum class PlayerProblem {
  None,
  NoProgram,             // the template is empty
  OpenQuote,             // the template leaves a quote open
  FileInsideArgument,    // the template has %f inside a longer argument
  NoDefaultApplication,  // the desktop names no application for the movie's type
  EntryUnreadable,       // the default application's desktop entry cannot be found or read
  BrokenExec,            // its Exec line does not read
};

struct PlayerCommand {
  std::vector<std::string> argv;  // argv[0]: the program, as named (a bare name: look up PATH)
  bool timePassed = false;        // false: the player opens the movie from its start
  PlayerProblem problem = PlayerProblem::None;  // not None: argv is empty
  std::string detail;  // what the problem is about (the type, the desktop entry)
};

// The user's command template: arguments separated by blanks; double or single quotes group
// (a name with blanks); outside single quotes a backslash takes the next character as it
// is. "%t" becomes the time in seconds (also inside an argument: --start=%t), "%f" standing
// as an argument of its own becomes the movie, "%%" a percent sign. Without "%f" the movie is
// added as the last argument. Without "%t" the time is still passed when the program is a
// known player; otherwise the movie opens from its start. A "%f" inside a longer argument is
// refused (the name could then change what that argument means).
PlayerCommand CommandFromTemplate(const std::string& templ, const std::string& movie,
                                  double seconds);

// The arguments of a desktop entry's Exec value, after the entry file's own escapes were
// undone: blanks separate, double quotes group, and inside them \" \` \$ \\ stand for the
// character. nullopt when a quote is not closed.
std::optional<std::vector<std::string>> SplitDesktopExec(const std::string& exec);

// What the desktop entry tells about itself, for its Exec field codes.
struct DesktopEntryFields {
  std::string name;  // %c
  std::string icon;  // %i
  std::string path;  // %k: the entry file
};

// The command of a desktop entry's Exec arguments for the movie: %f %F %u %U standing alone
// become the movie, %c %i %k what the entry says, %% a percent sign; other codes are dropped.
// Where the program is a known player, its start-time arguments go right after the program
// (after an "env NAME=value" prefix), ahead of any "--" of the entry's own.
PlayerCommand CommandFromDesktopExec(const std::vector<std::string>& exec,
                                     const DesktopEntryFields& entry, const std::string& movie,
                                     double seconds);

}  // namespace quenvik
