#include "media/zip_inspection.h"

#include "../../../../kolo-core/tests/zip_metadata/zip_builder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using kolo::core::inspectZipArchive;
using kolo::zip_test::build;
using kolo::zip_test::Entry;

Entry file(std::string name, std::string data = "data") {
  Entry e;
  e.name = std::move(name);
  e.data = std::move(data);
  return e;
}

std::string inspectError(const std::string& bytes, const kolo::core::CancellationQuery& cancel = {}) {
  std::istringstream stream(bytes);
  try {
    inspectZipArchive(stream, bytes.size(), cancel);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return {};
}

TEST(ZipInspection, PackageNamesItsPairAndDataOffsets) {
  const auto archive = build({file("Song.mp3", "audio-bytes"), file("Song.cdg", "graphics"), file("readme.txt", "x")});
  std::istringstream stream(archive.bytes);
  const auto result = inspectZipArchive(stream, archive.bytes.size(), {});
  EXPECT_EQ(result.audio.name, "Song.mp3");
  EXPECT_EQ(result.graphics.name, "Song.cdg");
  ASSERT_EQ(result.members.size(), 3u);
  EXPECT_EQ(result.members[0].dataOffset, 30u + 8u);
  EXPECT_EQ(result.audio.dataOffset, 38u);
  EXPECT_EQ(result.graphics.uncompressedSize, 8u);
  EXPECT_EQ(result.graphics.dataOffset, 38u + 11u + 30u + 8u);
}

TEST(ZipInspection, RefusalsCarryTheirText) {
  const auto pair = build({file("a.mp3"), file("a.cdg")});
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"21 bytes", std::string(21, '\0'), "ZIP file size exceeds bounds"},
      {"empty end record", build({}).bytes, "Invalid ZIP end-record directory geometry"},
      {"one member", build({file("a.mp3")}).bytes, "Invalid ZIP end-record directory geometry"},
      {"no graphics", build({file("a.mp3"), file("b.txt")}).bytes, "ZIP has no matched MP3/CDG pair"},
      {"front cut off", pair.bytes.substr(5), "Invalid ZIP end-record directory geometry"},
      {"end cut off", pair.bytes.substr(0, pair.bytes.size() - 5), "ZIP end record is missing or truncated"},
  };
  for (const Case& c : cases) {
    std::string error;
    try {
      error = inspectError(c.bytes);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(ZipInspection, CancellationStopsBeforeReading) {
  const auto archive = build({file("a.mp3"), file("a.cdg")});
  int asked = 0;
  EXPECT_EQ(inspectError(archive.bytes, [&] { return ++asked > 0; }), "ZIP inspection cancelled");
  EXPECT_EQ(asked, 1);
}

TEST(ZipInspection, DescriptorNeedsTwelveBytesBeforeTheDirectory) {
  Entry graphics = file("a.cdg");
  Entry audio = file("a.mp3");
  audio.flags = 0x0808;
  audio.descriptor_signature = false;
  EXPECT_EQ(inspectError(build({graphics, audio}).bytes), "");
  // Four descriptor bytes counted as data leave 8 bytes before the directory.
  audio.compressed = audio.uncompressed = static_cast<uint32_t>(audio.data.size() + 4);
  EXPECT_EQ(inspectError(build({graphics, audio}).bytes), "Truncated ZIP data descriptor");
}

TEST(ZipInspection, FailedReadDoesNotPoisonTheStream) {
  const auto archive = build({file("a.mp3"), file("a.cdg")});
  std::istringstream stream(archive.bytes);
  EXPECT_THROW(inspectZipArchive(stream, archive.bytes.size() + 100, {}), std::invalid_argument);
  EXPECT_NO_THROW(inspectZipArchive(stream, archive.bytes.size(), {}));
}

}  // namespace
