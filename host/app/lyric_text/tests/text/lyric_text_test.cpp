#include "lyric_text/lyric_text_item.h"
#include "lyric_text/lyric_text_rules.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

namespace kolo::qtquick {

class KoloLyricTextTestAccess {
 public:
  explicit KoloLyricTextTestAccess(KoloLyricText& item) : item_(item) {}
  void polish() { item_.updatePolish(); }
  QList<QRectF> bars() const { return item_.highlightBars_; }
  int layoutPixelSize() const { return item_.layout_.font().pixelSize(); }
  int lineCount() const { return item_.layout_.lineCount(); }

 private:
  KoloLyricText& item_;
};

namespace {

TEST(LyricTextRules, PixelSizesRoundHalfAwayFromZeroToAtLeastOne) {
  for (const auto& [given, used] : {std::pair{0.4, 1}, std::pair{2.5, 3}, std::pair{31.49, 31}, std::pair{1.5, 2}})
    EXPECT_EQ(lyricFontPixelSize(given), used) << given;
}

TEST(LyricTextRules, RasterScaleStaysWithinSideAndByteLimits) {
  EXPECT_DOUBLE_EQ(lyricRasterScale(2.0, 800, 200), 2.0);
  const double tall = lyricRasterScale(2.0, 800, 20000);
  EXPECT_LE(tall * 20000, 8192.0);
  EXPECT_LE(4 * (tall * 800) * (tall * 20000), 33554432.0 + 1);
  EXPECT_DOUBLE_EQ(lyricRasterScale(1.0, 4000, 4000), std::sqrt(33554432.0 / (4.0 * 4000 * 4000)));
}

TEST(LyricTextRules, TouchingBarsOnOneLineMerge) {
  const QList<QRectF> merged =
      mergeHighlightBars({QRectF(20.05, 10, 5, 2), QRectF(0, 30, 4, 2), QRectF(10, 10, 10, 2), QRectF(40, 10, 5, 2)});
  ASSERT_EQ(merged.size(), 3);
  EXPECT_EQ(merged[0], QRectF(10, 10, 15.05, 2));
  EXPECT_EQ(merged[1].left(), 40);
  EXPECT_EQ(merged[2].top(), 30);
}

class LyricTextItem : public ::testing::Test {
 protected:
  void SetUp() override {
    item.setWidth(2000);
    item.setPixelSize(20);
  }
  QList<QRectF> barsFor(const QString& text, int start, int end) {
    item.setText(text);
    access.polish();
    item.setHighlightStart(start);
    item.setHighlightEnd(end);
    return access.bars();
  }

  KoloLyricText item;
  KoloLyricTextTestAccess access{item};
};

TEST_F(LyricTextItem, WholeTextIsOneBarPerLineAndLineFeedsGetNone) {
  EXPECT_EQ(barsFor(QStringLiteral("hello world"), 0, 11).size(), 1);
  const QList<QRectF> twoLines = barsFor(QStringLiteral("first\nsecond"), 0, 12);
  ASSERT_EQ(access.lineCount(), 2);
  ASSERT_EQ(twoLines.size(), 2);
  EXPECT_LT(twoLines[0].top(), twoLines[1].top());
  EXPECT_EQ(barsFor(QStringLiteral("a\nb"), 1, 2).size(), 0);
  EXPECT_EQ(barsFor(QStringLiteral("abc"), 2, 1).size(), 0);
  EXPECT_EQ(barsFor(QStringLiteral("abc"), -1, 2).size(), 0);
}

TEST_F(LyricTextItem, HighlightEndingInsideAClusterTakesTheWholeCluster) {
  // "e" + combining acute, then "x": ending after "e" still covers the accent.
  const QString text = QStringLiteral("e\u0301x");
  const QList<QRectF> partial = barsFor(text, 0, 1);
  const QList<QRectF> whole = barsFor(text, 0, 2);
  ASSERT_EQ(partial.size(), 1);
  EXPECT_EQ(partial, whole);
  EXPECT_EQ(barsFor(QStringLiteral("ab"), 1, 99).size(), 1);  // cut at the end
}

TEST_F(LyricTextItem, EmojiSequencesAndRightToLeftTextGetBars) {
  // Family emoji joined by ZWJ: half of the sequence underlines all of it.
  const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 la");
  EXPECT_EQ(barsFor(family, 0, 2), barsFor(family, 0, 8));
  const QList<QRectF> hebrew = barsFor(QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), 0, 2);
  ASSERT_EQ(hebrew.size(), 1);
  EXPECT_GT(hebrew.first().width(), 0);
}

TEST_F(LyricTextItem, HighlightNeverRasterisesButColourDoes) {
  item.setText(QStringLiteral("sing along"));
  access.polish();
  const quint64 raster = item.rasterRevision();
  const quint64 layout = item.layoutRevision();
  item.setHighlightStart(0);
  item.setHighlightEnd(4);
  access.polish();
  EXPECT_EQ(item.rasterRevision(), raster);
  item.setColor(Qt::red);
  access.polish();
  EXPECT_EQ(item.rasterRevision(), raster + 1);
  EXPECT_EQ(item.layoutRevision(), layout);
  EXPECT_EQ(access.bars().size(), 1);
}

TEST_F(LyricTextItem, BadPixelSizesAreRefused) {
  QSignalSpy sizes(&item, &KoloLyricText::pixelSizeChanged);
  item.setPixelSize(-1);
  item.setPixelSize(std::nan(""));
  EXPECT_EQ(sizes.count(), 0);
  item.setPixelSize(0.4);
  item.setText(QStringLiteral("x"));
  access.polish();
  EXPECT_EQ(access.layoutPixelSize(), 1);
  EXPECT_GT(item.contentHeight(), 0);
  EXPECT_EQ(item.implicitHeight(), item.contentHeight());
}

}  // namespace
}  // namespace kolo::qtquick
