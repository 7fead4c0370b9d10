#include "engine/exec_errors.h"

#include <cerrno>
#include <cstring>

namespace quenvik {

int WindowsCodeFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EMFILE:
      return 4;
    case EACCES:
    case EPERM:
      return 5;
    case ENOMEM:
      return 8;
    case ENOEXEC:
      return 193;
    default:
      return err;
  }
}

namespace {

const char* TableText(int code) {
  switch (code) {
    case -1:
      return "No execution";
    case 0:
      return "System was out of memory, executable file was corrupt, or relocations were "
             "invalid";
    case 2:
      return "File was not found";
    case 3:
      return "Path was not found";
    case 5:
      return "Attempt was made to dynamically link to a task, or there was a sharing or "
             "network-protection error";
    case 6:
      return "Library required separate data segments for each task";
    case 8:
      return "There was insufficient memory to start the application";
    case 10:
      return "Windows version was incorrect";
    case 11:
      return "Executable file was invalid. Either it was not a Windows application or there "
             "was an error in the .EXE image";
    case 12:
      return "Application was designed for a different operating system";
    case 13:
      return "Application was designed for MS-DOS 4.0";
    case 14:
      return "Type of executable file was unknown";
    case 15:
      return "Attempt was made to load a real-mode application (developed for an earlier "
             "version of Windows)";
    case 16:
      return "Attempt to load second instance of an executable containing multiple data "
             "segments not marked read-only";
    case 19:
      return "Attempt was made to load a compressed executable file. The file must be "
             "decompressed before it can be loaded";
    case 20:
      return "Dynamic-link library (DLL) file was invalid. One of the DLLs required to run "
             "this application was corrupt";
    case 21:
      return "Application requires 32-bit extensions";
    default:
      return nullptr;
  }
}

}  // namespace

std::string SystemErrorText(int err) {
  char buf[256];
  // GNU strerror_r: returns a pointer to the text, which may or may not be `buf`.
  const char* text = strerror_r(err, buf, sizeof buf);
  if (text == nullptr || *text == '\0') return "Unknown error " + std::to_string(err);
  return text;
}

namespace {

// errno values that have a Windows code of their own; any other errno keeps its number,
// which may collide with an unrelated row of the table (EAGAIN is 11, say).
bool HasWindowsCode(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case EMFILE:
    case EACCES:
    case EPERM:
    case ENOMEM:
    case ENOEXEC:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string StartErrorText(int code, int sysErrno) {
  const bool fromTable = sysErrno == 0 || HasWindowsCode(sysErrno);
  if (const char* text = TableText(code); text != nullptr && fromTable) return text;
  return SystemErrorText(sysErrno != 0 ? sysErrno : code);
}

std::string ChDirErrorText(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(code);
  }
}

}  // namespace quenvik
