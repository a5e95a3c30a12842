#include "document_operations/song_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const uint8_t* bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

struct Sidecar {
  std::string artist, title, path;
  uint64_t flags = 0;
};

Sidecar parse(std::string_view doc, std::string_view expected) {
  kolo_song_document_result result{};
  kolo_song_document* record =
      kolo_song_document_parse(bytes(doc), doc.size(), bytes(expected), expected.size(), &result);
  EXPECT_NE(record, nullptr) << doc;
  if (!record) return {};
  auto text = [](const uint8_t* p, uint64_t n) { return std::string(reinterpret_cast<const char*>(p), n); };
  Sidecar s{text(result.artist, result.artist_length), text(result.song_title, result.song_title_length),
            text(result.media_path, result.media_path_length), result.flags};
  kolo_song_document_free(record);
  return s;
}

constexpr uint64_t kBad = KOLO_SONG_FILE_PAIR_BAD, kFav = KOLO_SONG_VENUE_FAVORITE,
                   kText = KOLO_SONG_HAS_TEXT;

TEST(SongDocument, ReadsTheSidecarOfTheExpectedFile) {
  struct Case {
    const char* name;
    std::string doc, expected;
    Sidecar want;
  };
  const Case cases[] = {
      {"all members",
       R"({"artist":"A \u00e9","songTitle":" T ","mediaPath":"/m/x.mp3","filePairHealth":" BAD\n","venueFavorite":true})",
       "/m/x.mp3", {"A \xC3\xA9", " T ", "/m/x.mp3", kBad | kFav | kText}},
      {"another file's sidecar is empty",
       R"({"artist":"A","mediaPath":"/m/y.mp3","venueFavorite":true})", "/m/x.mp3", {}},
      {"empty expected path never matches a named file",
       R"({"artist":"A","mediaPath":"/m/y.mp3"})", "", {}},
      {"no media path keeps the artist", R"({"artist":"A"})", "/m/x.mp3", {"A", "", "", kText}},
      {"non-string media path counts as none", R"({"artist":"A","mediaPath":7})", "/m/x.mp3",
       {"A", "", "", kText}},
      {"health with trailing punctuation is not bad", R"({"filePairHealth":"bad!"})", "", {}},
      {"control bytes in health become spaces", R"({"filePairHealth":"\tbAd\u007f"})", "", {"", "", "", kBad}},
      {"favourite as a string does not count", R"({"venueFavorite":"true"})", "", {}},
      {"the second of a repeated member wins", R"({"artist":"A","artist":"B"})", "", {"B", "", "", kText}},
      {"non-string texts are empty", R"({"artist":1,"songTitle":null})", "", {}},
      {"malformed json has no members", R"({"artist":"A",})", "", {}},
      {"a top-level array has no members", R"([{"artist":"A"}])", "", {}},
  };
  for (const auto& c : cases) {
    auto s = parse(c.doc, c.expected);
    EXPECT_EQ(s.artist, c.want.artist) << c.name;
    EXPECT_EQ(s.title, c.want.title) << c.name;
    EXPECT_EQ(s.path, c.want.path) << c.name;
    EXPECT_EQ(s.flags, c.want.flags) << c.name;
  }
}

TEST(SongDocument, RefusedCallsReturnNullAndLeaveTheResult) {
  const std::string big(1048577, ' ');
  kolo_song_document_result result{};
  result.flags = 77;
  EXPECT_EQ(kolo_song_document_parse(bytes(big), big.size(), nullptr, 0, &result), nullptr);
  EXPECT_EQ(kolo_song_document_parse(nullptr, 1, nullptr, 0, &result), nullptr);
  EXPECT_EQ(kolo_song_document_parse(bytes("{}"), 2, nullptr, 3, &result), nullptr);
  EXPECT_EQ(kolo_song_document_parse(bytes("{}"), 2, nullptr, 0, nullptr), nullptr);
  alignas(8) uint8_t raw[sizeof(kolo_song_document_result) + 8] = {};
  EXPECT_EQ(kolo_song_document_parse(bytes("{}"), 2, nullptr, 0,
                                     reinterpret_cast<kolo_song_document_result*>(raw + 4)),
            nullptr);
  EXPECT_EQ(kolo_song_document_parse(raw, 8, nullptr, 0,
                                     reinterpret_cast<kolo_song_document_result*>(raw)),
            nullptr);
  EXPECT_EQ(result.flags, 77u);
  kolo_song_document_free(nullptr);
}

}  // namespace
