/*
 * Makes uniquely named temporary folders and removes them with their contents: TempDir owns one
 * folder, and MakeTestTempDir keeps TempDirs in a shared list that a gtest listener clears after
 * each test and at program end.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace quenvik::test {

namespace {

namespace fs = std::filesystem;

std::string NewFolder() {
  // An unset or empty TMPDIR falls back to /tmp.
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quenvik-test-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so `pattern` becomes the new folder's path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Gives the owner full rights on every folder below `dir`, so that all of it can be removed.
void MakeRemovable(const fs::path& dir) {
  std::error_code ignored;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::directory_iterator it(dir, ignored), end; !ignored && it != end; it.increment(ignored)) {
    // Symlinked folders are not followed; any error ends the walk silently.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) MakeRemovable(it->path());
  }
}

// The folders MakeTestTempDir made; each test's are removed when it ends.
std::vector<std::unique_ptr<TempDir>>& TestFolders() {
  static std::vector<std::unique_ptr<TempDir>> folders;
  return folders;
}

class RemoveTestFolders : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { TestFolders().clear(); }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { TestFolders().clear(); }
};

}  // namespace

TempDir::TempDir() : path_(NewFolder()) {}

TempDir::~TempDir() {
  // remove_all cannot delete entries of a folder lacking owner write or search rights, hence the
  // permission pass first.
  MakeRemovable(path_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string MakeTestTempDir() {
  // The static's initializer runs once, so the listener is appended only on the first call.
  static const bool listening = [] {
    // gtest owns and deletes the listener.
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemoveTestFolders);
    return true;
  }();
  (void)listening;
  TestFolders().push_back(std::make_unique<TempDir>());
  return TestFolders().back()->Path();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace quenvik::test
