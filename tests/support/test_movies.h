// Small test movies, made with the ffmpeg command line on first use and kept for later runs;
// a test whose movie needs an encoder the installed ffmpeg lacks is skipped, not failed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quenvik::test {

// The shared folder of test movies (made once, reused by every test program and run).
std::string FixtureDir();
// Makes FixtureDir()/name with `ffmpeg -nostdin -y -loglevel error <args> <output>` unless it
// exists already; safe when several test processes ask at once. nullopt when ffmpeg failed
// (typically an encoder missing here); reason tells why.
std::optional<std::string> MakeMovie(const std::string& name, const std::vector<std::string>& args,
                                     std::string* reason = nullptr);
// Whether the installed ffmpeg has this encoder.
bool HasEncoder(const std::string& encoder);

struct MovieRecipe {
  std::string name;                   // file name in the fixture folder
  std::vector<std::string> encoders;  // needed; the test skips without them
  std::vector<std::string> args;      // ffmpeg arguments before the output name
};

// The recipe's movie, made if needed; nullopt with reason when an encoder it needs is
// missing here or ffmpeg fails.
std::optional<std::string> MakeMovie(const MovieRecipe& recipe, std::string* reason);

// The recipe of a named test movie; see test_movies.cpp for the list.
const MovieRecipe& Recipe(const std::string& name);

// Path of the movie, made if needed; nullopt with reason when it cannot be made here.
std::optional<std::string> TestMovie(const std::string& name, std::string* reason);

}  // namespace quenvik::test

// In a test body: declares `std::string var`, the movie that `maker(args..., &reason)` makes,
// or skips the test (GTEST_SKIP) with the reason it cannot be made here.
#define MOVIE_OR_SKIP(var, maker, ...)                         \
  std::string var;                                             \
  {                                                            \
    std::string why_not_made;                                  \
    auto made = maker(__VA_ARGS__, &why_not_made);             \
    if (!made) GTEST_SKIP() << "cannot run: " << why_not_made; \
    var = *made;                                               \
  }
