#include "chapters/frame_records.h"

#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::chapters {
namespace {

using namespace testing;

TEST(ChapterFrameRecords, RecordsPlaceholdersAndLimit) {
  const std::vector<lib::Id3Frame> frames = {
      make_frame("TIT2", {3, 'x'}),
      make_frame("CHAP", chap_body("c1", 0, 1000)),
      make_frame("CTOC", {'t', 0}),  // refused by the chapter reader
      make_frame("CHAP", chap_body("c2", 1000, 2000)),
  };
  auto records = frame_records(frames, 4, 512);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["sourceIndex"], 1);
  const auto& placeholder = records[1];
  std::vector<std::string> keys;
  for (const auto& [k, v] : placeholder.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"sourceIndex", "kind", "readOnly", "reason"}));
  EXPECT_EQ(placeholder["sourceIndex"], 2);
  EXPECT_EQ(placeholder["kind"], "toc");
  EXPECT_TRUE(placeholder["readOnly"].get<bool>());
  EXPECT_FALSE(placeholder["reason"].get<std::string>().empty());
  EXPECT_EQ(frame_records(frames, 4, 1).size(), 1u);
}

}  // namespace
}  // namespace kolo::chapters
