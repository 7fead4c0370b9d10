/*
 * Turns the outcome of a failed program start or change of directory into a message. An errno is
 * first mapped to a Windows-style code through a small table. StartErrorText then picks either the
 * fixed text for that code or the system's own description of the errno. The choice depends on
 * whether the errno had a table entry, so a code that only shares a number with a table row never
 * borrows its text. Fixed texts go through a TextTranslator; system descriptions come from
 * strerror_r untranslated.
 */
#include "engine/exec_errors.h"

#include <cerrno>
#include <cstring>

namespace quenvik {

namespace {

// errno values that have a Windows code of their own; any other errno keeps its number,
// which may collide with an unrelated row of the message table (EAGAIN is 11, say).
struct ErrnoCode {
  int err;
  int code;
};
// EACCES and EPERM both give 5, so the mapping cannot be reversed. ENOEXEC gives 193, which has no
// row in TableText and so always falls back to the system text.
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {EACCES, 5}, {EPERM, 5}, {ENOMEM, 8}, {ENOEXEC, 193},
};

// Linear search over the pairs. Null for an errno without a code of its own, which is also how
// StartErrorText tells a mapped errno from a passed-through one.
const ErrnoCode* FindErrnoCode(int err) {
  for (const ErrnoCode& e : kErrnoCodes) {
    if (e.err == err) return &e;
  }
  return nullptr;
}

}  // namespace

int WindowsCodeFromErrno(int err) {
  const ErrnoCode* e = FindErrnoCode(err);
  return e != nullptr ? e->code : err;
}

namespace {

// The text of a code that has a message of its own; a null text for any other code.
SourceText TableText(int code) {
  switch (code) {
    case -1:
      return QUENVIK_TEXT("ExecErrors", "No execution");
    case 0:
      return QUENVIK_TEXT(
          "ExecErrors",
          "System was out of memory, executable file was corrupt, or relocations were "
          "invalid");
    case 2:
      return QUENVIK_TEXT("ExecErrors", "File was not found");
    case 3:
      return QUENVIK_TEXT("ExecErrors", "Path was not found");
    case 5:
      return QUENVIK_TEXT(
          "ExecErrors",
          "Attempt was made to dynamically link to a task, or there was a sharing or "
          "network-protection error");
    case 6:
      return QUENVIK_TEXT("ExecErrors", "Library required separate data segments for each task");
    case 8:
      return QUENVIK_TEXT("ExecErrors", "There was insufficient memory to start the application");
    case 10:
      return QUENVIK_TEXT("ExecErrors", "Windows version was incorrect");
    case 11:
      return QUENVIK_TEXT(
          "ExecErrors",
          "Executable file was invalid. Either it was not a Windows application or there "
          "was an error in the .EXE image");
    case 12:
      return QUENVIK_TEXT("ExecErrors",
                          "Application was designed for a different operating system");
    case 13:
      return QUENVIK_TEXT("ExecErrors", "Application was designed for MS-DOS 4.0");
    case 14:
      return QUENVIK_TEXT("ExecErrors", "Type of executable file was unknown");
    case 15:
      return QUENVIK_TEXT(
          "ExecErrors",
          "Attempt was made to load a real-mode application (developed for an earlier "
          "version of Windows)");
    case 16:
      return QUENVIK_TEXT(
          "ExecErrors",
          "Attempt to load second instance of an executable containing multiple data "
          "segments not marked read-only");
    case 19:
      return QUENVIK_TEXT("ExecErrors",
                          "Attempt was made to load a compressed executable file. The file must be "
                          "decompressed before it can be loaded");
    case 20:
      return QUENVIK_TEXT(
          "ExecErrors",
          "Dynamic-link library (DLL) file was invalid. One of the DLLs required to run "
          "this application was corrupt");
    case 21:
      return QUENVIK_TEXT("ExecErrors", "Application requires 32-bit extensions");
    default:
      // A null text marks that there is no row; StartErrorText tests text.text, not the code.
      return {"ExecErrors", nullptr};
  }
}

}  // namespace

std::string SystemErrorText(int err) {
  char buf[256];
  // GNU strerror_r: returns a pointer to the text, which may or may not be `buf`.
  const char* text = strerror_r(err, buf, sizeof buf);
  // A null or empty description becomes "Unknown error N", so the caller never gets an empty
  // message.
  if (text == nullptr || *text == '\0') return "Unknown error " + std::to_string(err);
  return text;
}

std::string StartErrorText(int code, int sysErrno, const TextTranslator& texts) {
  // Table text is used only when there was no errno (sysErrno 0) or the errno was mapped. Code 2
  // with ENOENT gives "File was not found", but code 11 with EAGAIN gives EAGAIN's system
  // description.
  const bool fromTable = sysErrno == 0 || FindErrnoCode(sysErrno) != nullptr;
  if (const SourceText text = TableText(code); text.text != nullptr && fromTable) {
    return texts.Text(text);
  }
  // Code 4 from EMFILE has no table row, so it reads the system text of EMFILE. With sysErrno 0
  // the code number itself is described.
  return SystemErrorText(sysErrno != 0 ? sysErrno : code);
}

std::string ChDirErrorText(int code, const TextTranslator& texts) {
  switch (code) {
    case 2:
      return texts.Text(QUENVIK_TEXT("ExecErrors", "File not found"));
    case 3:
      return texts.Text(QUENVIK_TEXT("ExecErrors", "Invalid filename"));
    case 4:
      return texts.Text(QUENVIK_TEXT("ExecErrors", "Too many open files"));
    case 5:
      return texts.Text(QUENVIK_TEXT("ExecErrors", "File access denied"));
    default:
      // Other codes show their number, e.g. 8 from ENOMEM gives "I/O error 8".
      return texts.Text(QUENVIK_TEXT("ExecErrors", "I/O error %1"), {std::to_string(code)});
  }
}

}  // namespace quenvik
