// "Show in Folder" where no file manager answers on the session bus (the tests' own bus has
// none) and xdg-open fails: the user is told what could not be opened and why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/modal_dialogs.h"
#include "app/window/show_in_folder.h"
#include "desktop/bus_recorder.h"
#include "desktop/desktop_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace quenvik::test {
namespace {

// Each message is kept with its parent instead of being shown; every file or folder choice answers
// as cancelled.
class RecordingDialogs : public ModalDialogs {
 public:
  std::vector<std::string> messages;
  std::vector<QWidget*> parents;
  void ShowMessage(QWidget* parent, const std::string& text) override {
    messages.push_back(text);
    parents.push_back(parent);
  }
  std::optional<std::string> BrowseForFile(QWidget*, const OpenDialogRequest&) override {
    return std::nullopt;
  }
  std::vector<std::string> ChooseFiles(QWidget*, const OpenDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseFolder(QWidget*, const QString&) override {
    return std::nullopt;
  }
};

class ShowInFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SharedBus().Address().empty()) GTEST_SKIP() << SharedBus().Failure();
    ::mkdir((dir_ / "bin").c_str(), 0700);
    movie_ = dir_ / "a movie.avi";
    WriteFile(movie_, "");
  }
  // An xdg-open in a folder of its own that runs `script` (sh).
  std::string FakeXdgOpen(const std::string& script) {
    // The fake goes in dir_/bin, made in SetUp, and is made executable; the folder is returned to
    // be put on PATH.
    const std::string path = dir_ / "bin/xdg-open";
    WriteFile(path, "#!/bin/sh\n" + script + "\n");
    ::chmod(path.c_str(), 0700);
    return dir_ / "bin";
  }

  TempDir dir_;
  std::string movie_;
  RecordingDialogs dialogs_;
};

TEST_F(ShowInFolderTest, FailuresAreToldWithWhatCouldNotBeOpenedAndWhy) {
  struct Case {
    const char* script;  // nullptr: no xdg-open at all
    const char* why;
  };
  // First the script complains on stderr and exits 3, and the message must carry both the code and
  // that text, up to where the file's URI begins; then a bare exit 4; then no xdg-open on PATH at
  // all.
  const Case cases[] = {
      {"echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3",
       "xdg-open ended with exit code 3: xdg-open: no method available for opening 'file://"},
      {"exit 4", "xdg-open ended with exit code 4"},
      {nullptr, "xdg-open could not be started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // dir_/nothing is never created, so this PATH holds no xdg-open.
    const std::string bin = c.script ? FakeXdgOpen(c.script) : dir_ / "nothing";
    // /usr/bin:/bin follow the fake's folder so that commands the script runs are still found.
    const ScopedEnv path("PATH", c.script ? (bin + ":/usr/bin:/bin").c_str() : bin.c_str());
    dialogs_.messages.clear();
    QWidget window;
    ShowInFileManager(movie_, dialogs_, &window);
    // The message comes from the event loop after both the bus call and xdg-open have failed, so
    // the loop runs for up to 10 s; the next 200 ms would catch a second message.
    ASSERT_TRUE(WaitFor([&] { return !dialogs_.messages.empty(); }, 10000));
    WaitFor([] { return false; }, 200);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.parents[0], &window);
    const QString message = QString::fromLocal8Bit(dialogs_.messages[0].c_str());
    EXPECT_TRUE(message.contains(QString::fromStdString(dir_.Path()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("No file manager answered")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("org.freedesktop.FileManager1")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.why))) << message.toStdString();
  }
}

TEST_F(ShowInFolderTest, NoMessageForAWindowClosedMeanwhileOrWhenXdgOpenWorks) {
  // The first script fails only after 0.3 s, by which time its window is gone; the second
  // succeeds. Neither may bring a message.
  for (const char* script : {"sleep 0.3; exit 3", "exit 0"}) {
    SCOPED_TRACE(script);
    const ScopedEnv path("PATH", (FakeXdgOpen(script) + ":/usr/bin:/bin").c_str());
    dialogs_.messages.clear();
    auto window = std::make_unique<QWidget>();
    ShowInFileManager(movie_, dialogs_, window.get());
    // Deleting the window here is the user closing it while xdg-open still runs.
    if (script[0] == 's') window.reset();
    WaitFor([] { return false; }, 1500);
    EXPECT_TRUE(dialogs_.messages.empty());
  }
}

}  // namespace
}  // namespace quenvik::test
