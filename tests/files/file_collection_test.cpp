/*
 * Tests of the files page: the file table's columns and look, the list of file types and how typed
 * extensions enter it, how dropped paths are matched against the listed extensions, Delete on
 * either list, removing rows from the model directly, and a type removed while a drop is still
 * being walked. Each test builds its own FilesPage, which holds the model, the table view, the
 * types list and the extension box. Files reach the model either through page.Drop, which walks
 * real files made in a TempTree, or through AddDroppedFiles with a PathBatch, which needs no files
 * on disk.
 */
#include "files/file_collection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/path_batch.h"
#include "files_page.h"
#include "temp_tree.h"

namespace quenvik {
namespace {

using test::FilesPage;
using test::TempTree;

// Gives the texts of the items in list order, so a test can compare the whole list at once.
QStringList FileTypes(const QListWidget& list) {
  QStringList types;
  for (int i = 0; i < list.count(); ++i) types << list.item(i)->text();
  return types;
}

// Creates count empty files named f0, f1, and so on, with ext appended, and returns their paths in
// creation order; Files(t, 3, ".avi") gives f0.avi, f1.avi, f2.avi.
std::vector<std::string> Files(TempTree& t, int count, const std::string& ext) {
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) files.push_back(t.File("f" + std::to_string(i) + ext));
  return files;
}

// Column 0 holds the whole path as added; columns 1 to 3 split it into extension, file name and
// folder, as the checks on the appended row show.
TEST(FileList, LooksLikeAReportList) {
  FilesPage page;
  QTableView& view = *page.lvFiles;
  EXPECT_EQ(page.model.columnCount(), 4);
  EXPECT_EQ(page.model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Type");
  EXPECT_EQ(page.model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Filename");
  EXPECT_EQ(page.model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Folder");
  EXPECT_EQ(view.columnWidth(1), 50);
  EXPECT_EQ(view.columnWidth(2), 250);
  EXPECT_EQ(view.columnWidth(3), 395);
  EXPECT_TRUE(view.showGrid());
  EXPECT_FALSE(view.isSortingEnabled());
  EXPECT_FALSE(view.horizontalHeader()->sectionsClickable());
  EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
  // Without the focus, selected rows look like the others.
  EXPECT_EQ(view.palette().color(QPalette::Inactive, QPalette::Highlight),
            view.palette().color(QPalette::Inactive, QPalette::Base));
  page.model.Append("/m/Holiday.AVI");
  EXPECT_FALSE(page.model.flags(page.model.index(0, 2)) & Qt::ItemIsEditable);
  EXPECT_EQ(page.model.index(0, 0).data().toString(), "/m/Holiday.AVI");
  // The extension is shown in lower case although the name keeps ".AVI".
  EXPECT_EQ(page.model.index(0, 1).data().toString(), ".avi");
  EXPECT_EQ(page.model.index(0, 2).data().toString(), "Holiday.AVI");
  // The folder is shown without its trailing slash.
  EXPECT_EQ(page.model.index(0, 3).data().toString(), "/m");
}

TEST(FileTypesList, ShowsEightColumns) {
  FilesPage page;
  QListWidget& list = *page.lbFileTypes;
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list.flow(), QListView::TopToBottom);
  EXPECT_TRUE(list.isWrapping());
  // The grid cell width is the viewport width divided by eight, checked again after a resize.
  EXPECT_EQ(list.gridSize().width(), list.viewport()->width() / 8);
  list.resize(400, 121);
  // The resize reaches the list only through the event loop, so events are processed before the
  // width is checked again.
  QCoreApplication::processEvents();
  EXPECT_EQ(list.gridSize().width(), list.viewport()->width() / 8);
}

TEST(FileTypes, AddAppliesToLaterFiles) {
  TempTree t;
  const std::string mkv = t.File("film.mkv");
  FilesPage page;
  page.txtExtension->setText("MKV");
  // The typed "MKV" is listed as ".MKV" and the box is emptied; matching ignores case, so film.mkv
  // is admitted and its Type reads ".mkv".
  AddFileType(*page.txtExtension, *page.lbFileTypes);
  EXPECT_EQ(FileTypes(*page.lbFileTypes).back(), ".MKV");
  EXPECT_TRUE(page.txtExtension->text().isEmpty());
  ASSERT_TRUE(page.Drop({mkv}));
  ASSERT_EQ(page.model.rowCount(), 1);
  EXPECT_EQ(page.model.Entry(0).Type(), ".mkv");
}

TEST(FileTypes, AddKeepsTextAsItStands) {
  FilesPage page;
  struct Case {
    QString typed;
    QStringList after;
  };
  const QStringList stock{".avi", ".mpg", ".mpeg", ".wmv"};
  for (const Case& c :
       {Case{"avi", stock + QStringList{".avi"}}, Case{".avi ", stock + QStringList{".avi "}},
        Case{".", stock + QStringList{"."}}, Case{"", stock}}) {
    // Each case starts again from the stock list, so an entry added by one case does not affect
    // the next.
    page.SetFileTypes(stock);
    page.txtExtension->setText(c.typed);
    AddFileType(*page.txtExtension, *page.lbFileTypes);
    EXPECT_EQ(FileTypes(*page.lbFileTypes), c.after) << c.typed.toStdString();
    EXPECT_TRUE(page.txtExtension->text().isEmpty());
  }
}

// One table drives both the single-file drop test and the batch test, so the two ways of adding
// files must agree on every case.
struct MatchCase {
  QStringList types;
  std::string file;
  bool added;
};

const std::vector<MatchCase>& MatchCases() {
  static const std::vector<MatchCase> cases = {
      {{".AVI"}, "a.avi", true},
      {{".avi "}, "b.avi", false},  // the blank is part of the entry
      {{".avi"}, "c.avi.part", false},
      {{".tar.gz"}, "d.tar.gz", false},  // the extension is ".gz"
      {{""}, "README", false},           // an empty entry admits nothing
      {{"."}, "e.", true},
      {{".\xC3\xA9"}, "f.\xC3\x89", true},  // letter case beyond ASCII, as text
      {{".mp4"}, "g.\xE9", false},
      {{".Matroska-Video"}, "h.matroska-VIDEO", true},  // longer than most
  };
  return cases;
}

TEST(FileTypes, MatchingIsExactAndIgnoresCase) {
  TempTree t;
  for (const MatchCase& c : MatchCases()) {
    FilesPage page;
    page.SetFileTypes(c.types);
    // A fresh page for each case, so rows admitted by an earlier case are not counted.
    ASSERT_TRUE(page.Drop({t.File(c.file)}));
    EXPECT_EQ(page.model.rowCount(), c.added ? 1 : 0) << c.file;
  }
}

TEST(FileTypes, ABatchMatchesAsSingleFilesDo) {
  for (const MatchCase& c : MatchCases()) {
    FilesPage page;
    page.SetFileTypes(c.types);
    PathBatch batch;
    // The path does not have to exist, because AddDroppedFiles reads only the batch.
    batch.Add("/m/" + c.file);
    AddDroppedFiles(page.model, *page.lbFileTypes, batch);
    EXPECT_EQ(page.model.rowCount(), c.added ? 1 : 0) << c.file;
  }
  // More distinct extensions than a batch keeps at hand: the listed ones among them still
  // count, wherever they come.
  FilesPage page;
  // The batch gets twenty extensions from .000 to .019, twice over, and only .003 and .017 are
  // listed, so the rows follow batch order: .003 and .017 from the first round, then the same two
  // from the second.
  page.SetFileTypes({".017", ".003"});
  PathBatch batch;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 20; ++i) {
      char name[32];
      // Pads to three digits: i = 3 gives "/m/part.003".
      std::snprintf(name, sizeof name, "/m/part.%03d", i);
      batch.Add(name);
    }
  }
  AddDroppedFiles(page.model, *page.lbFileTypes, batch);
  EXPECT_EQ(page.Captions(),
            (std::vector<std::string>{"/m/part.003", "/m/part.017", "/m/part.003", "/m/part.017"}));
}

// An entry loaded from the settings file with bytes that are no text in the locale keeps
// those bytes, and files with just that extension (in any ASCII letter case) match it.
TEST(FileTypes, EntryLoadedAsBytesMatchesThoseBytes) {
  TempTree t;
  FilesPage page;
  const QByteArray type(".vid\xE9o");
  auto* entry = new QListWidgetItem(QString::fromLocal8Bit(type));
  // The item shows the locally decoded text, while Qt::UserRole holds the raw bytes that matching
  // is expected to use.
  entry->setData(Qt::UserRole, type);
  page.lbFileTypes->clear();
  page.lbFileTypes->addItem(entry);
  const std::string same = t.File("a.vid\xE9o");
  const std::string upper = t.File("b.VID\xE9O");
  // The third name differs from the entry in a non-ASCII byte and is refused; upper differs only
  // in ASCII letter case and is admitted.
  ASSERT_TRUE(page.Drop({same, upper, t.File("c.vid\xEFo")}));
  EXPECT_EQ(page.Captions(), (std::vector<std::string>{same, upper}));
}

TEST(FileTypes, DeleteKeyRemovesTheSelectedEntry) {
  FilesPage page;
  // With no current row, Delete removes nothing and the four stock entries stay.
  FilesPage::ReleaseKey(*page.lbFileTypes, Qt::Key_Delete);
  EXPECT_EQ(page.lbFileTypes->count(), 4);
  page.lbFileTypes->setCurrentRow(1);
  // Row 1 of the stock list is ".mpg".
  FilesPage::ReleaseKey(*page.lbFileTypes, Qt::Key_Delete);
  EXPECT_EQ(FileTypes(*page.lbFileTypes), (QStringList{".avi", ".mpeg", ".wmv"}));
  // Nothing is selected afterwards, so pressing Delete again takes no further entry.
  EXPECT_TRUE(page.lbFileTypes->selectedItems().isEmpty());
  FilesPage::ReleaseKey(*page.lbFileTypes, Qt::Key_Delete);
  EXPECT_EQ(FileTypes(*page.lbFileTypes), (QStringList{".avi", ".mpeg", ".wmv"}));
}

TEST(FileList, DeleteKeyRemovesSelectedRows) {
  TempTree t;
  const auto files = Files(t, 6, ".avi");
  FilesPage page;
  ASSERT_TRUE(page.Drop(files));
  ASSERT_EQ(page.model.rowCount(), 6);

  FilesPage::ReleaseKey(*page.lvFiles, Qt::Key_Delete);  // nothing selected
  EXPECT_EQ(page.model.rowCount(), 6);

  // After this removal the rows are f0, f1, f3, f4, f5.
  page.SelectRows({2});
  FilesPage::ReleaseKey(*page.lvFiles, Qt::Key_Delete);
  EXPECT_EQ(page.Captions(),
            (std::vector<std::string>{files[0], files[1], files[3], files[4], files[5]}));

  // Rows 0, 2 and 4 are now f0, f3 and f5; with Shift held they are still removed, which leaves f1
  // and f4.
  page.SelectRows({0, 2, 4});
  FilesPage::ReleaseKey(*page.lvFiles, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(page.Captions(), (std::vector<std::string>{files[1], files[4]}));
  EXPECT_TRUE(page.lvFiles->selectionModel()->selectedRows().isEmpty());
}

TEST(FileList, RemovingManyScatteredRowsKeepsTheRest) {
  FilesPage page;
  for (int i = 0; i < 300; ++i) page.model.Append("/m/" + std::to_string(i) + ".avi");
  std::vector<int> odd;
  for (int i = 1; i < 300; i += 2) odd.push_back(i);
  page.SelectRows(odd);
  RemoveSelectedFiles(*page.lvFiles, page.model);
  ASSERT_EQ(page.model.rowCount(), 150);
  for (int i = 0; i < 150; ++i) {
    EXPECT_EQ(page.model.Entry(i).Caption(), "/m/" + std::to_string(2 * i) + ".avi");
  }
  // rowCount is 150, so -1 and 150 are ignored and row 149 is removed only once, together with row
  // 0: 150 rows become 148, and the first row, once /m/0.avi, is now /m/2.avi.
  page.model.RemoveRows({-1, 150, 149, 149, 0});  // out of range and repeated rows
  EXPECT_EQ(page.model.rowCount(), 148);
  EXPECT_EQ(page.model.Entry(0).Caption(), "/m/2.avi");
}

TEST(FileList, RemovingMostOfALongListKeepsTheRestIntact) {
  // 4,000 paths of some 200 bytes fill several of the list's blocks of path bytes; taking
  // nine in ten away, scattered or in one run, moves the rest into new blocks.
  std::vector<std::string> paths;
  for (int i = 0; i < 4000; ++i)
    paths.push_back("/m/" + std::string(190, 'x') + std::to_string(i) + ".avi");
  const std::vector<std::string_view> views(paths.begin(), paths.end());
  for (const bool scattered : {true, false}) {
    FilesPage page;
    page.model.AppendRows(views);
    std::vector<int> gone;
    std::vector<std::string> kept;
    for (int i = 0; i < 4000; ++i) {
      // Scattered keeps every tenth path; one run keeps the first 400. Both keep 400 paths, so the
      // appended path must become row 400.
      const bool keep = scattered ? i % 10 == 0 : i < 400;
      if (keep) {
        kept.push_back(paths[static_cast<std::size_t>(i)]);
      } else {
        gone.push_back(i);
      }
    }
    page.model.RemoveRows(gone);
    EXPECT_EQ(page.Captions(), kept) << (scattered ? "scattered" : "one run");
    page.model.Append("/m/later.avi");
    EXPECT_EQ(page.model.Entry(400).Caption(), "/m/later.avi");
  }
}

TEST(FileTypes, TypeRemovedDuringADropAdmitsNoLaterFile) {
  TempTree t;
  const auto files = Files(t, 40, ".avi");
  t.File("f40.mpg");
  FilesPage page(/*pumpSliceNs=*/0);
  // For every reported file: was ".avi" still listed when it was checked?
  std::vector<std::pair<std::string, bool>> checked;
  // Called for each file the walk reports; it records whether ".avi" was still listed at that
  // moment.
  page.hook = [&](const std::string& f) {
    checked.emplace_back(f, !page.lbFileTypes->findItems(".avi", Qt::MatchFixedString).empty());
    if (checked.size() == 10) {
      // The user selects ".avi" and presses Delete while the drop runs.
      page.lbFileTypes->setCurrentRow(0);
      // The event is posted rather than sent, so the removal happens only when the running drop
      // processes events.
      QCoreApplication::postEvent(page.lbFileTypes,
                                  new QKeyEvent(QEvent::KeyRelease, Qt::Key_Delete, {}));
    }
  };
  ASSERT_TRUE(page.Drop({t.Root()}));
  // 41 reports: the forty .avi files and f40.mpg.
  ASSERT_EQ(checked.size(), 41u);
  std::vector<std::string> expected;
  for (const auto& [file, aviListed] : checked) {
    // A .mpg file is always admitted; a .avi file is admitted only if ".avi" was listed when it
    // was checked.
    if (file.ends_with(".mpg") || (file.ends_with(".avi") && aviListed)) expected.push_back(file);
  }
  EXPECT_EQ(page.Captions(), expected);
  const auto removedAt =
      std::find_if(checked.begin(), checked.end(), [](const auto& c) { return !c.second; });
  ASSERT_NE(removedAt, checked.end()) << "the removal was not processed during the drop";
  EXPECT_LT(page.model.rowCount(), 40);
  // Once a check has seen ".avi" gone, no later check may see it listed again.
  EXPECT_TRUE(std::all_of(removedAt, checked.end(), [](const auto& c) { return !c.second; }));
}

}  // namespace
}  // namespace quenvik
