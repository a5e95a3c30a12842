#include "cdg/cdg_image_provider.h"

#include <gtest/gtest.h>

namespace {

QImage frame(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  return image;
}

TEST(CdgImageProvider, AnswersTheLatestFrameScaledWithItsAspectRatio) {
  struct Case {
    const char* name;
    QSize requested;
    QSize expected;
  };
  const Case cases[] = {
      {"no size asked", QSize(0, 0), QSize(300, 216)},
      {"square box keeps the ratio", QSize(300, 300), QSize(300, 216)},
      {"twice the size", QSize(600, 432), QSize(600, 432)},
  };
  KoloCdgImageProvider provider;
  provider.setFrame(frame(300, 216));
  for (const Case& c : cases) {
    QSize original;
    const QImage image = provider.requestImage("frame-7", &original, c.requested);
    EXPECT_EQ(image.size(), c.expected) << c.name;
    EXPECT_EQ(original, QSize(300, 216)) << c.name << ": the size reported is the unscaled one";
  }
}

TEST(CdgImageProvider, NoFrameBeforeTheFirstAndAfterClear) {
  KoloCdgImageProvider provider;
  QSize original(1, 1);
  EXPECT_TRUE(provider.requestImage("a", &original, QSize(100, 100)).isNull());
  EXPECT_TRUE(original.isEmpty());
  provider.setFrame(frame(10, 10));
  provider.clear();
  EXPECT_TRUE(provider.requestImage("b", nullptr, QSize()).isNull());
}

TEST(CdgImageProvider, HandedOutFramesDoNotChangeWithLaterStores) {
  KoloCdgImageProvider provider;
  provider.setFrame(frame(4, 4));
  const QImage first = provider.requestImage("x", nullptr, QSize());
  QImage second = frame(4, 4);
  second.fill(Qt::green);
  provider.setFrame(second);
  EXPECT_EQ(first.pixelColor(0, 0), QColor(Qt::magenta));
}

}  // namespace
