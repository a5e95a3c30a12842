#include "tak/tak_metadata.h"

#include "ape/ape_fixtures.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::tak::read_metadata;

TEST(TakCrc, MatchesTheOpenPgpCheckValue) {
  EXPECT_EQ(kolo::tak::crc24(text_bytes("123456789")), 0x21CF02u);
  EXPECT_EQ(kolo::tak::crc24({}), 0xB704CEu);
}

TEST(TakMetadata, RefusesBrokenBlockChains) {
  const ByteVec info = tak_stream_info();
  ByteVec crc_big_endian = tak_block(4, text_bytes("abc"));
  std::reverse(crc_big_endian.end() - 3, crc_big_endian.end());
  const struct {
    const char* name;
    ByteVec file;
    const char* message;
  } cases[] = {
      {"eleven bytes", text_bytes("tBaK") + ByteVec(7, 0), "Invalid TAK stream"},
      {"magic case", text_bytes("TBAK") + info + tak_end() + ByteVec(8, 0), "Invalid TAK stream"},
      {"no end block", text_bytes("tBaK") + info + ByteVec{5, 0}, "Truncated TAK metadata block"},
      {"end block size", text_bytes("tBaK") + info + ByteVec{0, 1, 0, 0, 0} + ByteVec(8, 0), "Nonempty TAK end block"},
      {"body past end", text_bytes("tBaK") + info + ByteVec{5, 0x40, 0, 0} + ByteVec(8, 0), "TAK metadata bounds exceeded"},
      {"short crc body", tak_file(info + ByteVec{2, 2, 0, 0, 1, 2}, 8), "TAK metadata CRC mismatch"},
      {"big-endian crc", tak_file(info + crc_big_endian, 8), "TAK metadata CRC mismatch"},
      {"info of 12 bytes", tak_file(tak_block(1, ByteVec(9, 1)), 8), "Ambiguous TAK stream information"},
      {"two infos", tak_file(info + info, 8), "Ambiguous TAK stream information"},
      {"no info", tak_file(tak_block(5, ByteVec{1}), 8), "Missing TAK stream metadata/audio"},
      {"no audio", text_bytes("tBaK") + info + tak_end(), "Missing TAK stream metadata/audio"},
      {"last frame size", tak_file(info + tak_last_frame(0, 0), 8), "Empty TAK last frame"},
      {"two last frames", tak_file(info + tak_last_frame(0, 8) + tak_last_frame(0, 8), 8), "Invalid TAK last-frame location"},
      {"last frame beyond", tak_file(info + tak_last_frame(4, 8), 8), "TAK last frame exceeds stream"},
      {"gap before tag", tak_file(info + tak_last_frame(0, 4), 8, ape_tag({{"Title", "x"}})), "TAK audio/tag boundary mismatch"},
      {"one-byte key", tak_file(info, 8, ape_tag({{"T", "x"}})), "Invalid APEv2 key length"},
      {"forbidden key", tak_file(info, 8, ape_tag({{"tag", "x"}})), "key 'tag' is illegal"},
      {"case twins", tak_file(info, 8, ape_tag({{"Title", "a"}, {"TITLE", "b"}})), "Ambiguous/truncated APEv2 item"},
      {"kind three", tak_file(info, 8, ape_tag({{"Title", "a", 6}})), "Unsupported APEv2 item flags"},
      {"bad utf-8", tak_file(info, 8, ape_tag({{"Title", "\xFF"}})), "Invalid APEv2 UTF-8"},
      {"bad locator", tak_file(info, 8, ape_tag({{"Link", "\xFF", 4}})), "Invalid APEv2 locator"},
      {"version 1000", tak_file(info, 8, ape_frame(32, 0, 0, 1000)), "Unsupported APEv2 footer"},
      {"header mismatch", tak_file(info, 8, ape_frame(32, 0, 0x80000000) + ape_frame(32, 0, 0x80000000)), "APEv2 header/footer mismatch"},
  };
  const ByteVec short_file = tak_file(info, 8);
  ByteVec missing_header = short_file + ape_frame(static_cast<uint32_t>(short_file.size() + 32 - 10), 0, 0x80000000);
  MemoryHost header_host(missing_header);
  EXPECT_EQ(read_metadata(header_host.stream(false)).error(), "Missing APEv2 header");
  for (const auto& c : cases) {
    MemoryHost host(c.file);
    auto layout = read_metadata(host.stream(false));
    ASSERT_FALSE(layout) << c.name;
    EXPECT_EQ(layout.error(), c.message) << c.name;
  }
}

TEST(TakMetadata, SkipsUncheckedBlockTypes) {
  const ByteVec blocks = tak_stream_info() + tak_block(5, ByteVec{1, 2}) + tak_block(9, ByteVec{}) +
                         tak_block(4, text_bytes("abc"));
  MemoryHost host(tak_file(blocks, 16));
  auto layout = read_metadata(host.stream(false));
  ASSERT_TRUE(layout) << layout.error();
  EXPECT_EQ(layout->native_audio_end, 4 + blocks.size() + 4);
  EXPECT_FALSE(layout->last_frame_known);
  EXPECT_EQ(layout->ape_offset, 4 + blocks.size() + 4 + 16);
  EXPECT_EQ(layout->ape_size, 0u);
}

TEST(TakMetadata, LocatesTagsWithHeaderAndId3v1) {
  const ByteVec info = tak_stream_info() + tak_last_frame(2, 6);
  const size_t audio_start = 4 + info.size() + 4;
  const ByteVec tag = ape_tag({{"Title", "Song"}, {"Cover Art (Front)", "xx", 2}}, true, 1);
  ByteVec id3v1 = text_bytes("TAG") + ByteVec(125, 0);
  MemoryHost host(tak_file(info, 8, tag + id3v1));
  auto layout = read_metadata(host.stream(false));
  ASSERT_TRUE(layout) << layout.error();
  EXPECT_EQ(layout->ape_offset, audio_start + 8);
  EXPECT_EQ(layout->ape_size, tag.size());
  EXPECT_TRUE(layout->tag_read_only);
  EXPECT_TRUE(layout->secondary_id3v1);
  ASSERT_EQ(layout->items.size(), 2u);
  EXPECT_EQ(layout->items[1].kind, kolo::ape::ValueKind::Binary);

  auto report = kolo::tak::report(kolo::media::Json{{"format", "Custom(\"Tak\")"}, {"ok", true}}, *layout);
  EXPECT_EQ(report.dump(), "{\"format\":\"Tak\",\"ok\":true,\"apeOffset\":" + std::to_string(audio_start + 8) +
                               ",\"apeSize\":" + std::to_string(tag.size()) + ",\"nativeAudioEnd\":" +
                               std::to_string(audio_start + 8) + ",\"secondaryId3v1Present\":true}");
}

TEST(TakMetadata, TagLettersInsideTheAudioAreNotId3v1) {
  ByteVec audio(200, 0x55);
  audio[200 - 128] = 'T';
  audio[200 - 127] = 'A';
  audio[200 - 126] = 'G';
  const ByteVec info = tak_stream_info() + tak_last_frame(0, 200);
  MemoryHost host(text_bytes("tBaK") + info + tak_end() + audio);
  auto layout = read_metadata(host.stream(false));
  ASSERT_TRUE(layout) << layout.error();
  EXPECT_FALSE(layout->secondary_id3v1);
  EXPECT_EQ(layout->ape_offset, host.data.size());

  // Audio ending exactly where an ID3v1 tag begins.
  const ByteVec info2 = tak_stream_info() + tak_last_frame(0, 8);
  MemoryHost with_id3(tak_file(info2, 8, text_bytes("TAG") + ByteVec(125, 0)));
  auto layout2 = read_metadata(with_id3.stream(false));
  ASSERT_TRUE(layout2) << layout2.error();
  EXPECT_TRUE(layout2->secondary_id3v1);
}

TEST(TakMetadata, AcceptsAStreamOfExactlyFourGibibytes) {
  MemoryHost host(tak_file(tak_stream_info(), 8));
  host.reported_size = uint64_t{1} << 32;
  auto layout = read_metadata(host.stream(false));
  // The stream is far shorter than it claims, so the ID3v1 probe fails to read.
  ASSERT_FALSE(layout);
  EXPECT_EQ(layout.error(), "failed to fill whole buffer");
  host.reported_size = (uint64_t{1} << 32) + 1;
  EXPECT_EQ(read_metadata(host.stream(false)).error(), "Invalid TAK stream");
}

}  // namespace
