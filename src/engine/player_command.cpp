/*
 * Builds a player's argument list from a user template or a desktop entry's Exec value, and adds
 * start-time arguments for recognised players. Both builders split their text into arguments and
 * substitute the movie and field codes. They append the movie when nothing placed it, then call
 * AddStartTime. AddStartTime finds the real program past any env prefix and inserts that player's
 * time options right after it. TimeText serves both %t and those options, so either way the time
 * has three decimals.
 */
#include "engine/player_command.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace quenvik {
namespace {

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a program's own arguments begin in argv: after "env" and its NAME=value and options.
std::size_t ProgramIndex(const std::vector<std::string>& argv) {
  // Example: env LANG=C -i mpv x gives 3. When only assignments and options follow env, 0 comes
  // back and the lookup sees "env", an Unknown player.
  if (argv.empty() || BaseName(argv[0]) != "env") return 0;
  std::size_t i = 1;
  while (i < argv.size() && (argv[i].find('=') != std::string::npos || argv[i].rfind('-', 0) == 0))
    ++i;
  return i < argv.size() ? i : 0;
}

bool IsFileCode(const std::string& arg) {
  return arg == "%f" || arg == "%F" || arg == "%u" || arg == "%U";
}

// Puts the start-time arguments of a known player right after the program.
void AddStartTime(PlayerCommand& command, double seconds) {
  const std::size_t program = ProgramIndex(command.argv);
  if (program >= command.argv.size()) return;
  const std::vector<std::string> time =
      StartTimeArguments(PlayerKindOf(command.argv[program]), seconds);
  if (time.empty()) return;
  // The options go after the program, not at the end, so they precede the movie and any "--": mpv
  // /m.mkv at 12.5 becomes mpv --start=12.500 /m.mkv.
  command.argv.insert(command.argv.begin() + static_cast<std::ptrdiff_t>(program) + 1, time.begin(),
                      time.end());
  command.timePassed = true;
}

}  // namespace

PlayerKind PlayerKindOf(const std::string& program) {
  const std::string name = BaseName(program);
  if (name == "mpv") return PlayerKind::Mpv;
  if (name == "vlc" || name == "cvlc" || name == "qvlc") return PlayerKind::Vlc;
  if (name == "smplayer") return PlayerKind::SMPlayer;
  if (name == "celluloid") return PlayerKind::Celluloid;
  if (name == "mplayer" || name == "gmplayer") return PlayerKind::MPlayer;
  if (name == "ffplay") return PlayerKind::FFplay;
  return PlayerKind::Unknown;
}

std::string TimeText(double seconds) {
  // NaN, infinities and negatives become 0, so no player is asked to start before the beginning.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::fixed, 3);
  // A huge value such as 1e300 in fixed notation overflows the 64-byte buffer; to_chars then fails
  // and "0.000" is used.
  return ec == std::errc() ? std::string(buf, end) : std::string("0.000");
}

std::vector<std::string> StartTimeArguments(PlayerKind kind, double seconds) {
  const std::string t = TimeText(seconds);
  switch (kind) {
    case PlayerKind::Mpv:
      return {"--start=" + t};
    case PlayerKind::Vlc:
      return {"--start-time=" + t};
    case PlayerKind::SMPlayer: {
      // SMPlayer reads whole seconds; rounding down starts just before the shot.
      const double whole = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0;
      return {"-start", std::to_string(static_cast<long long>(whole))};
    }
    case PlayerKind::Celluloid:
      return {"--mpv-start=" + t};
    case PlayerKind::MPlayer:
    case PlayerKind::FFplay:
      return {"-ss", t};
    case PlayerKind::Unknown:
      break;
  }
  return {};
}

std::string AbsoluteMoviePath(const std::string& movie, const std::string& currentFolder) {
  if (movie.empty() || movie[0] == '/') return movie;
  // With currentFolder /home/u, a.mkv becomes /home/u/a.mkv. A trailing slash is not doubled, and
  // an empty folder leaves the path relative.
  if (currentFolder.empty() || currentFolder.back() == '/') return currentFolder + movie;
  return currentFolder + "/" + movie;
}

PlayerCommand CommandFromTemplate(const std::string& templ, const std::string& movie,
                                  double seconds) {
  PlayerCommand command;
  // Split into arguments, marking where an unquoted "%f" stood alone.
  struct Arg {
    std::string text;
    // Set by any character or opening quote, so an empty "" or '' still makes an argument.
    bool started = false;
  };
  std::vector<Arg> args;
  Arg current;
  char quote = 0;
  for (std::size_t i = 0; i < templ.size(); ++i) {
    const char c = templ[i];
    if (quote == '\'') {
      if (c == '\'') {
        quote = 0;
      } else {
        current.text += c;
      }
    } else if (c == '\\' && i + 1 < templ.size()) {
      // Tested before the double-quote branch, so a backslash escapes inside double quotes too but
      // not inside single quotes. A backslash as the last character is kept literally.
      current.text += templ[++i];
      current.started = true;
    } else if (quote == '"') {
      if (c == '"') {
        quote = 0;
      } else {
        current.text += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
      current.started = true;
    } else if (c == ' ' || c == '\t') {
      if (current.started || !current.text.empty()) args.push_back(current);
      current = Arg();
    } else {
      current.text += c;
      current.started = true;
    }
  }
  if (quote != 0) {
    command.problem = PlayerProblem::OpenQuote;
    return command;
  }
  if (current.started || !current.text.empty()) args.push_back(current);
  if (args.empty()) {
    command.problem = PlayerProblem::NoProgram;
    return command;
  }

  bool hasFile = false;
  bool hasTime = false;
  for (const Arg& a : args) {
    // Only an argument whose whole text is %f becomes the movie, once for each such argument.
    if (a.text == "%f") {
      command.argv.push_back(movie);
      hasFile = true;
      continue;
    }
    std::string out;
    for (std::size_t i = 0; i < a.text.size(); ++i) {
      if (a.text[i] != '%' || i + 1 >= a.text.size()) {
        out += a.text[i];
        continue;
      }
      const char code = a.text[++i];
      if (code == 't') {
        out += TimeText(seconds);
        hasTime = true;
      } else if (code == '%') {
        out += '%';
      } else if (code == 'f') {
        command.argv.clear();
        command.problem = PlayerProblem::FileInsideArgument;
        return command;
      } else {
        out += '%';
        out += code;
      }
    }
    command.argv.push_back(out);
  }
  // Example: "vlc --fs" at 90.25 gives vlc --start-time=90.250 --fs /abs/m.mkv. The movie is
  // appended here, and the time is then inserted after vlc.
  if (!hasFile) command.argv.push_back(movie);
  if (hasTime) {
    // With %t the user already placed the time, so no player option is added on top.
    command.timePassed = true;
  } else {
    AddStartTime(command, seconds);
  }
  return command;
}

std::optional<std::vector<std::string>> SplitDesktopExec(const std::string& exec) {
  std::vector<std::string> args;
  std::string current;
  bool started = false;
  bool quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        current += exec[++i];
      } else {
        current += c;
      }
    } else if (c == '"') {
      quoted = true;
      started = true;
    } else if (c == ' ' || c == '\t') {
      if (started) args.push_back(current);
      current.clear();
      started = false;
    } else if (c == '\\' && i + 1 < exec.size()) {
      current += exec[++i];
      started = true;
    } else {
      current += c;
      started = true;
    }
  }
  // An open quote is the only failure. An empty Exec gives an empty list, which
  // CommandFromDesktopExec reports as BrokenExec.
  if (quoted) return std::nullopt;
  if (started) args.push_back(current);
  return args;
}

PlayerCommand CommandFromDesktopExec(const std::vector<std::string>& exec,
                                     const DesktopEntryFields& entry, const std::string& movie,
                                     double seconds) {
  PlayerCommand command;
  bool hasFile = false;
  for (const std::string& arg : exec) {
    if (IsFileCode(arg)) {
      // Only the first file code places the movie; later %f %F %u %U are dropped.
      if (!hasFile) command.argv.push_back(movie);
      hasFile = true;
    } else if (arg == "%i") {
      if (!entry.icon.empty()) command.argv.insert(command.argv.end(), {"--icon", entry.icon});
    } else if (arg == "%c") {
      // %c and %k are pushed even when empty, whereas %i adds --icon only when there is an icon.
      command.argv.push_back(entry.name);
    } else if (arg == "%k") {
      command.argv.push_back(entry.path);
    } else {
      // Codes inside a longer argument: %% is a percent sign, the others are dropped (a file
      // name never lands inside another argument).
      std::string out;
      for (std::size_t i = 0; i < arg.size(); ++i) {
        if (arg[i] != '%' || i + 1 >= arg.size()) {
          out += arg[i];
        } else if (arg[++i] == '%') {
          out += '%';
        }
      }
      command.argv.push_back(out);
    }
  }
  // Empty only when nothing was kept, as with an empty list or a lone %i without an icon.
  if (command.argv.empty()) {
    command.problem = PlayerProblem::BrokenExec;
    return command;
  }
  if (!hasFile) command.argv.push_back(movie);
  AddStartTime(command, seconds);
  return command;
}

}  // namespace quenvik
