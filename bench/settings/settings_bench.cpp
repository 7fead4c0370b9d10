/*
 * Google Benchmark cases that time reading and writing a settings INI file, loading the font table
 * and looking up one font's file. Both settings cases share one scratch folder, which is made on
 * the first call to TempFolder and kept until the program exits. The read case writes the default
 * settings first, so each timed read finds a file.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/font_table.h"
#include "settings/settings.h"

namespace {

// A scratch folder, removed when the benchmark ends.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quenvik-settings-bench-XXXXXX");
    // mkdtemp fills in the XXXXXX of pattern's own buffer, so on success pattern is the created
    // folder; on failure "." is used, and the destructor leaves it in place.
    path = mkdtemp(pattern.data()) ? pattern : ".";
  }
  ~ScratchFolder() {
    if (path != ".") std::filesystem::remove_all(path);
  }
};

std::string TempFolder() {
  // A function-local static is made on the first call, so all cases share one folder, which is
  // removed at program exit.
  static ScratchFolder folder;
  return folder.path;
}

void BM_ReadSettings(benchmark::State& state) {
  const std::string ini = TempFolder() + "/quenvik.ini";
  quenvik::WriteSettings(ini, quenvik::DefaultSettings("/opt/q/"));
  for (auto _ : state) benchmark::DoNotOptimize(quenvik::ReadSettings(ini, "/opt/q/"));
}
BENCHMARK(BM_ReadSettings);

void BM_WriteSettings(benchmark::State& state) {
  const std::string ini = TempFolder() + "/quenvik.ini";
  quenvik::Settings s = quenvik::DefaultSettings("/opt/q/");
  for (auto _ : state) quenvik::WriteSettings(ini, s);
}
BENCHMARK(BM_WriteSettings)->Unit(benchmark::kMicrosecond);

void BM_LoadFontTable(benchmark::State& state) {
  size_t names = 0;
  for (auto _ : state) names = quenvik::LoadFontTable().Names.size();
  // Only the last round's name count is reported.
  state.counters["fonts"] = static_cast<double>(names);
}
BENCHMARK(BM_LoadFontTable)->Unit(benchmark::kMillisecond);

void BM_LookUpFontFile(benchmark::State& state) {
  quenvik::FontTable table = quenvik::LoadFontTable();
  // An empty table gives an empty name, so the lookup is still timed.
  const std::string name = table.Names.empty() ? "" : table.Names.front();
  for (auto _ : state) benchmark::DoNotOptimize(quenvik::LookUpFontFile(table.FontKeyPath, name));
}
BENCHMARK(BM_LookUpFontFile)->Unit(benchmark::kMillisecond);

}  // namespace
