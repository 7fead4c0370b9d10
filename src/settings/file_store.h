// Whole-file reading and atomic replacement of small files such as the settings file.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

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

// Replaces the file at `path` with `bytes` so that readers see either the old file
// whole or the new one whole: the bytes go to a fresh temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over `path`; then the
// folder is flushed. A symbolic link at `path` is followed, so its target is replaced.
// The new file keeps the old one's permissions (and owner, where we may set it);
// a new file gets 0666 less the umask. A file that exists but is not writable for us
// counts as read-only and is not replaced. On failure nothing is left behind and the
// old file is untouched; the error is returned (a default error means success).
std::error_code ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace quenvik
