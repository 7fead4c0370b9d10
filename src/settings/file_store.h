// Whole-file reading of small files such as the settings file (replacing them:
// base/atomic_file.h).
#pragma once

#include <string>

namespace quenvik {

struct FileContents {
  enum class State { kRead, kAbsent, kUnreadable };
  State state = State::kAbsent;
  std::string bytes;  // the file's bytes when state is kRead
};

// Reads a regular file whole. kAbsent when nothing is there (ENOENT, ENOTDIR);
// kUnreadable for anything else: no permission, a folder, a FIFO or device (never
// opened for long: no read can block), a read error.
FileContents ReadWholeFile(const std::string& path);

}  // namespace quenvik
