// Outcome codes of a program start: Windows-style codes mapped from errno, their
// messages, and the messages of a failed change of directory.
#pragma once

#include <string>

#include "base/user_text.h"

namespace quenvik {

// ENOENT 2, ENOTDIR 3, EMFILE 4, EACCES and EPERM 5, ENOMEM 8, ENOEXEC 193; any other
// errno stays as it is.
int WindowsCodeFromErrno(int err);

// The message for outcome `code`, in the words of `texts`. Codes below 32 that have a text of their
// own
// (-1, 0, 2, 3, 5, ...) give that text; every other code gives the system's
// description of `sysErrno`, the errno the code came from (or of `code` itself when
// that is 0), so a failure never reads as "No error" or as an empty message. An errno
// without a Windows code of its own always gives its own description, never the text of
// the table row its number happens to share.
std::string StartErrorText(int code, int sysErrno, const TextTranslator& texts = EnglishTexts());

// Message of a failed change of directory for outcome `code`: "File not found",
// "Invalid filename", "Too many open files", "File access denied" or "I/O error %d".
std::string ChDirErrorText(int code, const TextTranslator& texts = EnglishTexts());

// The system's own description of `err` (strerror, thread-safe).
std::string SystemErrorText(int err);

}  // namespace quenvik
