#include "ape/ape_fixtures.h"
#include "support/media_run.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::json::Value;

TEST(ContainerRequest, TakReportsCarryTheLayout) {
  const ByteVec blocks = tak_stream_info() + tak_last_frame(0, 8);
  MemoryHost host(tak_file(blocks, 8));
  auto reply = edit(host, Value{{"title", "Song"}});
  ASSERT_TRUE(reply.ok()) << reply.text;
  EXPECT_EQ(reply.json["format"], "Tak");
  EXPECT_EQ(reply.json["fields"]["title"], "Song");
  EXPECT_EQ(reply.json["apeOffset"], 4 + blocks.size() + 4 + 8);
  EXPECT_EQ(reply.json["apeSize"], host.data.size() - (4 + blocks.size() + 4 + 8));
  EXPECT_EQ(reply.json["nativeAudioEnd"], 4 + blocks.size() + 4 + 8);
  EXPECT_EQ(reply.json["secondaryId3v1Present"], false);

  MemoryHost broken(text_bytes("tBaK") + ByteVec(20, 0));
  EXPECT_EQ(inspect(broken).error(), "Missing TAK stream metadata/audio");
}

}  // namespace
