#include "vorbis/container.h"
#include "vorbis/flac.h"

#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::vorbis;
using kolo::testing::MemoryHost;

Bytes block(uint8_t type, bool last, const Bytes& data) {
  Bytes out;
  out.reserve(4 + data.size());
  out.push_back(static_cast<uint8_t>(type | (last ? 0x80 : 0)));
  for (int shift : {16, 8, 0}) out.push_back(static_cast<uint8_t>(data.size() >> shift));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes flac(const std::vector<Bytes>& blocks, const Bytes& audio = {1, 2, 3, 4}) {
  Bytes out;
  out.reserve(1 << 12);
  for (char c : std::string_view("fLaC")) out.push_back(static_cast<uint8_t>(c));
  for (const auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
  out.insert(out.end(), audio.begin(), audio.end());
  return out;
}

Picture picture(uint32_t type, uint8_t fill) {
  Picture p;
  p.type = type;
  p.mime = "image/png";
  p.data = Bytes(5, fill);
  return p;
}

TEST(CommentBlock, RoundTripKeepsOrderCaseAndDuplicates) {
  CommentSet set{"vendor", {{"title", "a"}, {"TITLE", "b"}, {"Odd", ""}}, {}};
  auto parsed = parse_comment_block(render_comment_block(set));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->vendor, "vendor");
  EXPECT_EQ(parsed->comments, set.comments);

  Bytes truncated = render_comment_block(set);
  truncated.pop_back();
  EXPECT_FALSE(parse_comment_block(truncated));
}

TEST(FlacLayout, PicturesWithoutCommentBlockAndTheIconRule) {
  const Bytes info(34, 0);
  MemoryHost host(flac({block(0, false, info), block(6, false, render_picture_block(picture(1, 1))),
                        block(6, false, render_picture_block(picture(3, 2))),
                        block(6, true, render_picture_block(picture(1, 3)))}));
  auto set = read_comment_set(host.stream(false), kolo::media::FileKind::Flac);
  ASSERT_TRUE(set);
  EXPECT_TRUE(set->comments.empty());
  EXPECT_EQ(set->vendor, "");
  ASSERT_EQ(set->pictures.size(), 2u);
  EXPECT_EQ(set->pictures[0].type, 3u);
  EXPECT_EQ(set->pictures[1].data, Bytes(5, 3));  // the later icon replaced the earlier
}

TEST(FlacLayout, RewriteUsesPaddingAndKeepsAudioInPlace) {
  const Bytes info(34, 7);
  const Bytes app = {'a', 'p', 'p', 'l', 9};
  MemoryHost host(flac({block(0, false, info), block(2, false, app), block(4, false, render_comment_block({"v", {}, {}})),
                        block(1, true, Bytes(200, 0))}));
  const size_t audio_at = host.data.size() - 4;
  CommentSet set{"v", {{"TITLE", "new"}}, {picture(3, 9)}};
  ASSERT_TRUE(write_comment_set(host.stream(), kolo::media::FileKind::Flac, set));
  EXPECT_EQ(host.data.size() - 4, audio_at);
  auto layout = read_flac_layout(host.stream(false));
  ASSERT_TRUE(layout);
  std::vector<uint8_t> types;
  for (const auto& b : layout->blocks) types.push_back(b.type);
  EXPECT_EQ(types, (std::vector<uint8_t>{0, 2, 4, 6, 1}));
  EXPECT_EQ(layout->blocks[1].data, app);
  auto back = flac_comment_set(*layout);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->comments, set.comments);

  // Metadata larger than the old room grows the file and leaves fresh padding.
  set.comments.push_back({"COMMENT", std::string(500, 'x')});
  ASSERT_TRUE(write_comment_set(host.stream(), kolo::media::FileKind::Flac, set));
  EXPECT_EQ(Bytes(host.data.end() - 4, host.data.end()), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(read_flac_layout(host.stream(false))->blocks.back().data.size(), 1024u);
}

TEST(FlacLayout, RefusesOtherKindsAndBrokenStreams) {
  MemoryHost host(Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(read_comment_set(host.stream(false), kolo::media::FileKind::Mpeg).error(),
            "Not a Vorbis-tagged container");
  EXPECT_EQ(read_comment_set(host.stream(false), kolo::media::FileKind::Flac).error(), "Not a FLAC stream");
  MemoryHost cut(flac({block(0, true, Bytes(34, 0))}));
  cut.data.resize(20);
  EXPECT_EQ(read_comment_set(cut.stream(false), kolo::media::FileKind::Flac).error(),
            "failed to fill whole buffer");
}

}  // namespace
