// Opening a movie in the user's player at a time: with the player command the user set, or
// else with the desktop's default application for the movie's type.
#pragma once

#include <string>

#include "engine/player_command.h"

namespace quenvik {

struct MovieOpenPlan {
  PlayerCommand command;  // what to start; command.problem says why there is nothing
  std::string player;     // the player's name, for messages
};

// The command that opens `movie` (made absolute against the current folder) at `seconds`.
// With a non-empty `playerTemplate` (see CommandFromTemplate) that is used; otherwise the
// default application for `mimeType`, from its desktop entry.
MovieOpenPlan PlanMovieOpen(const std::string& playerTemplate, const std::string& movie,
                            const std::string& mimeType, double seconds);

// `name` looked up as a shell would (a name with a '/' as it stands; else the folders of PATH,
// or /usr/local/bin:/usr/bin:/bin without one): the first executable file. Empty when none.
std::string FindOnPath(const std::string& name);

// Starts the command as a program of its own (not our child, no shell, our descriptors not
// inherited). Returns 0 or the errno of the failed start (ENOENT when the program is not
// found).
int StartPlayer(const PlayerCommand& command);

}  // namespace quenvik
