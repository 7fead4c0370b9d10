#include "engine/sheet_tool_kind.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quenvik {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A tool that notes each start in `log` and answers --version with `line`.
void WriteTool(const std::string& path, const std::string& log, const std::string& line) {
  WriteFile(path, "#!/bin/sh\necho started >> '" + log + "'\necho '" + line + "'\n");
  ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
}

int Starts(const std::string& log) {
  const std::string text = ReadFile(log);
  int lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

TEST(SheetToolKinds, AsksOnceWhileTheToolStaysTheSame) {
  TempDir dir;
  const std::string tool = dir / "mtn.exe";
  const std::string log = dir / "starts";
  WriteFile(log, "");
  WriteTool(tool, log, "Quenvik sheet tool 9.9");
  SheetToolKinds kinds;
  EXPECT_TRUE(kinds.IsOurs(tool));
  EXPECT_TRUE(kinds.IsOurs(tool));
  EXPECT_EQ(Starts(log), 1);

  // Another tool written in its place is asked anew.
  WriteTool(tool, log, "some other thumbnailer 1.0");
  EXPECT_FALSE(kinds.IsOurs(tool));
  EXPECT_FALSE(kinds.IsOurs(tool));
  EXPECT_EQ(Starts(log), 2);

  // A tool that is gone is no tool of ours, and is not remembered as one.
  WriteTool(dir / "ours", log, "Quenvik sheet tool 9.9");
  EXPECT_TRUE(kinds.IsOurs(dir / "ours"));
  EXPECT_FALSE(kinds.IsOurs(dir / "missing"));
  EXPECT_EQ(Starts(log), 3);
}

}  // namespace
}  // namespace quenvik
