// Temporary folders for tests, removed with everything in them (links are not followed).
#pragma once

#include <string>
#include <string_view>

namespace quenvik::test {

// A fresh folder under $TMPDIR (or /tmp), removed with its contents when this ends; folders a
// test made read-only are made writable again first.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's full path, without a trailing "/".
  const std::string& Path() const { return path_; }
  // Path() + "/" + name.
  std::string operator/(std::string_view name) const;

 private:
  std::string path_;
};

// A fresh folder that is removed when the running test ends (or, made outside a test, when
// the test program ends): for tests that hold folders as plain paths.
std::string MakeTestTempDir();

std::string ReadFile(const std::string& path);
// Throws when the file cannot be written.
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace quenvik::test
