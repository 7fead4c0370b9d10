// Helpers for the sheet tool tests: run mtn.exe, read sheets back; the test movies come from
// the shared test support.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/test_movies.h"

namespace quenvik::sheet::testing {

using quenvik::test::CommandOutput;
using quenvik::test::Spawn;

struct RunResult {
  int exit_code = -1;
  std::string err;  // everything written to stderr
  std::vector<std::string> ErrLines() const;
};

// Runs the built tool with args (argv[1..]) and extra environment variables; gives up and
// kills it after the time limit (a hang is a failure, exit_code -2).
RunResult RunTool(const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env = {}, int seconds = 120);
// The same for another program (the benchmark's floor).
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env = {}, int seconds = 120);

using quenvik::test::FixtureDir;
using quenvik::test::HasEncoder;
using quenvik::test::MakeMovie;
using quenvik::test::MovieRecipe;
using quenvik::test::TestMovie;

// A fresh empty folder for one test, removed with everything in it when the test ends.
std::string MakeTempDir();
using quenvik::test::ReadFile;
using quenvik::test::WriteFile;
void CopyFile(const std::string& from, const std::string& to);
bool Exists(const std::string& path);
std::vector<std::string> ListDir(const std::string& dir);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const {
    return rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
  }
};
// Decodes a JPEG file with libjpeg; nullopt when it is not a valid JPEG.
std::optional<Picture> DecodeJpeg(const std::string& path);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};
// The shots of a sheet drawn without header (-i, no title) and with a gap: the regions that
// differ from the background colour, row by row.
std::vector<Rect> FindShots(const Picture& sheet);
// Mean absolute difference per channel of two equally placed regions (the smaller size).
double MeanDifference(const Picture& p, const Rect& a, const Rect& b);
// Mean colour of a region.
void MeanColor(const Picture& p, const Rect& r, double out[3]);

}  // namespace quenvik::sheet::testing
