// Generate with "Skip existing sheets" over a library that is already done: the shown main
// window (offscreen) with N rows (1,000 by default) whose sheets are all up to date. Times
// Button1Click from the click to the end message, RUNS rounds, and prints the median and the
// slowest. The tool beside the window leaves a mark when started; any start fails the bench.
//
//   skip_bench [N] [RUNS]
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/window/form_main.h"
#include "app/window/form_probe.h"
#include "app/window/modal_dialogs.h"
#include "base/sheet_options.h"
#include "base/sheet_record.h"
#include "engine/command_line.h"
#include "engine/thumbnail_options.h"
#include "files/file_list_model.h"
#include "files/path_rules.h"

namespace {

// Keeps each message instead of showing it and answers every file or folder chooser with nothing,
// so no dialog waits for a user during the rounds.
class RecordedDialogs : public quenvik::ModalDialogs {
 public:
  void ShowMessage(QWidget*, const std::string& text) override { messages.push_back(text); }
  std::optional<std::string> BrowseForFile(QWidget*, const quenvik::OpenDialogRequest&) override {
    return std::nullopt;
  }
  std::vector<std::string> ChooseFiles(QWidget*, const quenvik::OpenDialogRequest&) override {
    return {};
  }
  std::optional<std::string> ChooseFolder(QWidget*, const QString&) override {
    return std::nullopt;
  }
  // Messages in the order shown; main clears them before each round, so the final check sees only
  // the last round's.
  std::vector<std::string> messages;
};

// A JPEG's start and one comment with the record the tool would write for `movie`.
std::string SheetBytes(const quenvik::ThumbnailOptions& options, const std::string& movie) {
  // The tool's arguments for `movie`, joined into one command line under the name "mtn.exe" and
  // split again, so the record is parsed from the same argv the tool would get.
  std::vector<std::string> params;
  quenvik::BuildArguments(options, movie, params);
  std::vector<std::string> argv =
      quenvik::SplitCommandLine(quenvik::JoinCommandLine("mtn.exe", params));
  // Drops the program name, leaving only the options for ParseOptions.
  argv.erase(argv.begin());
  const std::string record = quenvik::sheet::SheetRecord(quenvik::sheet::ParseOptions(argv));
  // A JPEG segment length counts its own two bytes and is written high byte first: a 100-byte
  // record gives 102, bytes 0x00 and 0x66.
  const std::size_t length = record.size() + 2;
  // Start of image, then the comment marker.
  std::string bytes = "\xFF\xD8\xFF\xFE";
  bytes += static_cast<char>(length >> 8);
  bytes += static_cast<char>(length & 0xFF);
  return bytes + record;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  // The last argument 0 keeps any platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt sees only the program name, so N and RUNS are never taken as Qt options.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);

  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("quenvik-skip-bench-" + std::to_string(getpid()));
  fs::create_directories(dir / "movies");
  const std::string mark = (dir / "started").string();
  {
    // The tool beside the window only touches the mark file, so the mark exists after the rounds
    // only if some start happened.
    std::ofstream tool(dir / "mtn.exe");
    tool << "#!/bin/sh\ntouch '" << mark << "'\n";
  }
  fs::permissions(dir / "mtn.exe", fs::perms::owner_all);
  // The settings file in the program's folder turns on skipping existing sheets.
  std::ofstream(dir / "quenvik.ini") << "[mtn]\nSkipExisting=1\n";

  RecordedDialogs dialogs;
  quenvik::Form1Setup setup;
  setup.AppDir = dir.string() + "/";
  setup.Dialogs = &dialogs;
  setup.LoadFonts = [] { return quenvik::FontTable{}; };
  int status = 0;
  {
    quenvik::TForm1 form(setup);
    form.show();
    const quenvik::FormProbe probe(form);
    // Options read from the shown form, so each sheet's record matches what the form holds when
    // Generate runs.
    const quenvik::ThumbnailOptions options = form.ReadOptions();
    for (int i = 0; i < n; ++i) {
      const std::string movie = (dir / "movies" / ("m" + std::to_string(i) + ".mp4")).string();
      std::ofstream(movie) << "movie";
      probe.FileList().Append(movie);
    }
    for (int i = 0; i < n; ++i) {
      // Each sheet is named from the row's caption as the list stores it.
      const std::string movie(probe.FileList().Entry(i).Caption());
      std::ofstream(quenvik::SheetFileName(movie), std::ios::binary) << SheetBytes(options, movie);
    }
    QApplication::processEvents();

    std::vector<double> ms;
    for (int round = 0; round < runs; ++round) {
      dialogs.messages.clear();
      const auto begin = std::chrono::steady_clock::now();
      probe.Button1Click();
      while (form.Running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
              .count());
    }
    // Sorted, so the middle entry is the median (with 7 rounds, ms[3]) and the last is the
    // slowest.
    std::sort(ms.begin(), ms.end());
    const std::string expected = "0 made, " + std::to_string(n) + " up to date.";
    std::printf("Generate, skip pass over %d up-to-date rows: median %.1f ms, slowest %.1f ms\n", n,
                ms[ms.size() / 2], ms.back());
    std::printf("end message: %s\n",
                dialogs.messages.empty() ? "(none)" : dialogs.messages[0].c_str());
    // Fails when the mark exists or the last round did not show exactly one message equal to
    // `expected`.
    if (fs::exists(mark) || dialogs.messages != std::vector<std::string>{expected}) {
      std::fprintf(stderr, "a tool was started or the end message differs\n");
      status = 1;
    }
  }
  // The form is already destroyed here, since its block has closed.
  fs::remove_all(dir);
  return status;
}
