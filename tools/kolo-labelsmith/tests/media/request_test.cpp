#include "stream/hosts.h"
#include "support/media_run.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::json::Value;

TEST(MediaRequest, NullCallbacksDoNothing) {
  MemoryHost host(fixture("tagged.flac"));
  Reply reply;
  kolo_media_request(nullptr, &host, nullptr, 0, &collect, &reply);
  kolo_media_request(&MemoryHost::callback, &host, nullptr, 0, nullptr, &reply);
  EXPECT_EQ(reply.calls, 0);
  EXPECT_TRUE(host.calls.empty());
}

TEST(MediaRequest, RefusalsComeAsTwoMemberReplies) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    uint64_t reported_size;
    int fail_op;
    const uint8_t* request;
    uint64_t length;
    const char* error;
  };
  static const uint8_t document[] = "{";
  const auto flac = fixture("tagged.flac");
  const Case cases[] = {
      {"length without pointer", flac, UINT64_MAX, -1, nullptr, 5, "Invalid edit span"},
      {"edit span above 32 MiB", flac, UINT64_MAX, -1, document, 33554433, "Invalid edit span"},
      {"size query fails", flac, UINT64_MAX, 3, nullptr, 0, "Caller stream operation failed or was cancelled"},
      {"stream above 4 GiB", flac, (uint64_t{1} << 32) + 1, -1, nullptr, 0, "Audio stream exceeds 4 GiB"},
      {"seek fails", flac, UINT64_MAX, 2, nullptr, 0, "Caller stream operation failed or was cancelled"},
      {"ten bytes", bytes("0123456789"), UINT64_MAX, -1, nullptr, 0,
       "No supported audio format was recognised in the stream"},
      {"CAF", bytes("caff0100desc0000"), UINT64_MAX, -1, nullptr, 0, "CAF file length exceeds bounds"},
      {"DSF", bytes("DSD 0000000000000000"), UINT64_MAX, -1, nullptr, 0, "DSF size exceeds bounds"},
      {"FRM8 without DSD is probed", bytes("FRM8000000000XXX0000"), UINT64_MAX, -1, nullptr, 0,
       "No supported audio format was recognised in the stream"},
      {"broken document on a native kind", bytes("tBaK00000000000000"), UINT64_MAX, -1, document, 1, nullptr},
  };
  for (const auto& c : cases) {
    MemoryHost host(c.file);
    host.reported_size = c.reported_size;
    host.fail_op = c.fail_op;
    Reply reply;
    kolo_media_request(&MemoryHost::callback, &host, c.request, c.length, &collect, &reply);
    EXPECT_EQ(reply.calls, 1) << c.name;
    const Value json = Value::parse(reply.text);
    ASSERT_EQ(json.size(), 2u) << c.name;
    EXPECT_EQ(json.begin().key(), "ok") << c.name;
    if (c.error) {
      EXPECT_EQ(json["error"].get<std::string>(), c.error) << c.name;
    } else {
      EXPECT_NE(json["error"].get<std::string>(), "TAK metadata editing is not supported yet") << c.name;
    }
    EXPECT_EQ(host.count(1) + host.count(4), 0) << c.name;
  }
  MemoryHost host(bytes("{"));
  EXPECT_EQ(run_request(host, nullptr).calls, 1);
}

TEST(MediaRequest, InspectionNeverWrites) {
  for (const char* name : {"tagged.flac", "tagged.ogg", "tagged.opus", "tagged.mp3", "tagged.m4a", "plain.wav"}) {
    MemoryHost host(fixture(name));
    auto reply = inspect(host);
    ASSERT_TRUE(reply.ok()) << name << reply.text;
    EXPECT_EQ(host.count(1) + host.count(4), 0) << name;
  }
}

TEST(MediaRequest, EditsEveryKindEndToEnd) {
  struct Case {
    const char* name;
    const char* suffix;
    const char* format;
    const char* tag_type;
  };
  const Case cases[] = {
      {"tagged.flac", ".flac", "Flac", "VorbisComments"}, {"tagged.ogg", ".ogg", "Vorbis", "VorbisComments"},
      {"tagged.opus", ".opus", "Opus", "VorbisComments"}, {"tagged.mp3", ".mp3", "Mpeg", "Id3v2"},
      {"plain.wav", ".wav", "Wav", "Id3v2"},              {"tagged.m4a", ".m4a", "Mp4", "Mp4Ilst"},
      {"tagged.spx", ".spx", "Speex", "VorbisComments"},  {"plain.aiff", ".aiff", "Aiff", "Id3v2"},
      {"tagged.aac", ".aac", "Aac", "Id3v2"},
      {"../../ape/data/tiny.wv", ".wv", "WavPack", "Ape"}, {"../../asf/data/tiny.wma", ".wma", "Asf", "Asf"},
      {"../../ape/data/tiny.mpc", ".mpc", "Mpc", "Ape"},    {"../../dff/data/tiny.dff", ".dff", "Dff", "Id3v2"},
      {"../../caf/data/tiny_pcm.caf", ".caf", "Caf", "CafInfo"},
      {"../../caf/data/tiny_alac.caf", ".caf", "Caf", "CafInfo"},
  };
  for (const auto& c : cases) {
    MemoryHost host(fixture(c.name));
    host.max_transfer = 1 << 20;
    auto reply = edit(host, Value{{"title", "Nuevo título"}, {"artist", "Somebody"}, {"year", "2024"}});
    ASSERT_TRUE(reply.ok()) << c.name << " " << reply.text;
    EXPECT_EQ(reply.json["format"], c.format) << c.name;
    EXPECT_EQ(reply.json["tagType"], c.tag_type) << c.name;
    EXPECT_TRUE(decodes_cleanly(host.data, c.suffix)) << c.name;
    auto again = inspect(host);
    EXPECT_EQ(again.json["fields"]["title"], "Nuevo título") << c.name;
    EXPECT_EQ(again.json["fields"]["year"], "2024") << c.name;
  }
}

TEST(MediaRequest, CancelledHostEndsTheEdit) {
  MemoryHost host(fixture("tagged.flac"));
  host.fail_op = 1;  // every write refused, as after a cancel request
  auto reply = edit(host, Value{{"title", "x"}});
  EXPECT_EQ(reply.error(), "Caller stream operation failed or was cancelled");
}

}  // namespace

namespace {

TEST(MediaRequest, FileBackedStreamEndToEnd) {
  using namespace kolo::testing;
  char path[] = "/tmp/kolo-file-host-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  write_file(path, fixture("tagged.flac"));
  {
    kolo::media::FileHost host(path, true);
    ASSERT_TRUE(host.is_open());
    const std::string document = R"({"title":"From a file","__custom":{"Singer":["Ann","Bo"]}})";
    Reply reply;
    kolo_media_request(&kolo::media::FileHost::callback, &host,
                       reinterpret_cast<const uint8_t*>(document.data()), document.size(), &collect, &reply);
    ASSERT_EQ(reply.calls, 1);
    EXPECT_NE(reply.text.find("\"title\":\"From a file\""), std::string::npos) << reply.text.substr(0, 300);
  }
  kolo::media::FileHost reader(path, false);
  Reply reply;
  kolo_media_request(&kolo::media::FileHost::callback, &reader, nullptr, 0, &collect, &reply);
  const auto json = kolo::json::Value::parse(reply.text);
  EXPECT_EQ(json["custom"].back()["values"], (kolo::json::Value{"Ann", "Bo"}));
  EXPECT_TRUE(decodes_cleanly(read_file(path), ".flac"));
  std::remove(path);
}

}  // namespace
