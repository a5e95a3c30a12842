#include "media/file_kind.h"

#include "support/media_run.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::json::Value;

// plain.aiff with a NAME and an ANNO chunk appended and the FORM size fixed.
std::vector<uint8_t> aiff_with_text() {
  auto data = fixture("plain.aiff");
  for (const std::string& chunk : {std::string("NAME\0\0\0\5Hello\0", 14), std::string("ANNO\0\0\0\2hi", 10)}) {
    data.insert(data.end(), chunk.begin(), chunk.end());
  }
  const uint32_t form = static_cast<uint32_t>(data.size() - 8);
  for (int i = 0; i < 4; ++i) data[4 + i] = static_cast<uint8_t>(form >> (24 - 8 * i));
  return data;
}

TEST(MediaKinds, ProbeNamesEveryGenericKind) {
  struct Case {
    const char* file;
    const char* format;
  };
  const Case cases[] = {{"tagged.aac", "Aac"},   {"plain.aiff", "Aiff"}, {"tagged.flac", "Flac"},
                        {"tagged.mp3", "Mpeg"},  {"tagged.m4a", "Mp4"},  {"tagged.opus", "Opus"},
                        {"tagged.ogg", "Vorbis"}, {"plain.wav", "Wav"}};
  for (const auto& c : cases) {
    MemoryHost host(fixture(c.file));
    auto kind = kolo::media::probe_kind(host.stream(false));
    ASSERT_TRUE(kind) << c.file;
    EXPECT_EQ(kolo::media::kind_name(*kind), c.format) << c.file;
  }
  // Stray bytes before the first frame are allowed up to 1024.
  for (size_t junk : {size_t{1024}, size_t{1100}}) {
    auto data = fixture("tagged.mp3");
    data.erase(data.begin(), data.begin() + static_cast<long>(kolo::media::leading_id3v2_length(data)));
    data.insert(data.begin(), junk, 0);
    MemoryHost host(data);
    EXPECT_EQ(kolo::media::probe_kind(host.stream(false)).ok(), junk == 1024) << junk;
  }
}

TEST(MediaKinds, AacTagIsReadAndRewritten) {
  MemoryHost host(fixture("tagged.aac"));
  auto reply = inspect(host);
  ASSERT_TRUE(reply.ok()) << reply.text.substr(0, 200);
  EXPECT_EQ(reply.json["format"], "Aac");
  EXPECT_EQ(reply.json["fields"]["title"], "Song");
  auto edited = edit(host, Value{{"title", "Longer title than before"}});
  ASSERT_TRUE(edited.ok()) << edited.text.substr(0, 200);
  EXPECT_EQ(inspect(host).json["fields"]["title"], "Longer title than before");
  EXPECT_TRUE(decodes_cleanly(host.data, ".aac"));
}

TEST(MediaKinds, AiffTextChunksAreReportedWithoutAnId3Tag) {
  MemoryHost host(aiff_with_text());
  auto reply = inspect(host);
  ASSERT_TRUE(reply.ok()) << reply.text.substr(0, 200);
  EXPECT_EQ(reply.json["tagType"], "Id3v2");
  EXPECT_EQ(reply.json["fields"]["title"], "Hello");
  EXPECT_EQ(reply.json["fields"]["comment"], "hi");
}

TEST(MediaKinds, GcfEditDocumentGetsAJsonReply) {
  MemoryHost host(fixture("tagged.flac"));
  const std::string gcf = "GCF profile=generic\n";
  auto reply = run_request(host, &gcf);
  EXPECT_EQ(reply.calls, 1);
  EXPECT_TRUE(reply.json.is_object());
  EXPECT_EQ(reply.text.front(), '{');
}

}  // namespace
