#include "files/file_dropper.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "files/file_collection.h"
#include "files/file_list_model.h"
#include "files/file_manager_order.h"
#include "files_page.h"
#include "temp_tree.h"

namespace quenvik {
namespace {

using test::FilesPage;
using test::TempTree;

// Each folder as a file manager shows it, files and subfolders interleaved, depth first.
TEST(FileDropper, FolderDropYieldsFileManagerOrderAndListedTypesBecomeRows) {
  TempTree t;
  for (const char* name : {"F/clip10.avi", "F/B/x.mpg", "F/B/notes.txt", "F/a.avi", "F/clip9.AVI",
                           "F/README", "F/c/y2.avi", "F/c/Y10.avi", "F/c/y3.avi"}) {
    t.File(name);
  }
  FilesPage page;
  ASSERT_TRUE(page.Drop({t.Path("F")}));
  std::vector<std::string> walk;
  for (const char* name : {"a.avi", "B/notes.txt", "B/x.mpg", "c/y2.avi", "c/y3.avi", "c/Y10.avi",
                           "clip9.AVI", "clip10.avi", "README"}) {
    walk.push_back(t.Path(std::string("F/") + name));
  }
  EXPECT_EQ(page.reported, walk);
  std::vector<std::string> listed;
  std::copy_if(walk.begin(), walk.end(), std::back_inserter(listed), [](const std::string& p) {
    return p.ends_with(".avi") || p.ends_with(".AVI") || p.ends_with(".mpg");
  });
  EXPECT_EQ(page.Captions(), listed);
}

TEST(FileManagerOrder, SortsNaturallyWithoutLetterCaseByTheLocale) {
  struct Case {
    const char* locale;
    std::vector<std::string> names;  // in the expected order
  };
  const Case cases[] = {
      {"en_US", {"A1", "a3", "b2", "b10"}},
      {"en_US", {"x2", "X3", "x10"}},
      {"C", {"A1", "a3", "b2", "b10", "x2", "X3", "x10"}},
      {"en_US", {"clip_01", "clip_9", "clip_10", "clip_100", "clip_0101"}},
      {"en_US",
       {"eagle",
        "\xC3\xA9"
        "cole",
        "\xC3\x89"
        "mile",
        "ezra"}},                                     // école, Émile
      {"de_DE", {"apfel", "\xC3\xA4pfel", "zebra"}},  // äpfel among the a's
      {"sv_SE", {"apfel", "zebra", "\xC3\xA4pfel"}},  // ä after z
      // Not valid UTF-8: sorted by the replacement character, the bytes kept; the two
      // names that read alike keep their bytes' order.
      {"en_US", {"a.avi", "b.avi", "\xE9t\xE9.avi", "\xEAt\xEA.avi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale + std::string(" ") + c.names.back());
    std::vector<FolderEntry> entries;
    for (auto it = c.names.rbegin(); it != c.names.rend(); ++it) entries.push_back({*it, 0});
    std::swap(entries.front(), entries[entries.size() / 2]);
    SortLikeFileManager(entries, FileManagerCollator(QLocale(QString::fromLatin1(c.locale))));
    std::vector<std::string> sorted;
    for (const FolderEntry& entry : entries) sorted.push_back(entry.name);
    EXPECT_EQ(sorted, c.names);
  }
}

TEST(FileDropper, DropIsFinishedAtOnceAndWalkedRightAfter) {
  TempTree t;
  const std::string file = t.File("clip.avi");
  FilesPage page;
  EXPECT_TRUE(page.Drop({file}, /*runWalk=*/false));
  EXPECT_EQ(page.model.rowCount(), 0);  // the event has returned before the walk
  FilesPage::Settle();
  EXPECT_EQ(page.Captions(), std::vector<std::string>{file});
}

TEST(FileDropper, PathBytesArriveExactly) {
  TempTree t;
  const std::string name = "a b \"q\" \xE9t\xE9 100%.avi";
  const std::string file = t.File("my folder/" + name);
  FilesPage page;
  ASSERT_TRUE(page.Drop({file}));
  ASSERT_EQ(page.model.rowCount(), 1);
  const FileListEntry& row = page.model.Entry(0);
  EXPECT_EQ(row.Caption(), file);
  EXPECT_EQ(row.Type(), ".avi");
  EXPECT_EQ(row.Filename(), name);
  EXPECT_EQ(row.Folder(), t.Path("my folder"));
  // The display shows something for the undecodable bytes; the row keeps the bytes.
  EXPECT_FALSE(page.model.index(0, 2).data().toString().isEmpty());

  // The same name met by a walk.
  ASSERT_TRUE(page.Drop({t.Path("my folder")}));
  EXPECT_EQ(page.Captions(), (std::vector<std::string>{file, file}));
}

TEST(FileDropper, ItemsInDropOrderDuplicatesKeptOtherSchemesIgnored) {
  TempTree t;
  const std::string a = t.File("a.avi");
  const std::string b = t.File("b.wmv");
  t.Dir("gone");
  const std::string gone = t.Path("gone");
  std::filesystem::remove(gone);
  FilesPage page;
  const QByteArray list = test::FileUrl(b) + "\r\nhttp://example.org/c.avi\r\n" +
                          test::FileUrl(gone) + "\r\n" + test::FileUrl(a) + "\r\n" +
                          test::FileUrl(b) + "\r\n";
  ASSERT_TRUE(page.DropUriList(list));
  EXPECT_EQ(page.Captions(), (std::vector<std::string>{b, a, b}));
}

TEST(FileDropper, DragsWithoutLocalFilesAreRefused) {
  TempTree t;
  const std::string file = t.File("a.avi");
  FilesPage page;
  struct Case {
    QByteArray list;
    bool accepted;
  };
  for (const Case& c :
       {Case{test::FileUrl(file) + "\r\n", true}, Case{"https://example.org/a.avi\r\n", false},
        Case{"file://elsewhere.example/a.avi\r\n", false}, Case{"", false}}) {
    QMimeData mime;
    mime.setData("text/uri-list", c.list);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(page.lvFiles->viewport(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted) << c.list.constData();
    if (c.accepted) {
      EXPECT_EQ(enter.dropAction(), Qt::CopyAction);  // never a move
    }
    EXPECT_EQ(page.DropUriList(c.list), c.accepted);
  }
  // A source that offers only a move would delete what it believes we took.
  QMimeData moveOnly;
  moveOnly.setData("text/uri-list", test::FileUrl(file) + "\r\n");
  QDragEnterEvent move(QPoint(20, 20), Qt::MoveAction, &moveOnly, Qt::LeftButton, Qt::NoModifier);
  move.setAccepted(false);
  QCoreApplication::sendEvent(page.lvFiles->viewport(), &move);
  EXPECT_FALSE(move.isAccepted());
  QDragEnterEvent link(QPoint(20, 20), Qt::MoveAction | Qt::LinkAction, &moveOnly, Qt::LeftButton,
                       Qt::NoModifier);
  QCoreApplication::sendEvent(page.lvFiles->viewport(), &link);
  EXPECT_TRUE(link.isAccepted());
  EXPECT_EQ(link.dropAction(), Qt::LinkAction);

  QMimeData text;
  text.setText("/tmp/a.avi");
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  enter.setAccepted(false);
  QCoreApplication::sendEvent(page.lvFiles->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_EQ(page.model.rowCount(), 1);
}

// On X11 every read of the dragged data is a round trip to the source: the answer to a drag
// is decided as it enters and kept for its moves.
TEST(FileDropper, ADragIsReadOnceAtItsEntry) {
  struct CountingMime : QMimeData {
    mutable int reads = 0;
    QVariant retrieveData(const QString& type, QMetaType meta) const override {
      if (type == QLatin1String("text/uri-list")) ++reads;
      return QMimeData::retrieveData(type, meta);
    }
  };
  TempTree t;
  const std::string file = t.File("a.avi");
  FilesPage page;
  for (const bool files : {true, false}) {
    CountingMime mime;
    mime.setData("text/uri-list", files ? test::FileUrl(file) : QByteArray("https://x.org/a"));
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page.lvFiles->viewport(), &enter);
    const int readsAtEntry = mime.reads;
    EXPECT_GE(readsAtEntry, 1);
    for (int i = 0; i < 20; ++i) {
      QDragMoveEvent move(QPoint(20 + i, 20), Qt::CopyAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
      move.setAccepted(false);
      QCoreApplication::sendEvent(page.lvFiles->viewport(), &move);
      EXPECT_EQ(move.isAccepted(), files);
      if (files) {
        EXPECT_EQ(move.dropAction(), Qt::CopyAction);
      }
    }
    EXPECT_EQ(mime.reads, readsAtEntry) << "files=" << files;
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(page.lvFiles->viewport(), &leave);
  }
}

TEST(FileDropper, OtherEventsPassOnUntouched) {
  struct Counter : QObject {
    std::vector<QEvent::Type> seen;
    bool eventFilter(QObject*, QEvent* e) override {
      seen.push_back(e->type());
      return false;
    }
  };
  TempTree t;
  const std::string file = t.File("a.avi");
  QTableView view;
  Counter counter;
  view.viewport()->installEventFilter(&counter);  // runs after the dropper's filter
  TFileDropper dropper;
  dropper.SetDropSite(&view);
  dropper.Attach();
  dropper.Attach();  // attaching twice changes nothing
  QEvent custom(QEvent::User);
  QCoreApplication::sendEvent(view.viewport(), &custom);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(view.viewport(), &key);
  QMimeData mime;
  mime.setData("text/uri-list", test::FileUrl(file));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view.viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  FilesPage::Settle();  // no handler set: the walk runs and reports to nobody
  auto saw = [&](QEvent::Type type) {
    return std::find(counter.seen.begin(), counter.seen.end(), type) != counter.seen.end();
  };
  EXPECT_TRUE(saw(QEvent::User));
  EXPECT_TRUE(saw(QEvent::KeyPress));
  EXPECT_FALSE(saw(QEvent::Drop));
}

TEST(FileDropper, SymlinkLoopEnds) {
  TempTree t;
  t.File("F/a.avi");
  t.Link("F/sub/back", t.Path("F"));
  FilesPage page;
  ASSERT_TRUE(page.Drop({t.Path("F")}));
  EXPECT_EQ(page.Captions(), std::vector<std::string>{t.Path("F/a.avi")});
}

TEST(FileDropper, HandlerErrorEndsTheWholeDrop) {
  TempTree t;
  const std::string first = t.File("F/a.avi");
  const std::string second = t.File("b.avi");
  TFileDropper dropper;
  dropper.SetAllowDir(true);
  std::vector<std::string> seen;
  dropper.SetOnDrop([&](TFileDropper* sender, const std::string& f) {
    EXPECT_EQ(sender, &dropper);
    seen.push_back(f);
    throw std::runtime_error("no");
  });
  const int before = test::OpenDescriptorCount();
  EXPECT_THROW(dropper.DropPaths({t.Path("F"), second}), std::runtime_error);
  EXPECT_EQ(seen, std::vector<std::string>{first});
  EXPECT_EQ(test::OpenDescriptorCount(), before);
}

TEST(FileDropper, DropperDestroyedDuringItsWalkEndsItQuietly) {
  TempTree t;
  for (int i = 0; i < 5; ++i) t.File("F/sub" + std::to_string(i) + "/a.avi");
  const std::string later = t.File("later.avi");
  auto* dropper = new TFileDropper;
  dropper->SetAllowDir(true);
  dropper->SetSubFolders(true);
  std::vector<std::string> seen;
  dropper->SetOnDrop([&](TFileDropper* sender, const std::string& f) {
    seen.push_back(f);
    if (seen.size() == 2) delete sender;  // as a window closed from an event during the drop
  });
  dropper->DropPaths({t.Path("F"), later});
  EXPECT_EQ(seen.size(), 2u);
}

TEST(FileDropper, NestedDropRunsCompletelyInsideTheCurrentOne) {
  TempTree t;
  for (int i = 0; i < 6; ++i) t.File("outer/o" + std::to_string(i) + ".avi");
  for (int i = 0; i < 4; ++i) t.File("inner/i" + std::to_string(i) + ".avi");
  QMimeData nestedMime;  // outlives the posted event, which does not own it
  nestedMime.setData("text/uri-list", test::FileUrl(t.Path("inner")) + "\r\n");
  FilesPage page(/*pumpSliceNs=*/0);
  bool dropped = false;
  page.hook = [&](const std::string&) {
    if (dropped) return;
    dropped = true;
    // A drag and drop the window receives while the walk runs, as the user drops again.
    QCoreApplication::postEvent(page.lvFiles->viewport(),
                                new QDragEnterEvent(QPoint(5, 5), Qt::CopyAction, &nestedMime,
                                                    Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        page.lvFiles->viewport(),
        new QDropEvent(QPointF(5, 5), Qt::CopyAction, &nestedMime, Qt::LeftButton, Qt::NoModifier));
  };
  ASSERT_TRUE(page.Drop({t.Path("outer")}));
  const auto captions = page.Captions();
  ASSERT_EQ(captions.size(), 10u);
  auto isInner = [](const std::string& p) { return p.find("/inner/") != std::string::npos; };
  const auto firstInner = std::find_if(captions.begin(), captions.end(), isInner);
  ASSERT_NE(firstInner, captions.end());
  EXPECT_NE(firstInner, captions.begin());                        // after the outer walk began
  EXPECT_TRUE(std::all_of(firstInner, firstInner + 4, isInner));  // whole, in one piece
  EXPECT_NE(firstInner + 4, captions.end());                      // and the outer walk went on
}

// The Folder column shows the folder clean; the row keeps the path as the drop gave it.
TEST(FileDropper, FolderColumnShowsCleanFolders) {
  TempTree t;
  const std::string file = t.File("F/sub/a.avi");
  FilesPage page;
  ASSERT_TRUE(page.Drop({t.Path("F") + "/"}));
  ASSERT_EQ(page.model.rowCount(), 1);
  EXPECT_EQ(page.model.Entry(0).Caption(), t.Path("F") + "//sub/a.avi");
  EXPECT_EQ(page.model.Entry(0).Folder(), t.Path("F/sub"));
  EXPECT_EQ(page.model.index(0, FileListModel::kFolder).data().toString().toStdString(),
            t.Path("F/sub"));
}

// Waits (processing events) until the dropper's background walks are all handed over, for
// up to 20 s: processEvents returns at once when nothing is pending, so the wait is timed,
// not counted, however long a busy machine keeps the walk's thread waiting.
bool WaitForWalks(const TFileDropper& dropper) {
  const QDeadlineTimer deadline(20'000);
  while (dropper.Walking() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (dropper.Walking()) QThread::msleep(1);
  }
  FilesPage::Settle();
  return !dropper.Walking();
}

// With a batch handler, a drop is walked off the window's thread: the same rows in the
// same order as the per-file walk, in few batches; a drop made during the walk follows it.
TEST(FileDropper, BatchedDropGivesTheSameRowsAndQueuesTheNextDrop) {
  TempTree t;
  for (const char* name : {"F/clip10.avi", "F/B/x.mpg", "F/B/notes.txt", "F/a.avi", "F/clip9.AVI",
                           "F/c/y2.avi", "F/c/Y10.avi", "G/z.wmv"}) {
    t.File(name);
  }
  for (int i = 0; i < 300; ++i) t.File("F/many/m" + std::to_string(i) + ".avi");
  FilesPage perFile;
  ASSERT_TRUE(perFile.Drop({t.Path("F")}));
  ASSERT_TRUE(perFile.Drop({t.Path("G")}));

  FilesPage page;
  int batches = 0;
  page.dropper->SetOnBatch([&](TFileDropper* sender, const PathBatch& files) {
    EXPECT_EQ(sender, page.dropper);
    ++batches;
    AddDroppedFiles(page.model, *page.lbFileTypes, files);
  });
  ASSERT_TRUE(page.Drop({t.Path("F")}, /*runWalk=*/false));
  ASSERT_TRUE(page.Drop({t.Path("G")}, /*runWalk=*/false));  // while the first is walked
  EXPECT_TRUE(page.dropper->Walking());
  ASSERT_TRUE(WaitForWalks(*page.dropper));
  EXPECT_EQ(page.Captions(), perFile.Captions());
  EXPECT_TRUE(page.reported.empty());  // the per-file handler is not called
  EXPECT_LE(batches, 4);
}

// Stopped, or with its dropper destroyed, a background walk hands nothing more over.
TEST(FileDropper, StoppedOrDestroyedBatchedWalkHandsNothingOver) {
  TempTree t;
  for (int f = 0; f < 40; ++f) {
    for (int i = 0; i < 50; ++i)
      t.File("F/d" + std::to_string(f) + "/m" + std::to_string(i) + ".avi");
  }
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "stopped");
    QTableView view;
    auto* dropper = new TFileDropper;
    dropper->SetDropSite(&view);
    dropper->SetAllowDir(true);
    dropper->SetSubFolders(true);
    bool ended = false;
    int afterEnd = 0;
    dropper->SetOnBatch([&](TFileDropper*, const PathBatch&) { afterEnd += ended; });
    dropper->Attach();
    QMimeData mime;
    mime.setData("text/uri-list", test::FileUrl(t.Path("F")) + "\r\n");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    if (destroy) {
      delete dropper;
      dropper = nullptr;
    } else {
      dropper->StopWalks();
      EXPECT_FALSE(dropper->Walking());
    }
    ended = true;
    FilesPage::Settle();
    EXPECT_EQ(afterEnd, 0);
    delete dropper;
  }
}

}  // namespace
}  // namespace quenvik
