// An installed window keeps its settings in the user's configuration folder, and starts
// from the shipped defaults while the user has no file yet.
#include <QSlider>
#include <filesystem>
#include <string>

#include "files/file_dropper.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

TEST_F(FormTest, InstalledWindowStartsFromTheShippedDefaultsAndSavesToTheConfigFolder) {
  InstallFakeTool(ToolPath());
  const std::string userIni = AppDir() + "config/quenvik/quenvik.ini";
  std::filesystem::copy_file(QUENVIK_SHIPPED_INI, AppDir() + "shipped.ini");
  locateSettings_ = [&](const std::string&) {
    return SettingsPlace{userIni, AppDir() + "shipped.ini"};
  };

  TForm1& f = Form();
  EXPECT_EQ(Probe(f).IniFile(), userIni);
  Probe(f).FileDropper1().DropPath(MakeMovie("clip.mp4"));  // a type of the shipped file only
  ASSERT_EQ(Probe(f).FileList().rowCount(), 1);
  Probe(f).Controls().tbColumns->setValue(6);
  f.close();
  EXPECT_TRUE(dialogs_.Messages.empty());
  EXPECT_FALSE(std::filesystem::exists(IniPath()));
  ASSERT_TRUE(std::filesystem::exists(userIni));

  ForgetForm();
  std::filesystem::remove(AppDir() + "shipped.ini");
  TForm1& again = Form();
  EXPECT_EQ(Probe(again).Controls().tbColumns->value(), 6);
  Probe(again).FileDropper1().DropPath(AppDir() + "clip.mp4");
  EXPECT_EQ(Probe(again).FileList().rowCount(), 1);
}

}  // namespace
}  // namespace quenvik::test
