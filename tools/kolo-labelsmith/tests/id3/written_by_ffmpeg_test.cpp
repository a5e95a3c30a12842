// Tags written by a common encoder read back the values that were written.
#include "id3/id3_tag.h"
#include "providers/providers.h"
#include "rich/rich_view.h"
#include "rich/user_text.h"

#include "support/memory_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kolo::lib {
namespace {

std::vector<uint8_t> encode_mp3(unsigned version) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("kolo-id3-" + std::to_string(::getpid()) + "-v" + std::to_string(version) + ".mp3");
  const std::string command =
      "ffmpeg -nostdin -hide_banner -v error -f lavfi -i anullsrc=r=8000:cl=mono -t 0.1 -c:a libmp3lame "
      "-id3v2_version " + std::to_string(version) +
      " -metadata title='  S\xC3\xA5ng \xF0\x9F\x8E\xA4 ' -metadata artist=Ann -metadata album=Alb"
      " -metadata date=1999 -metadata track=3/9 -metadata genre=Pop -metadata comment=hello"
      " -metadata KARAOKE_PROVIDER=SC -y '" + path.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  auto bytes = testing::read_file(path.string());
  std::filesystem::remove(path);
  return bytes;
}

TEST(Id3WrittenByFfmpeg, BothVersionsReadBack) {
  for (unsigned version : {3u, 4u}) {
    const auto file = encode_mp3(version);
    ASSERT_FALSE(file.empty()) << "ffmpeg could not write the fixture";
    auto tag = parse_id3_tag(file);
    ASSERT_TRUE(tag) << tag.error();
    EXPECT_EQ(tag->version, version);
    EXPECT_GT(tag->tag_size, 10u);
    EXPECT_EQ(file[tag->tag_size], 0xFF);  // audio starts right after the tag
    EXPECT_EQ(*tag->field("title"), "S\u00E5ng \U0001F3A4");
    EXPECT_EQ(*tag->field("artist"), "Ann");
    EXPECT_EQ(*tag->field("album"), "Alb");
    EXPECT_EQ(*tag->field("year"), "1999");
    EXPECT_EQ(*tag->field("track"), "3/9");
    EXPECT_EQ(*tag->field("genre"), "Pop");
    std::vector<std::pair<std::string, std::string>> user;
    for (const auto& frame : tag->frames) {
      if (frame.id == "TXXX") {
        auto text = rich::read_user_text(frame);
        ASSERT_TRUE(text) << text.error();
        user.emplace_back(text->description, text->value);
      }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{"comment", "hello"},
                                                                       {"KARAOKE_PROVIDER", "SC"}};
    EXPECT_EQ(user, expected);
    EXPECT_EQ(providers::karaoke_provider_code(tag->frames), "SC");
    const auto view = rich::inspect(*tag);
    EXPECT_EQ(view["fields"]["title"], "  S\u00E5ng \U0001F3A4 ");  // the view keeps the stored text
    EXPECT_EQ(view["fields"]["track"], "3/9");
    EXPECT_EQ(view["audioOffset"], tag->tag_size);
    EXPECT_EQ(view["warnings"], json::Value::array());
    EXPECT_EQ(view["custom"].size(), 2u);
  }
}

}  // namespace
}  // namespace kolo::lib
