// The small movies the sheet tests run on, made with the ffmpeg command line on first use.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quenvik::sheet::testing {

struct MovieRecipe {
  std::string name;                   // file name in the fixture folder
  std::vector<std::string> encoders;  // needed; the test skips without them
  std::vector<std::string> args;      // ffmpeg arguments before the output name
};

// The recipe of a named test movie; see test_movies.cpp for the list.
const MovieRecipe& Recipe(const std::string& name);

// Path of the movie, made if needed; nullopt with reason when it cannot be made here.
std::optional<std::string> TestMovie(const std::string& name, std::string* reason);

}  // namespace quenvik::sheet::testing
