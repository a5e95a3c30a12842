#include "dsf/dsf_file.h"

#include "support/byte_fields.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::media::Json;

// A DSF file; `metadata` follows the audio (after `gap`) and the pointer
// refers to it when it is not empty.
ByteVec dsf(uint32_t channels = 1, uint32_t channel_type = 1, uint64_t samples = 1, uint32_t version = 1,
            const ByteVec& metadata = {}, int size_delta = 0, const ByteVec& gap = {}) {
  const uint64_t data_size = 12 + uint64_t{channels} * ((samples + 32767) / 32768) * 4096;
  const uint64_t total = 80 + data_size + gap.size() + metadata.size();
  const uint64_t pointer = metadata.empty() ? 0 : 80 + data_size + gap.size();
  return text_bytes("DSD ") + le_bytes(28, 8) + le_bytes(total + static_cast<uint64_t>(size_delta), 8) + le_bytes(pointer, 8) +
         text_bytes("fmt ") + le_bytes(52, 8) + le_bytes(version, 4) + le_bytes(0, 4) + le_bytes(channel_type, 4) +
         le_bytes(channels, 4) + le_bytes(2822400, 4) + le_bytes(1, 4) + le_bytes(samples, 8) + le_bytes(4096, 4) + le_bytes(0, 4) +
         text_bytes("data") + le_bytes(data_size, 8) + ByteVec(data_size - 12, 0x69) + gap + metadata;
}

ByteVec with_metadata(const ByteVec& metadata, int size_delta = 0, const ByteVec& gap = {}) {
  return dsf(1, 1, 1, 1, metadata, size_delta, gap);
}

ByteVec id3_tag(const ByteVec& frames, unsigned version = 4, uint8_t flags = 0) {
  return text_bytes("ID3") + ByteVec{static_cast<uint8_t>(version), 0, flags} +
         size_bytes(static_cast<uint32_t>(frames.size()), 4) + frames;
}

kolo::media::Result<kolo::dsf::DsfChunks> read(const ByteVec& bytes) {
  MemoryHost host(bytes);
  return kolo::dsf::read_chunks(host.stream(false));
}

TEST(DsfChunks, OneSampleFileHasNoTag) {
  const ByteVec file = dsf();
  EXPECT_EQ(file.size(), 92u + 4096u);
  auto chunks = read(file);
  ASSERT_TRUE(chunks) << chunks.error();
  EXPECT_TRUE(chunks->metadata.empty());
  EXPECT_EQ(chunks->metadata_offset, file.size());
  EXPECT_FALSE(chunks->read_only);
  EXPECT_EQ(read(dsf(2, 2, 32769))->physical_size, 92u + 4u * 4096u);
}

TEST(DsfChunks, RefusesBrokenLayouts) {
  ByteVec headers = dsf();
  headers[28] = 'F';
  ByteVec bad_data = dsf();
  std::fill(bad_data.begin() + 84, bad_data.begin() + 92, 0);
  bad_data[84] = 11;
  ByteVec padding = dsf(1, 1, 32769);
  padding[64] = 1;
  padding[65] = 0;
  const ByteVec tag = id3_tag(ByteVec(20, 0));
  const ByteVec truncated(tag.begin(), tag.end() - 5);
  ByteVec bad_pointer = dsf();
  bad_pointer[20] = 1;
  const struct {
    const char* name;
    ByteVec file;
    const char* message;
  } cases[] = {
      {"short", ByteVec(91, 0), "DSF size exceeds bounds"},
      {"chunk id", headers, "Invalid DSF chunk headers"},
      {"seven channels", dsf(7, 7), "Unsupported DSF audio description"},
      {"no samples", dsf(1, 1, 0), "Unsupported DSF audio description"},
      {"data size", bad_data, "Invalid DSF Data extent"},
      {"padding", padding, "DSF sample count and padded Data size disagree"},
      {"pointer", bad_pointer, "Invalid DSF metadata pointer"},
      {"not id3", with_metadata(text_bytes("XYZ4567890")), "DSF metadata pointer does not reference ID3"},
      {"truncated id3", with_metadata(truncated), "Truncated DSF ID3"},
      {"id3 version", with_metadata(id3_tag({}, 5)), "Unsupported ID3 version/revision"},
  };
  for (const auto& c : cases) {
    auto chunks = read(c.file);
    ASSERT_FALSE(chunks) << c.name;
    EXPECT_EQ(chunks.error(), c.message) << c.name;
  }
  MemoryHost big(dsf());
  big.reported_size = (uint64_t{1} << 32) + 1;
  EXPECT_EQ(kolo::dsf::read_chunks(big.stream(false)).error(), "DSF size exceeds bounds");
}

TEST(DsfChunks, UnmodelledDetailsMakeTheFileReadOnly) {
  const ByteVec tag = id3_tag(frame("TIT2", text_payload("Song")));
  const struct {
    const char* name;
    ByteVec file;
    std::vector<std::string> warnings;
  } cases[] = {
      {"zero padding", with_metadata(tag + ByteVec(8, 0)), {}},
      {"type 5 with 4 channels", dsf(4, 5), {}},
      {"declared size", with_metadata({}, 1), {"Declared DSF size disagrees with physical file; metadata is read only"}},
      {"version", dsf(1, 1, 1, 2), {"Unknown DSF version/reserved data retained read only"}},
      {"channel type 0", dsf(1, 0), {"Unknown/mismatched DSF channel type retained read only"}},
      {"gap", with_metadata(tag, 0, ByteVec{0}), {"Unmodeled DSF bytes outside Data/ID3 retained read only"}},
      {"trailing byte", with_metadata(tag + ByteVec{0, 1}), {"Additional/unmodeled DSF trailing metadata retained read only"}},
  };
  for (const auto& c : cases) {
    auto chunks = read(c.file);
    ASSERT_TRUE(chunks) << c.name << ": " << chunks.error();
    EXPECT_EQ(chunks->warnings, c.warnings) << c.name;
    EXPECT_EQ(chunks->read_only, !c.warnings.empty()) << c.name;
  }
}

TEST(DsfReport, AddsContainerKeysToTheRichView) {
  MemoryHost host(with_metadata(id3_tag(frame("TIT2", text_payload("Song")))));
  auto report = kolo::dsf::edit(host.stream(false), nullptr);
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["format"], "Dsf");
  EXPECT_EQ((*report)["tagType"], "Id3v2");
  EXPECT_EQ((*report)["fields"]["title"], "Song");
  EXPECT_EQ((*report)["sourceReadOnly"], false);
  EXPECT_FALSE(report->contains("audioOffset"));

  MemoryHost locked(with_metadata({}, 1));
  auto locked_report = kolo::dsf::edit(locked.stream(false), nullptr);
  ASSERT_TRUE(locked_report);
  EXPECT_EQ((*locked_report)["sourceReadOnly"], true);
  EXPECT_EQ((*locked_report)["writableFields"], Json::array());
  EXPECT_EQ((*locked_report)["customWritable"], false);
  EXPECT_EQ((*locked_report)["warnings"].back(), "Declared DSF size disagrees with physical file; metadata is read only");
}

TEST(DsfReport, OlderTagsComeThroughTheLegacyReview) {
  const ByteVec v22 = text_bytes("ID3") + ByteVec{2, 0, 0} + size_bytes(10, 4) + text_bytes("TT2") + ByteVec{0, 0, 4, 0} +
                      text_bytes("Old");
  MemoryHost host(with_metadata(v22));
  auto report = kolo::dsf::edit(host.stream(false), nullptr);
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["fields"]["title"], "Old");
  EXPECT_EQ((*report)["sourceReadOnly"], true);
  EXPECT_EQ((*report)["requiresConversion"], false);
  EXPECT_EQ((*report)["warnings"].back(), "Older/special DSF ID3 is read only; container conversion review remains pending");
  const Json edits{{"title", "New"}};
  EXPECT_EQ(kolo::dsf::edit(host.stream(true), &edits).error(),
            "DSF metadata is read only; unchanged copies preserve exact bytes");
}

TEST(DsfEdit, ChecksDocumentsBeforeAnyChange) {
  const ByteVec file = with_metadata({}, 1);
  MemoryHost host(file);
  auto report = kolo::dsf::edit(host.stream(false), nullptr);
  ASSERT_TRUE(report);
  const struct {
    Json edits;
    const char* message;
  } cases[] = {
      {Json::array(), "Edits must be an object"},
      {Json{{"__values", 1}}, "Value edits must be objects"},
      {Json{{"__values", {{"year", {"1"}}}}}, "Unknown DSF value field"},
      {Json{{"__lyrics", 1}}, "Lyrics edits must be an array"},
      {Json{{"__chapters", 1}}, "Chapter edits must be an array"},
      {Json{{"title", 5}}, "Unknown/invalid DSF field edit"},
      {Json{{"nonsense", "x"}}, "Unknown/invalid DSF field edit"},
      {Json{{"title", "New"}}, "DSF metadata is read only; unchanged copies preserve exact bytes"},
      {Json{{"__chapterRepair", Json::object()}}, "DSF metadata is read only; unchanged copies preserve exact bytes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kolo::dsf::edit(host.stream(true), &c.edits).error(), c.message) << c.edits.dump();
  }
  for (const Json& same : {Json::object(), Json{{"title", ""}}, Json{{"__artwork", (*report)["artwork"]}}}) {
    EXPECT_TRUE(kolo::dsf::edit(host.stream(true), &same)) << same.dump();
  }
  EXPECT_EQ(host.data, file);
}

TEST(DsfEdit, WritesTheTagAndTheHeaderFields) {
  const ByteVec bare = dsf();
  MemoryHost host(bare);
  const Json edits{{"title", "Song"}};
  auto report = kolo::dsf::edit(host.stream(true), &edits);
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["fields"]["title"], "Song");
  auto chunks = kolo::dsf::read_chunks(host.stream(false));
  ASSERT_TRUE(chunks) << chunks.error();
  EXPECT_EQ(chunks->metadata_offset, bare.size());
  EXPECT_FALSE(chunks->read_only);
  EXPECT_TRUE(std::equal(bare.begin() + 28, bare.end(), host.data.begin() + 28));

  // Zero bytes behind the tag stay behind the new one.
  MemoryHost padded(with_metadata(id3_tag(frame("TIT2", text_payload("Old"))) + ByteVec(6, 0)));
  const Json rename{{"title", "Newer"}};
  ASSERT_TRUE(kolo::dsf::edit(padded.stream(true), &rename));
  EXPECT_TRUE(std::all_of(padded.data.end() - 6, padded.data.end(), [](uint8_t b) { return b == 0; }));
  auto again = kolo::dsf::edit(padded.stream(false), nullptr);
  EXPECT_EQ((*again)["fields"]["title"], "Newer");
  EXPECT_EQ((*again)["sourceReadOnly"], false);
}

}  // namespace
