// The pure rules under the editor: output waveform, play order, live skipping.
#include "editor/edit_state.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>

namespace sonmill {
namespace {

TEST(EditState, EqualityAndPristineState) {
  EXPECT_EQ(pristineEditState(10000), (EditState{{{0, 10000}}, 0, 0, 0}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NE((EditState{{}, nan, 0, 0}), (EditState{{}, nan, 0, 0})) << "a NaN gain equals nothing";
  EXPECT_NE((EditState{{{0, 10}}, 0, 0, 0}), (EditState{{{0, 10}}, 0, 1, 0}));
}

TEST(EditState, OutputPeaksTakeTheLoudestSourcePeakUnderEachPoint) {
  QVariantList source;
  for (int i = 0; i < 100; ++i) source.append(i < 50 ? 0.1 : 0.9);  // loud second half
  const QVariantList whole = outputPeaks({{0, 1000}}, source, 1000);
  ASSERT_EQ(whole.size(), 2048);
  EXPECT_DOUBLE_EQ(whole.first().toDouble(), 0.1);
  EXPECT_DOUBLE_EQ(whole.last().toDouble(), 0.9);
  const QVariantList quietOnly = outputPeaks({{0, 400}}, source, 1000);
  EXPECT_DOUBLE_EQ(quietOnly.last().toDouble(), 0.1) << "the removed loud half is not shown";
  const QVariantList reordered = outputPeaks({{600, 1000}, {0, 400}}, source, 1000);
  EXPECT_DOUBLE_EQ(reordered.first().toDouble(), 0.9);
  EXPECT_DOUBLE_EQ(reordered.last().toDouble(), 0.1);
  EXPECT_TRUE(outputPeaks({{0, 1000}}, {}, 1000).isEmpty());
  EXPECT_TRUE(outputPeaks({}, source, 1000).isEmpty());
}

TEST(EditState, RegionsAndPlayOrder) {
  const QList<EditSpan> spans{{0, 2000}, {7000, 10000}};
  const QVariantList regions = editRegions(spans);
  ASSERT_EQ(regions.size(), 2);
  EXPECT_EQ(regions[1].toMap()["start"].toLongLong(), 2000);
  EXPECT_EQ(regions[1].toMap()["end"].toLongLong(), 5000);
  EXPECT_EQ(regions[1].toMap()["sourceStart"].toLongLong(), 7000);
  EXPECT_FALSE(outOfSourceOrder(spans));
  EXPECT_TRUE(outOfSourceOrder({{5000, 8000}, {0, 2000}}));
  EXPECT_TRUE(outOfSourceOrder({{0, 2000}, {1000, 3000}})) << "repeated audio";
}

TEST(EditState, LiveSkipping) {
  const QList<EditSpan> spans{{0, 2000}, {5000, 8000}};
  const struct {
    int64_t position;
    std::optional<int64_t> target;
  } cases[] = {{1000, std::nullopt}, {2000, 5000}, {3000, 5000}, {6000, std::nullopt}, {8000, -1}, {9000, -1}};
  for (const auto& c : cases) EXPECT_EQ(liveSkipTarget(spans, c.position), c.target) << c.position;
}

}  // namespace
}  // namespace sonmill
