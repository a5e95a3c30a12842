#include "dff/dff_chunks.h"

#include "dff/dff_fixtures.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::dff::read_chunks;

kolo::media::Result<kolo::dff::DffLayout> read(const ByteVec& bytes) {
  MemoryHost host(bytes);
  return read_chunks(host.stream(false));
}

TEST(DffChunks, RefusesBrokenFiles) {
  const struct {
    const char* name;
    ByteVec file;
    const char* message;
  } cases[] = {
      {"15 bytes", ByteVec(15, 0), "DFF file size exceeds bounds"},
      {"form only", dff_file({}), "DFF requires one FVER chunk"},
      {"not a form", text_bytes("FRM9") + ByteVec(8, 0) + text_bytes("DSD "), "Invalid DFF Form"},
      {"stray bytes", plain_dff(ByteVec(11, 0)), "DFF chunk extent exceeds bounds"},
      {"unprintable id", plain_dff(ByteVec{1, 'A', 'B', 'C'} + ByteVec(8, 0)), "Invalid DFF chunk header/extent"},
      {"long version", dff_file(dff_chunk("FVER", ByteVec(5, 1)) + prop() + dsd_sound()), "Invalid DFF format version"},
      {"property type", dff_file(fver() + dff_chunk("PROP", text_bytes("SNX ")) + dsd_sound()), "Invalid DFF Sound Property"},
      {"no rate", dff_file(fver() + dff_chunk("PROP", text_bytes("SND ") + chnl() + cmpr()) + dsd_sound()), "DFF requires one FS   chunk"},
      {"65 channels", dff_file(fver() + prop({}, cmpr(), chnl(65)) + dsd_sound(130)), "Invalid DFF audio description"},
      {"rate", dff_file(fver() + prop({}, cmpr(), chnl(), 50000001) + dsd_sound()), "Invalid DFF audio description"},
      {"padded name", dff_file(fver() + prop({}, dff_chunk("CMPR", text_bytes("DSD ") + ByteVec{2} + text_bytes("ab") + ByteVec{0})) + dsd_sound()), "Invalid DFF audio description"},
      {"no sound", dff_file(fver() + prop()), "DFF sound/compression identity mismatch"},
      {"dst sound for dsd", dff_file(fver() + prop() + dst_sound(3, 3)), "DFF sound/compression identity mismatch"},
      {"interleave", dff_file(fver() + prop() + dsd_sound(4097)), "DFF interleaved DSD length mismatch"},
      {"fourth frame", dst_file(dst_sound(4, 4)), "DFF DST frame count/size exceeds bounds"},
      {"two frames", dst_file(dst_sound(2, 2)), "DFF DST frame count mismatch"},
      {"no frame info", dst_file(dff_chunk("DST ", dff_chunk("DSTF", ByteVec{1}))), "DFF DST must start with one Frame Information chunk"},
      {"id3 header", plain_dff(dff_chunk("ID3 ", text_bytes("XYZ"))), "DFF ID3 chunk lacks an ID3 header"},
      {"truncated id3", plain_dff(dff_chunk("ID3 ", text_bytes("ID3") + ByteVec{4, 0, 0, 0, 0, 0, 9})), "Truncated DFF ID3"},
  };
  for (const auto& c : cases) {
    auto layout = read(c.file);
    ASSERT_FALSE(layout) << c.name;
    EXPECT_EQ(layout.error(), c.message) << c.name;
  }
  EXPECT_TRUE(read(dff_file(fver() + prop({}, cmpr(), chnl(64)) + dsd_sound(128))));
  EXPECT_TRUE(read(dff_file(fver() + prop({}, cmpr(), chnl(), 50000000) + dsd_sound())));
}

TEST(DffChunks, UnmodelledDetailsBecomeWarnings) {
  const ByteVec tag = id3v24(frame("TIT2", text_payload("Song")));
  const struct {
    const char* name;
    ByteVec file;
    std::vector<std::string> warnings;
  } cases[] = {
      {"clean dst", dst_file(dst_sound(3, 3)), {}},
      {"zero after tag", plain_dff(dff_chunk("ID3 ", tag + ByteVec(3, 0))), {}},
      {"form size", dff_file(fver() + prop() + dsd_sound(), 2), {"DFF Form/physical size mismatch retained read only"}},
      {"pads", plain_dff(dff_chunk("ABCD", ByteVec{1}, 1) + dff_chunk("ABCE", ByteVec{1}, 1)), {"Nonzero DFF alignment padding retained read only"}},
      {"version place", dff_file(prop() + fver() + dsd_sound()), {"Nonstandard DFF version placement retained read only"}},
      {"version", dff_file(fver(6) + prop() + dsd_sound()), {"Unknown DFF version retained read only"}},
      {"property place", dff_file(fver() + dsd_sound() + prop()), {"Nonstandard DFF property placement retained read only"}},
      {"missing crc", dst_file(dst_sound(3, 2)), {"Incomplete DFF DST CRC sequence retained read only"}},
      {"index mismatch", dst_file(dst_sound(3, 3), dff_chunk("DSTI", ByteVec(36, 0))), {"DFF DST index/frame offsets mismatch retained read only"}},
      {"crc first", dst_file(dff_chunk("DST ", dff_chunk("FRTE", be_bytes(1, 4) + be_bytes(75, 2)) + dff_chunk("DSTC", ByteVec(4, 0)) + dff_chunk("DSTF", ByteVec{1}))),
       {"Unmodeled DFF DST CRC ordering/size retained read only", "Incomplete DFF DST CRC sequence retained read only"}},
      {"index in dsd", plain_dff(dff_chunk("DSTI", ByteVec(12, 0))), {"Unmodeled DFF DST index retained read only"}},
      {"odd text", plain_dff(diin(dff_chunk("DITI", be_bytes(3, 4) + text_bytes("A\tB")))), {"Nonstandard DFF native ASCII text retained read only"}},
      {"two artists", plain_dff(diin(native_text("DIAR", "One") + native_text("DIAR", "Two"))), {"Duplicate native artist retained read only"}},
      {"two tags", dff_file(fver() + prop(dff_chunk("id3 ", tag)) + dsd_sound() + dff_chunk("ID3 ", tag)), {"Multiple DFF ID3 tags require explicit source resolution; retained read only"}},
      {"trailing byte", plain_dff(dff_chunk("ID3 ", tag + ByteVec{0, 7})), {"Unmodeled DFF ID3 trailing bytes retained read only"}},
  };
  for (const auto& c : cases) {
    auto layout = read(c.file);
    ASSERT_TRUE(layout) << c.name << ": " << layout.error();
    EXPECT_EQ(layout->warnings, c.warnings) << c.name;
    EXPECT_EQ(layout->read_only, !c.warnings.empty()) << c.name;
  }
}

TEST(DffChunks, LayoutOfNativeTextTagsAndFrames) {
  const ByteVec tag = id3v24(frame("TIT2", text_payload("Song")));
  auto layout = read(dff_file(fver() + prop(dff_chunk("id3 ", tag)) + dsd_sound() +
                              diin(native_text("DIAR", "Band") + native_text("DITI", "")) + dff_chunk("ID3 ", tag)));
  ASSERT_TRUE(layout) << layout.error();
  EXPECT_EQ(layout->native_text.dump(), R"({"title":"","artist":"Band"})");
  EXPECT_FALSE(layout->id3_in_property);
  EXPECT_EQ(layout->id3_bytes, tag);

  const ByteVec file = dst_file(dst_sound(3, 3));
  auto dst = read(file);
  ASSERT_TRUE(dst) << dst.error();
  ASSERT_EQ(dst->dst_frames.size(), 3u);
  EXPECT_EQ(dst->dst_frames[0].size, 3u);
  EXPECT_EQ(file[dst->dst_frames[0].position], 1);
}

TEST(DffChunks, EncodesChunksWithPadBytes) {
  EXPECT_EQ(kolo::dff::encode_chunk("DITI", text_bytes("abcde")), text_bytes("DITI") + be_bytes(5, 8) + text_bytes("abcde") + ByteVec{0});
  std::vector<std::string> warnings;
  for (int i = 0; i < 200; ++i) kolo::dff::add_warning(warnings, std::to_string(i));
  kolo::dff::add_warning(warnings, "0");
  EXPECT_EQ(warnings.size(), 128u);
}

}  // namespace
