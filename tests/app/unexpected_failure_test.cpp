// A failure escaping from a handler that runs from the event loop (here: the walk of a
// drop) is shown as a message, and the program goes on taking drops.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/quenvik_application.h"
#include "files/file_dropper.h"
#include "support/temp_dir.h"

namespace quenvik {
namespace {

// Sends a drag-enter and then the drop at the same point, both straight to the viewport through
// sendEvent; processEvents then runs whatever the drop queued, so the handler has run by the time
// this returns.
void SendDrop(QWidget* viewport, const std::string& path) {
  QMimeData mime;
  mime.setData("text/uri-list", QByteArray::fromStdString("file://" + path + "\r\n"));
  const QPointF at(5, 5);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &enter);
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &drop);
  QCoreApplication::processEvents();
}

TEST(UnexpectedFailure, AFailingDropHandlerIsReportedAndTheProgramGoesOn) {
  // Null unless the running application object is a QuenvikApplication.
  auto* app = dynamic_cast<QuenvikApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  std::vector<std::string> messages;
  app->SetFailureReporter([&](const std::string& m) { messages.push_back(m); });

  const std::string movie = test::MakeTestTempDir() + "/a.avi";
  std::ofstream(movie) << "x";

  QTableView view;
  TFileDropper dropper;
  dropper.SetDropSite(&view);
  dropper.Attach();
  int calls = 0;
  dropper.SetOnDrop([&](TFileDropper*, const std::string&) {
    // Only the first drop throws. The second returns normally, so calls reaching 2 with still one
    // message shows the dropper kept taking drops and the second reported nothing.
    if (++calls == 1) throw std::runtime_error("Out of list space");
  });

  SendDrop(view.viewport(), movie);
  EXPECT_EQ(messages, std::vector<std::string>{"Out of list space"});
  SendDrop(view.viewport(), movie);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(messages.size(), 1u);

  // The reporter holds `messages` by reference, so it is removed before that vector goes out of
  // scope.
  app->SetFailureReporter(nullptr);
}

}  // namespace
}  // namespace quenvik
