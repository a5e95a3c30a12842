#include "asf/asf_object.h"

#include "asf/asf_fixtures.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using namespace kolo::asf;

Result<AsfFile> read(const ByteVec& bytes) {
  MemoryHost host(bytes);
  return read_file(host.stream(false));
}

ByteVec with_header_size(ByteVec file, uint64_t size) {
  for (size_t i = 0; i < 8; ++i) file[16 + i] = static_cast<uint8_t>(size >> (8 * i));
  return file;
}

TEST(AsfGuid, StoresTheFirstThreeGroupsLittleEndian) {
  const ByteVec expected{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                         0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
  EXPECT_EQ(guid_bytes(kHeaderGuid), expected);
}

TEST(AsfReader, RefusesBrokenFiles) {
  const ByteVec good = asf_file({});
  ByteVec bad_reserved = good;
  bad_reserved[29] = 0x01;
  ByteVec bad_guid = good;
  bad_guid[0] ^= 1;
  const ByteVec cd = content_description({"T", "", "", "", ""});
  ByteVec tail_cd = asf_object(kContentDescriptionGuid, le_bytes(4, 2) + ByteVec(8, 0) + utf16("A") + ByteVec{0, 0});
  ByteVec long_cd = asf_object(kContentDescriptionGuid, le_bytes(8, 2) + ByteVec(8, 0) + utf16("A"));
  const struct {
    const char* name;
    ByteVec file;
    const char* message;
  } cases[] = {
      {"short stream", ByteVec(29, 0), "failed to fill whole buffer"},
      {"header 29", with_header_size(good, 29), "ASF header exceeds bounds or missing Data object"},
      {"header too big", with_header_size(good, 16777217), "ASF header exceeds bounds or missing Data object"},
      {"no room for data", with_header_size(good, good.size() - 49), "ASF header exceeds bounds or missing Data object"},
      {"reserved bytes", bad_reserved, "Unsupported ASF header reserved bytes"},
      {"header guid", bad_guid, "Invalid ASF header extent"},
      {"count", asf_file({}, opts([](AsfOptions& o) { o.count_delta = 1; })), "ASF header object count mismatch"},
      {"two descriptions", asf_file({cd, cd}), "Ambiguous duplicate ASF header object"},
      {"two properties", asf_file({file_properties(0, 2, 0)}), "Ambiguous duplicate ASF header object"},
      {"properties length", asf_file({}, opts([](AsfOptions& o) { o.properties_extra = 24; })), "Unsupported ASF file properties length"},
      {"description tail", asf_file({tail_cd}), "Unmodeled ASF content description tail"},
      {"description overrun", asf_file({long_cd}), "Truncated ASF value"},
      {"list trailing", asf_file({asf_object(kExtendedContentGuid, ByteVec{0, 0, 0})}), "Unmodeled ASF attribute trailing bytes"},
      {"empty name", asf_file({extended_content({{"", {}}})}), "Empty ASF attribute name"},
      {"embedded nul", asf_file({asf_object(kExtendedContentGuid, le_bytes(1, 2) + le_bytes(6, 2) + ByteVec{'A', 0, 0, 0, 'B', 0} + le_bytes(0, 2) + le_bytes(0, 2))}), "Embedded ASF text terminator"},
      {"odd name", asf_file({asf_object(kExtendedContentGuid, le_bytes(1, 2) + le_bytes(5, 2) + ByteVec{'A', 0, 'B', 0, 0} + le_bytes(0, 2) + le_bytes(0, 2))}), "Odd ASF UTF-16 length"},
      {"lone surrogate", asf_file({asf_object(kExtendedContentGuid, le_bytes(1, 2) + le_bytes(2, 2) + ByteVec{0x00, 0xD8} + le_bytes(0, 2) + le_bytes(0, 2))}), "Invalid ASF UTF-16"},
      {"extension size", asf_file({asf_object(kHeaderExtensionGuid, guid_bytes(kExtensionReservedGuid) + le_bytes(6, 2) + le_bytes(1, 4) + ByteVec{0, 0})}), "ASF extension extent mismatch"},
      {"deep nesting", asf_file({header_extension(header_extension(header_extension(library({}))))}), "ASF object bounds exceeded"},
      {"object size", asf_file({guid_bytes(kMarkerGuid) + le_bytes(23, 8)}), "Invalid ASF object size"},
      {"trailing garbage", asf_file({}, opts([](AsfOptions& o) { o.trailer = ByteVec(23, 0); })), "ASF trailing object bounds exceeded"},
      {"second data", asf_file({}, opts([](AsfOptions& o) { o.trailer = data_object(); })), "Multiple ASF Data objects are unsupported"},
  };
  for (const auto& c : cases) {
    auto file = read(c.file);
    ASSERT_FALSE(file) << c.name;
    EXPECT_EQ(file.error(), c.message) << c.name;
  }
}

TEST(AsfReader, DataMustFollowTheHeaderAndMatchItsProperties) {
  ByteVec index_first = asf_file({});
  const size_t data_at = index_first.size() - 50;
  index_first.insert(index_first.begin() + static_cast<std::ptrdiff_t>(data_at), 24, 0);
  index_first[data_at + 16] = 24;
  EXPECT_EQ(read(index_first).error(), "ASF Data must follow Header");
  ByteVec other_id = asf_file({});
  other_id[data_at + 24] ^= 1;
  EXPECT_EQ(read(other_id).error(), "ASF Data/File properties identity mismatch");
}

TEST(AsfReader, ReadOnlyConditionsBecomeWarnings) {
  const ByteVec marker = asf_object(kMarkerGuid, ByteVec(4, 0));
  const ByteVec signature = asf_object(kProtectionGuids[1], ByteVec(4, 0));
  const struct {
    const char* name;
    ByteVec file;
    std::vector<std::string> warnings;
  } cases[] = {
      {"clean", asf_file({header_extension(library({}) + library({}))}), {}},
      {"flags 3", asf_file({}, opts([](AsfOptions& o) { o.flags = 3; })), {"Broadcast/non-seekable or unmodeled ASF flags are read only"}},
      {"flags 0", asf_file({}, opts([](AsfOptions& o) { o.flags = 0; })), {"Broadcast/non-seekable or unmodeled ASF flags are read only"}},
      {"size", asf_file({}, opts([](AsfOptions& o) { o.size_delta = 1; })), {"ASF declared file size differs from its physical size; read only"}},
      {"markers", asf_file({header_extension(marker + marker)}), {"ASF markers need offset-aware review; retained read only", "ASF markers need offset-aware review; retained read only"}},
      {"signature", asf_file({signature}), {"Protected/signed ASF is read only"}},
      {"extension version", asf_file({header_extension({}, 7)}), {"Unmodeled ASF extension version; read only"}},
      {"data reserved", asf_file({}, opts([](AsfOptions& o) { o.data_reserved = 0; })), {"Unmodeled ASF Data reserved bytes; read only"}},
      {"empty nested extension", asf_file({header_extension(header_extension(header_extension({})))}), {}},
  };
  for (const auto& c : cases) {
    auto file = read(c.file);
    ASSERT_TRUE(file) << c.name << ": " << file.error();
    EXPECT_EQ(file->header.warnings, c.warnings) << c.name;
    EXPECT_EQ(file->header.read_only, !c.warnings.empty()) << c.name;
  }
}

TEST(AsfWriter, UnchangedModelsReproduceTheirBytes) {
  const std::vector<ByteVec> files{
      read_file(std::string(KOLO_TEST_DATA_DIR) + "/asf/data/tiny.wma"),
      asf_file({content_description({"T", "A", "", "D", "R"}), extended_content({{"WM/Year", le_bytes(2001, 4), 3}}),
                header_extension(library({metadata_record({"Author", utf16("B")}, 1, 2)}) +
                                 asf_object(kMetadataGuid, le_bytes(0, 2)) + asf_object(kMarkerGuid, ByteVec{1}))}),
      asf_file({asf_object(kMarkerGuid, {}), header_extension({}, 9)}),
  };
  for (const auto& bytes : files) {
    auto file = read(bytes);
    ASSERT_TRUE(file) << file.error();
    auto written = write_header(file->header);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(*written, file->header_bytes);
  }
}

TEST(AsfModel, RemovingAndAddingAttributes) {
  auto file = read(asf_file({content_description({"T", "", "", "", ""}),
                             extended_content({{"TITLE", utf16("x")}, {"Other", utf16("y")}}),
                             header_extension(library({metadata_record({"title", utf16("z")})}))}));
  ASSERT_TRUE(file);
  auto& objects = file->header.objects;
  EXPECT_EQ(find_attributes(objects, "Title").size(), 3u);
  remove_attributes(objects, "TITLE");
  EXPECT_TRUE(find_attributes(objects, "title").empty());
  EXPECT_EQ(find_attributes(objects, "other").size(), 1u);
  auto bytes = write_header(file->header);
  ASSERT_TRUE(bytes);
  auto reread = parse_header(*bytes, 0);
  ASSERT_TRUE(reread) << reread.error();
  EXPECT_EQ(reread->objects.size(), 4u);

  auto bare = read(asf_file({}));
  ASSERT_TRUE(bare);
  AsfAttribute a;
  a.name = "X";
  a.record = ByteVec{0, 0, 0, 0} + le_bytes(4, 2) + le_bytes(0, 2) + le_bytes(0, 4) + utf16("X");
  a.storage = AsfStorage::MetadataLibrary;
  add_attribute(bare->header.objects, a);
  ASSERT_EQ(bare->header.objects.size(), 2u);
  const auto& ext = std::get<AsfHeaderExtension>(bare->header.objects[1].body);
  EXPECT_EQ(ext.reserved_guid, kExtensionReservedGuid);
  EXPECT_EQ(ext.reserved_word, 6);
  EXPECT_EQ(ext.children[0].guid, kMetadataLibraryGuid);
  auto header = write_header(bare->header);
  ASSERT_TRUE(header);
  EXPECT_EQ((*header)[24], 2);
}

TEST(AsfText, CodecAndCaseRules) {
  EXPECT_EQ(*decode_utf16(utf16("Name")), "Name");
  EXPECT_EQ(*decode_utf16(utf16("Name", false)), "Name");
  EXPECT_EQ(*decode_utf16(ByteVec{0, 0}), "");
  EXPECT_EQ(*decode_utf16(ByteVec{0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80");
  EXPECT_EQ(encode_utf16(""), (ByteVec{0, 0}));
  EXPECT_EQ(encode_utf16("\xF0\x9F\x98\x80"), (ByteVec{0x3D, 0xD8, 0x00, 0xDE, 0, 0}));
  EXPECT_TRUE(names_equal("WM/Picture", "wm/PICTURE"));
  // Full lower-casing: a final capital sigma lowers to the final form.
  EXPECT_TRUE(names_equal("\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82"));
  EXPECT_FALSE(names_equal("\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x83"));
  size_t position = 0;
  EXPECT_EQ(read_terminated_utf16(ByteVec{'A', 0}, position).error(), "Truncated ASF picture string");
  EXPECT_EQ(read_qword(ByteVec(7, 0), 0).error(), "Truncated ASF QWORD");
}

TEST(AsfText, TypedValues) {
  const struct {
    uint16_t type;
    ByteVec value;
    AsfStorage storage;
    const char* text;
  } cases[] = {
      {2, {1, 0, 0, 0}, AsfStorage::ExtendedContent, "1"},
      {2, {0, 0}, AsfStorage::MetadataLibrary, "0"},
      {2, {1, 0}, AsfStorage::ExtendedContent, nullptr},
      {5, {0xFF, 0xFF}, AsfStorage::ExtendedContent, "65535"},
      {3, {1, 0, 0}, AsfStorage::ExtendedContent, nullptr},
      {4, {1, 0, 0, 0, 0, 0, 0, 1}, AsfStorage::Metadata, "72057594037927937"},
      {1, {1}, AsfStorage::ExtendedContent, nullptr},
      {6, {1, 0}, AsfStorage::ExtendedContent, nullptr},
  };
  for (const auto& c : cases) {
    AsfAttribute a;
    a.value_type = c.type;
    a.value = c.value;
    a.storage = c.storage;
    auto text = value_text(a);
    if (c.text) {
      EXPECT_EQ(*text, c.text);
    } else {
      EXPECT_EQ(text.error(), "Non-text/invalid typed ASF value");
    }
  }
}

TEST(AsfWriter, ContentStringsAreBoundedByTheirWordLength) {
  auto file = read(asf_file({content_description({"T", "", "", "", ""})}));
  ASSERT_TRUE(file);
  auto& cd = std::get<AsfContentDescription>(file->header.objects[1].body);
  cd.strings[0] = ByteVec(65535, 1);
  EXPECT_TRUE(write_header(file->header));
  cd.strings[0] = ByteVec(65536, 1);
  EXPECT_EQ(write_header(file->header).error(), "ASF content string exceeds WORD length");
}

}  // namespace
