/*
 * Tests how errno values become start-failure codes and how those codes become messages.
 * WindowsCodeFromErrno turns known errnos into small codes and returns other errnos unchanged.
 * StartErrorText gives a fixed message for the codes checked below 32. For other codes it gives
 * the strerror text of the errno passed alongside. ChDirErrorText gives the message for a failed
 * change of directory.
 */
#include "engine/exec_errors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace quenvik {
namespace {

// EACCES and EPERM share one code, and E2BIG and ETXTBSY come back as their own values.
TEST(WindowsCodeFromErrno, MapsTheKnownErrnos) {
  const std::pair<int, int> cases[] = {{ENOENT, 2},    {ENOTDIR, 3},   {EMFILE, 4},
                                       {EACCES, 5},    {EPERM, 5},     {ENOMEM, 8},
                                       {ENOEXEC, 193}, {E2BIG, E2BIG}, {ETXTBSY, ETXTBSY}};
  for (const auto& [err, code] : cases) EXPECT_EQ(WindowsCodeFromErrno(err), code) << err;
}

// The errno argument is 0 here, because for these codes the table text is used and no system
// description is needed.
TEST(StartErrorText, KeepsTheTableBelow32) {
  const std::pair<int, const char*> cases[] = {
      {-1, "No execution"},
      {0, "System was out of memory, executable file was corrupt, or relocations were invalid"},
      {2, "File was not found"},
      {3, "Path was not found"},
      {5,
       "Attempt was made to dynamically link to a task, or there was a sharing or "
       "network-protection error"},
      {8, "There was insufficient memory to start the application"},
      {11,
       "Executable file was invalid. Either it was not a Windows application or there was "
       "an error in the .EXE image"},
      {21, "Application requires 32-bit extensions"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(StartErrorText(code, 0), text) << code;
}

// Codes of 32 and above, and codes without a row, name the real failure instead of
// reading "No error" or nothing.
TEST(StartErrorText, OtherCodesGiveTheSystemsDescription) {
  // Each pair is a code and the errno passed with it. 193 and 4 are what ENOEXEC and EMFILE map to
  // above, so the text for them must come from the errno, not from the code.
  const std::pair<int, int> cases[] = {{193, ENOEXEC},
                                       {E2BIG, E2BIG},
                                       {4, EMFILE},
                                       {ETXTBSY, ETXTBSY},
                                       {ELOOP, ELOOP},
                                       {1, 1},
                                       // errnos whose numbers share a row of the table
                                       {EAGAIN, EAGAIN},
                                       {ENXIO, ENXIO},
                                       {EBADF, EBADF}};
  // The text must equal the system description, and must be neither empty nor "No error".
  for (const auto& [code, err] : cases) {
    const std::string text = StartErrorText(code, err);
    EXPECT_EQ(text, std::strerror(err)) << code;
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, "No error");
  }
  // An unknown negative code with no errno still gets some text.
  EXPECT_FALSE(StartErrorText(-7, 0).empty());
}

TEST(ChDirErrorText, FollowsTheIoErrorMessages) {
  EXPECT_EQ(ChDirErrorText(2), "File not found");
  EXPECT_EQ(ChDirErrorText(3), "Invalid filename");
  EXPECT_EQ(ChDirErrorText(4), "Too many open files");
  EXPECT_EQ(ChDirErrorText(5), "File access denied");
  // A code without its own message gets a generic text carrying the number.
  EXPECT_EQ(ChDirErrorText(40), "I/O error 40");
}

}  // namespace
}  // namespace quenvik
