#include "walk/provider_tag.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace kolo::indexer {
namespace {

std::string report(std::string_view style, std::string_view custom) {
  std::string text = R"({"ok":true,)";
  if (!style.empty()) text += R"("customNameStyle":")" + std::string(style) + "\",";
  return text + R"("custom":)" + std::string(custom) + "}";
}

TEST(ProviderTag, ReportFieldsByNameStyle) {
  const std::tuple<std::string, ProviderTag::Kind, const char*> cases[] = {
      {report("mp4", R"([{"key":"----:com.apple.iTunes:KARAOKE_PROVIDER","values":["cb"]}])"), ProviderTag::Code, "CB"},
      {report("mp4", R"([{"key":"----:com.apple.iTunes:karaoke_provider","values":["cb"]}])"), ProviderTag::Absent, ""},
      {report("id3", R"([{"key":"karaoke_provider","values":["sf"]}])"), ProviderTag::Absent, ""},
      {report("vorbis", R"([{"key":"karaoke_provider","values":["sf"]}])"), ProviderTag::Code, "SF"},
      {report("", R"([{"key":"Karaoke_Provider","values":[" zz "]}])"), ProviderTag::Code, "ZZ"},
      {report("vorbis", R"([{"key":"KARAOKE_PROVIDER","values":[]}])"), ProviderTag::Refused, ""},
      {report("vorbis", R"([{"key":"KARAOKE_PROVIDER","values":"sf"}])"), ProviderTag::Absent, ""},
      {report("vorbis", R"([{"key":"KARAOKE_PROVIDER","values":["ABCD"]}])"), ProviderTag::Refused, ""},
      {report("vorbis", R"([{"key":"KARAOKE_PROVIDER","values":[5]}])"), ProviderTag::Refused, ""},
      {report("vorbis", R"([{"key":"KARAOKE_PROVIDER","values":["a"]},{"key":"karaoke_provider","values":["b"]}])"),
       ProviderTag::Refused, ""},
      {report("vorbis", R"([{"key":"OTHER","values":["a"]}])"), ProviderTag::Absent, ""},
      {R"({"ok":false,"custom":[{"key":"KARAOKE_PROVIDER","values":["sf"]}]})", ProviderTag::Absent, ""},
      {"not json", ProviderTag::Absent, ""},
  };
  for (const auto& [text, kind, code] : cases) {
    const ProviderTag tag = provider_from_report(text);
    EXPECT_EQ(tag.kind, kind) << text;
    EXPECT_EQ(tag.code, code) << text;
  }
}

TEST(ProviderTag, InspectsTaggedAudioThroughTheTagLibrary) {
  const std::string flac = std::string(KOLO_TEST_DATA_DIR) + "/indexer/data/provider_cb.flac";
  const ProviderTag tag = read_provider_tag(flac);
  EXPECT_EQ(tag.kind, ProviderTag::Code);
  EXPECT_EQ(tag.code, "CB");
  test::TempDir dir;
  test::write_file(dir / "short.mp3", "ID3");
  test::write_file(dir / "song.opus", "0123456789abcdef");
  std::filesystem::copy_file(flac, dir / "renamed.mkv");
  for (const char* name : {"short.mp3", "song.opus", "renamed.mkv", "missing.flac"}) {
    EXPECT_EQ(read_provider_tag(dir / name).kind, ProviderTag::Absent) << name;
  }
}

TEST(ProviderTag, StreamCallbackIsReadOnly) {
  test::TempDir dir;
  test::write_file(dir / "f", "abcdef");
  auto fd = ::open((dir / "f").c_str(), O_RDONLY);
  uint8_t buffer[4];
  EXPECT_EQ(file_stream_callback(&fd, 3, 0, nullptr, 0), 6);
  EXPECT_EQ(file_stream_callback(&fd, 2, 2, nullptr, 0), 2);
  EXPECT_EQ(file_stream_callback(&fd, 0, 0, buffer, 4), 4);
  EXPECT_EQ(buffer[0], 'c');
  EXPECT_EQ(file_stream_callback(&fd, 2, -1, nullptr, 0), -1);
  EXPECT_EQ(file_stream_callback(&fd, 2, -2, nullptr, 1), 4);
  for (uint32_t op : {1u, 4u, 5u, 9u}) EXPECT_EQ(file_stream_callback(&fd, op, 0, buffer, 1), -1);
  ::close(fd);
}

}  // namespace
}  // namespace kolo::indexer
