#include "legacy/legacy_review.h"

#include "support/v22_builder.h"

#include <gtest/gtest.h>

namespace kolo::legacy {
namespace {

using testing::ByteVec;
using testing::operator+;
using testing::text_bytes;

using testing::v22_frame;
using testing::v22_tag;

TEST(LegacyReview, Version22TagWithTitleAndPicture) {
  const ByteVec png = ByteVec{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const ByteVec pic = ByteVec{0} + text_bytes("PNG") + ByteVec{3, 0} + png;
  auto r = review(v22_tag(v22_frame("TT2", ByteVec{0} + text_bytes("Song")) + v22_frame("PIC", pic)));
  ASSERT_TRUE(r) << r.error();
  const json::Value& report = *r;
  EXPECT_EQ(report["sourceVersion"], 2);
  EXPECT_EQ(report["sourceFlags"], 0);
  EXPECT_EQ(report["requiresConversion"], true);
  EXPECT_EQ(report["sourceFrameIds"], json::Value::array({"TT2", "PIC"}));
  ASSERT_EQ(report["artwork"].size(), 1u);
  EXPECT_EQ(report["artwork"][0]["readOnly"], true);
  EXPECT_EQ(report["writableFields"], json::Value::array());
  EXPECT_EQ(report["multiWritableFields"], json::Value::array());
  EXPECT_EQ(report["customWritable"], false);
  EXPECT_EQ(report["artworkWritable"], false);
  EXPECT_EQ(report["fields"]["title"], "Song");
  // The review keys come after the view's own members, in this order.
  std::vector<std::string> keys;
  for (const auto& [key, value] : report.items()) keys.push_back(key);
  const auto at = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
  EXPECT_LT(at("sourceVersion"), at("normalizationNotes"));
  EXPECT_LT(at("artworkWritable"), at("sourceFrameIds"));
  EXPECT_EQ(keys.back(), "frameNormalization");
}

TEST(LegacyReview, ListsOnePageOfFrames) {
  ByteVec body;
  for (int i = 0; i < 600; ++i) body = body + v22_frame("TXX", ByteVec{0, 'k', 0, 'v'});
  auto r = review(v22_tag(body));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["sourceFrameIds"].size(), 512u);
  EXPECT_EQ((*r)["frameNormalization"].size(), 512u);
}

TEST(LegacyReview, ParseFailuresAreTheResult) {
  auto r = review(text_bytes("TAG"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "Legacy review requires a leading ID3 tag");
}

}  // namespace
}  // namespace kolo::legacy
