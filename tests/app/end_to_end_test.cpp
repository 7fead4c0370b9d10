// The whole road: a real movie, Generate with our sheet tool, the sheet in the viewer.
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QTableView>
#include <filesystem>
#include <string>

#include "app/viewer/sheet_view.h"
#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"
#include "support/temp_dir.h"
#include "support/test_movies.h"

namespace quenvik::test {
namespace {

TEST_F(FormTest, GenerateWithTheSheetToolThenSelectShowsTheSheet) {
#ifndef QUENVIK_SHEET_TOOL
  GTEST_SKIP() << "the sheet tool is not part of this build";
#else
  if (!HasEncoder("mpeg4")) GTEST_SKIP() << "ffmpeg with its mpeg4 encoder makes the test movie";
  std::string why;
  const auto made = TestMovie("mpeg4-20s.avi", &why);
  ASSERT_TRUE(made) << why;
  const std::string movie = AppDir() + "holiday clip.avi";
  WriteFile(movie, ReadFile(*made));
  InstallFakeTool(ToolPath());  // no Browse at start; the real tool is chosen below
  TForm1& f = Form();
  TFormViewer& viewer = Viewer();
  Probe(f).SetExecutableText(QUENVIK_SHEET_TOOL);
  Probe(f).FileDropper1().DropPath(movie);
  ASSERT_EQ(Probe(f).FileList().rowCount(), 1);
  f.show();
  ASSERT_TRUE(GenerateAndWait(f));
  EXPECT_TRUE(dialogs_.Messages.empty());
  EXPECT_EQ(Probe(f).Controls().ProgressBar1->value(), 1);
  const std::string sheet = AppDir() + "holiday clip_s.jpg";
  ASSERT_TRUE(std::filesystem::exists(sheet));

  Probe(f).Controls().lvFiles->selectionModel()->select(
      Probe(f).FileList().index(0, 1),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_TRUE(viewer.isVisible());
  EXPECT_EQ(viewer.FileName(), sheet);
  EXPECT_EQ(viewer.ImgView321()->BitmapWidth(), 1024);  // the default output width
#endif
}

}  // namespace
}  // namespace quenvik::test
