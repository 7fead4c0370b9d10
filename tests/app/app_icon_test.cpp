// The window's icon is the menu entry's picture, built into the program.
#include "app/widgets/app_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace quenvik::test {
namespace {

TEST(AppIcon, IsTheSheetOfFramesAtEverySize) {
  const QIcon icon = AppIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}));
  // The big picture: the sheet's light paper in the margin between the frames' rows,
  // and a frame's blue sky; the corner outside the sheet is transparent.
  const QImage big = icon.pixmap(256, 256).toImage();
  ASSERT_EQ(big.size(), QSize(256, 256));
  EXPECT_EQ(qAlpha(big.pixel(2, 2)), 0);
  const QColor paper = big.pixelColor(128, 110);
  EXPECT_GT(paper.lightness(), 220) << paper.name().toStdString();
  const QColor sky = big.pixelColor(40, 70);
  EXPECT_GT(sky.blue(), sky.red() + 60) << sky.name().toStdString();
  EXPECT_STREQ(AppId(), "org.quenvik.Quenvik");
}

}  // namespace
}  // namespace quenvik::test
