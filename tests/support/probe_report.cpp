/*
 * Reads the argv probe's reports, files of NUL-separated fields, by polling a folder: the first
 * .txt found is read, split, removed and reduced to its argument list.
 */
#include "support/probe_report.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace quenvik::test {

std::vector<std::string> TakeProbeArguments(const std::string& dir) {
  namespace fs = std::filesystem;
  // 500 rounds with a 10 ms sleep give the five-second wait.
  for (int i = 0; i < 500; ++i) {
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() != ".txt") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string data = ss.str();
      std::vector<std::string> fields;
      for (std::size_t pos = 0; pos < data.size();) {
        const std::size_t end = data.find('\0', pos);
        fields.push_back(data.substr(pos, end - pos));
        pos = end + 1;
      }
      fs::remove(e.path());
      // cwd, executable, session, three descriptors, other descriptors, count, arguments.
      if (fields.size() < 8) return {};
      return std::vector<std::string>(fields.begin() + 8, fields.end());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {"(nothing received)"};
}

}  // namespace quenvik::test
