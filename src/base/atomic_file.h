// Replacing a file so that readers see the old contents whole or the new ones whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace quenvik {

// Replaces the file at `path` with `bytes`: the bytes go to a fresh temporary file in the
// same folder, are flushed to disk, and the temporary file is renamed over `path`; then the
// folder is flushed. A symbolic link at `path` is followed, so its target is replaced.
// The new file keeps the old one's permissions (and owner, where we may set it); a new
// file gets 0666 less the umask (the umask is never changed). A file that exists but is
// not writable for us counts as read-only and is not replaced. The temporary file's name
// is no longer than the target's (at least 8 bytes), so any name that fits fits.
// On failure nothing is left behind and the old file is untouched; the error is returned
// (a default error means success).
//
// A program that must not leave the temporary file behind when it is told to stop calls
// DeferTerminationDuringReplace first.
std::error_code ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The same, with the contents written by `write` to the temporary file's descriptor; it
// returns false with errno set when it fails.
std::error_code ReplaceFileAtomically(const std::string& path,
                                      const std::function<bool(int fd)>& write);

// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT end the process only while no
// ReplaceFileAtomically is between creating its temporary file and renaming or removing
// it: one that arrives during a replacement takes effect right after it. Call it once, at
// the start of main before any other thread exists (threads inherit the signal mask this
// sets: the signals are taken by one waiting thread of ours). Signals the process ignores
// stay ignored.
void DeferTerminationDuringReplace();

}  // namespace quenvik
