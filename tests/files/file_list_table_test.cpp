#include "app/list_views/file_list_table.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_list_model.h"
#include "files_page.h"

namespace quenvik {
namespace {

using test::FilesPage;

class PaintCount final : public QObject {
 public:
  explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Clips `first` to `first + count - 1`, in a folder deep enough for the list to shorten it.
void AddClips(FileListModel& model, int first, int count) {
  std::vector<std::string> paths;
  for (int i = first; i < first + count; ++i) {
    paths.push_back("/home/someone/Videos/Holidays/2024 Summer by the sea/day " +
                    std::to_string(i / 10) + "/clip " + std::to_string(i) + ".avi");
  }
  model.AppendRows(std::vector<std::string_view>(paths.begin(), paths.end()));
}

// The list as the window shows it: what was painted, not the list drawn anew.
QImage Shown(const FilesPage& page) {
  FilesPage::Settle();
  const QRect list = page.lvFiles->geometry();
  return page.window.screen()
      ->grabWindow(page.window.winId(), list.x(), list.y(), list.width(), list.height())
      .toImage();
}

TEST(FileListTable, RowsAppendedOutOfSightRepaintOnlyTheScrollBar) {
  FilesPage page;
  AddClips(page.model, 0, 40);  // more than the list shows
  FilesPage::Settle();
  PaintCount rows(page.lvFiles->viewport());
  PaintCount bar(page.lvFiles->verticalScrollBar());
  AddClips(page.model, 40, 40);
  FilesPage::Settle();
  EXPECT_EQ(rows.count, 0);
  EXPECT_GE(bar.count, 1);
  EXPECT_EQ(page.lvFiles->verticalScrollBar()->maximum(),
            80 - page.lvFiles->verticalScrollBar()->pageStep());
}

TEST(FileListTable, ListGrownInStepsLooksLikeOneFilledAtOnce) {
  // Into free room, then partly out of sight, then wholly out of sight.
  const std::vector<int> sizes = {3, 5, 10, 210};
  // The lists filled at once first: the window shown last stays active, so nothing but
  // the growth of its list repaints it.
  std::vector<std::unique_ptr<FilesPage>> whole;
  for (const int size : sizes) {
    whole.push_back(std::make_unique<FilesPage>());
    AddClips(whole.back()->model, 0, size);
    whole.back()->lvFiles->clearFocus();  // no list marks a current cell
  }
  FilesPage grown;
  grown.lvFiles->clearFocus();
  FilesPage::Settle();

  int added = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    AddClips(grown.model, added, sizes[i] - added);
    added = sizes[i];
    const QImage shown = Shown(grown);
    EXPECT_EQ(shown, Shown(*whole[i])) << added << " rows";
  }
  grown.lvFiles->scrollToBottom();
  whole.back()->lvFiles->scrollToBottom();
  const QImage bottom = Shown(grown);
  EXPECT_EQ(bottom, Shown(*whole.back())) << "scrolled to the end";
}

}  // namespace
}  // namespace quenvik
