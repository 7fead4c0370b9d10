// What the desktop tests share: the test bus, connections of their own to it, and standard
// error caught for a while.
#pragma once

#include <QDBusConnection>
#include <QString>
#include <string>

#include "desktop/test_session_bus.h"
#include "support/temp_dir.h"

namespace quenvik::test {

const TestSessionBus& SharedBus();

// A connection of its own to the test bus (each one a peer of its own), gone with the object.
class BusConnection {
 public:
  BusConnection();
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;
  QDBusConnection& operator*() { return bus_; }
  QDBusConnection* operator->() { return &bus_; }

 private:
  QString name_;
  QDBusConnection bus_;
};

// Standard error written into a file while the object lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  // What was written so far.
  std::string Text() const;

 private:
  TempDir dir_;
  int saved_ = -1;
};

}  // namespace quenvik::test
