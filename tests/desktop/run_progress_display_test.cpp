// A run's progress on the desktop, as a real session bus carries it: the window's title,
// the task bar's LauncherEntry signals and the notification at the end of a long run.
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <string>

#include "app/desktop/run_progress_display.h"
#include "desktop/bus_recorder.h"
#include "desktop/desktop_fixture.h"

namespace quenvik::test {
namespace {

using namespace std::chrono_literals;

const QString kAppId = QStringLiteral("org.quenvik.Quenvik");
const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

class RunProgressDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SharedBus().Address().empty()) GTEST_SKIP() << SharedBus().Failure();
    ASSERT_TRUE(recorder_->isConnected());
    ASSERT_TRUE(recorder_->connect(
        QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
        QStringLiteral("Update"), &launcher_, SLOT(Update(QString, QVariantMap))));
    window_.setWindowTitle(QStringLiteral("Quenvik"));
  }
  void TearDown() override {
    if (serving_) {
      recorder_->unregisterObject(kNotificationsPath);
      recorder_->unregisterService(kNotifications);
    }
  }
  // The notification server answers from now on.
  void Serve() {
    ASSERT_TRUE(recorder_->registerService(kNotifications));
    ASSERT_TRUE(
        recorder_->registerObject(kNotificationsPath, &server_, QDBusConnection::ExportAllSlots));
    serving_ = true;
  }
  // A whole run of `total` movies, every one done.
  void Run(RunProgressDisplay& display, int total, const QString& endMessage) {
    display.RunStarted(total);
    for (int done = 1; done <= total; ++done) display.RunProgressed(done, total);
    display.RunFinished(endMessage);
  }
  static void Settle() {
    WaitFor([] { return false; }, 300);
  }
  // `signal` of the notification interface, with `id` and the "default" action, sent on `bus`.
  static void SendAction(QDBusConnection& bus, uint id) {
    QDBusMessage signal = QDBusMessage::createSignal(kNotificationsPath, kNotifications,
                                                     QStringLiteral("ActionInvoked"));
    signal << id << QStringLiteral("default");
    ASSERT_TRUE(bus.send(signal));
  }

  BusConnection recorder_;  // the desktop's side
  BusConnection program_;   // the program's side
  NotificationServer server_;
  LauncherListener launcher_;
  bool serving_ = false;
  QWidget window_;
};

TEST_F(RunProgressDisplayTest, TitleAndTaskBarShowTheRunWhileItLasts) {
  RunProgressDisplay display(&window_, *program_, kAppId);
  display.SetLongRun(1h);
  display.RunStarted(40);
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("0 of 40 - Quenvik"));
  display.RunProgressed(12, 40);
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("12 of 40 - Quenvik"));
  display.RunProgressed(12, 40);  // no new step of the bar: no new signal
  display.RunFinished(QString());
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Quenvik"));

  ASSERT_TRUE(WaitFor([&] { return launcher_.updates.size() >= 3; }));
  Settle();
  ASSERT_EQ(launcher_.updates.size(), 3u);
  for (const LauncherUpdate& u : launcher_.updates) {
    EXPECT_EQ(u.appUri, QStringLiteral("application://org.quenvik.Quenvik.desktop"));
  }
  const QVariantMap& start = launcher_.updates[0].properties;
  const QVariantMap& step = launcher_.updates[1].properties;
  const QVariantMap& end = launcher_.updates[2].properties;
  EXPECT_DOUBLE_EQ(start.value(QStringLiteral("progress")).toDouble(), 0.0);
  EXPECT_TRUE(start.value(QStringLiteral("progress-visible")).toBool());
  EXPECT_DOUBLE_EQ(step.value(QStringLiteral("progress")).toDouble(), 0.3);
  EXPECT_TRUE(step.value(QStringLiteral("progress-visible")).toBool());
  ASSERT_TRUE(end.contains(QStringLiteral("progress-visible")));
  EXPECT_FALSE(end.value(QStringLiteral("progress-visible")).toBool());
  // A short run sends no notification.
  Serve();
  Run(display, 2, QString());
  Settle();
  EXPECT_TRUE(server_.calls.empty());
}

TEST_F(RunProgressDisplayTest, LongRunEndedAwayIsNotifiedAndTheNotificationBringsTheWindowBack) {
  Serve();
  RunProgressDisplay display(&window_, *program_, kAppId);
  display.SetLongRun(0ms);
  // The window is not shown, so not the active one.
  Run(display, 41, QStringLiteral("3 of 41 movies got no sheet:\n/m/a.avi: empty file"));
  ASSERT_TRUE(WaitFor([&] { return server_.calls.size() == 1; }));
  const NotifyCall& call = server_.calls[0];
  EXPECT_EQ(call.summary, QStringLiteral("3 of 41 movies got no sheet"));
  EXPECT_EQ(call.icon, kAppId);
  EXPECT_EQ(call.replacesId, 0u);
  EXPECT_TRUE(call.actions.contains(QStringLiteral("default")));
  EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")).toString(), kAppId);
  const uint id = 41;  // the stand-in's first id
  Settle();            // the reply with the id reaches the program

  // Another program on the bus cannot raise the window with the same signal.
  BusConnection stranger;
  SendAction(*stranger, id);
  Settle();
  EXPECT_FALSE(window_.isVisible());
  SendAction(*recorder_, id);
  EXPECT_TRUE(WaitFor([&] { return window_.isVisible(); }));

  // The next run's notification takes the place of the one still shown; a run where every
  // movie got its sheet says so.
  window_.hide();
  Run(display, 7, QString());
  ASSERT_TRUE(WaitFor([&] { return server_.calls.size() == 2; }));
  EXPECT_EQ(server_.calls[1].replacesId, id);
  EXPECT_EQ(server_.calls[1].summary, QStringLiteral("All 7 movies got their sheet."));
}

TEST_F(RunProgressDisplayTest, NoNotificationWhileTheWindowIsActive) {
  Serve();
  window_.show();
  window_.activateWindow();
  if (!WaitFor([&] { return window_.isActiveWindow(); }, 2000)) {
    GTEST_SKIP() << "this platform does not activate windows";
  }
  RunProgressDisplay display(&window_, *program_, kAppId);
  display.SetLongRun(0ms);
  Run(display, 3, QStringLiteral("1 of 3 movies got no sheet:\n/m/a.avi: empty file"));
  Settle();
  EXPECT_TRUE(server_.calls.empty());
}

// Without a notification server, or without any bus, runs end as before; the missing
// server is said once on standard error, however many runs end.
TEST_F(RunProgressDisplayTest, WithoutNotificationServerNothingFailsAndOneLineIsPrinted) {
  const QString nowhere = QStringLiteral("test-no-bus");
  QDBusConnection noBus =
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), nowhere);
  struct Case {
    const char* what;
    QDBusConnection bus;
  };
  for (const Case& c : {Case{"no server", *program_}, Case{"no bus", noBus}}) {
    StderrCapture errors;
    {
      RunProgressDisplay display(&window_, c.bus, kAppId);
      display.SetLongRun(0ms);
      for (int run = 0; run < 3; ++run) {
        Run(display, 2, QStringLiteral("1 of 2 movies got no sheet:\n/m/a.avi: empty file"));
        EXPECT_EQ(window_.windowTitle(), QStringLiteral("Quenvik")) << c.what;
      }
      WaitFor([&] { return !errors.Text().empty(); });
      Settle();
    }
    const std::string text = errors.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.what << ": " << text;
    EXPECT_NE(text.find("notification"), std::string::npos) << c.what << ": " << text;
  }
  QDBusConnection::disconnectFromBus(nowhere);
}

}  // namespace
}  // namespace quenvik::test
