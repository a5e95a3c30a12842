#include "rich/rich_view.h"

#include "base64/base64.h"
#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::rich {
namespace {

using namespace testing;
using json::Value;

// A parsed tag, so that basic fields (the comment) are filled as the reader fills them.
lib::Id3Tag parsed(const ByteVec& frames, unsigned version = 4) {
  auto t = lib::parse_id3_tag(tag(frames, version));
  EXPECT_TRUE(t) << t.error();
  return t ? *t : lib::Id3Tag{};
}

ByteVec png(uint32_t width, uint32_t height) {
  return ByteVec{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13} + text_bytes("IHDR") + be32(width) +
         be32(height) + ByteVec(5, 0);
}

ByteVec apic(const std::string& mime, uint8_t type, const ByteVec& description, const ByteVec& image,
             uint8_t encoding = 0) {
  return ByteVec{encoding} + text_bytes(mime) + ByteVec{0, type} + description + ByteVec{0} + image;
}

std::vector<std::string> warnings(const Value& view) { return view["warnings"].get<std::vector<std::string>>(); }

TEST(RichView, NoTag) {
  const Value view = inspect(*lib::parse_id3_tag(ByteVec{}));
  std::string expected =
      R"({"chaptersVersion":4,"chapters":[],"chaptersWritable":true,"chaptersLimited":false,"chapterRecordCount":0,)"
      R"("chapterWarning":"","lyricsVersion":4,"lyrics":[],"lyricsWritable":true,"lyricsLimited":false,)"
      R"("lyricsRecordCount":0,"customNameStyle":"id3","reservedCustomNames":["CATALOGNUMBER","BARCODE"],)"
      R"("multiWritableFields":["title","artist","album","genre","albumArtist","composer","conductor","lyricist",)"
      R"("publisher","language","grouping","subtitle"],"customWritable":true,"customMultiple":true,"ok":true,)"
      R"("audioOffset":0,"fields":{"title":"","artist":"","album":"","year":"","track":"","genre":"","comment":"",)"
      R"("albumArtist":"","composer":"","conductor":"","lyricist":"","publisher":"","copyright":"","language":"",)"
      R"("disc":"","isrc":"","key":"","bpm":"","grouping":"","subtitle":"","catalog":"","barcode":""},"artwork":[],)"
      R"("multiple":{"title":[],"artist":[],"album":[],"year":[],"track":[],"genre":[],"comment":[],)"
      R"("albumArtist":[],"composer":[],"conductor":[],"lyricist":[],"publisher":[],"copyright":[],"language":[],)"
      R"("disc":[],"isrc":[],"key":[],"bpm":[],"grouping":[],"subtitle":[],"catalog":[],"barcode":[]},"raw":[],)"
      R"("custom":[],"warnings":[],"writableFields":["title","artist","album","year","track","genre","comment",)"
      R"("albumArtist","composer","conductor","lyricist","publisher","copyright","language","disc","isrc","key",)"
      R"("bpm","grouping","subtitle","catalog","barcode"]})";
  EXPECT_EQ(json::dump_compact(view), expected);
}

TEST(RichView, FieldValuesAndWarnings) {
  using namespace std::string_literals;
  const Value view = inspect(parsed(
      frame("TPE1", text_payload("A")) + frame("TPE1", text_payload("B\0C"s)) + frame("TYER", text_payload("1999")) +
      frame("COMM", {3, 'e', 'n', 'g', 'd', 0, 'x'}) + frame("TPE2", text_payload("Z"), 4, 0, 2) +
      frame("TCOM", {7, 'x'}) + frame("TXXX", ByteVec{3} + text_bytes("CATALOGNUMBER") + ByteVec{0, '4', '2'}) +
      frame("TXXX", ByteVec{3} + text_bytes("catalognumber") + ByteVec{0, '7'})));
  EXPECT_EQ(view["fields"]["artist"], "A");
  EXPECT_EQ(view["multiple"]["artist"], Value::array({"A", "B", "C"}));
  EXPECT_EQ(view["fields"]["year"], "1999");
  EXPECT_EQ(view["fields"]["comment"], "");
  EXPECT_EQ(view["fields"]["albumArtist"], "");
  EXPECT_EQ(view["fields"]["catalog"], "42");
  const std::vector<std::string> expected = {
      "artist: 3 values; changing this field replaces them",
      "COMM: Unavailable comment; preserved",
      "TPE2: flags prevent editing",
      "TCOM: Unsupported ID3 text encoding; preserved",
  };
  EXPECT_EQ(warnings(view), expected);
  const auto multi = view["multiWritableFields"].get<std::vector<std::string>>();
  EXPECT_EQ(std::count(multi.begin(), multi.end(), "albumArtist"), 0);
  EXPECT_EQ(std::count(multi.begin(), multi.end(), "artist"), 1);
  EXPECT_EQ(view["custom"][0]["readOnly"], true);
  EXPECT_EQ(view["custom"][1]["key"], "catalognumber");
  EXPECT_EQ(view["custom"][1]["readOnly"], true);
  EXPECT_EQ(json::dump_compact(view["raw"][4]), R"({"key":"TPE2","bytes":2,"flags":[0,2]})");
}

TEST(RichView, VersionThreeAndCustomRecords) {
  using namespace std::string_literals;
  const Value view = inspect(parsed(
      frame("TXXX", ByteVec{1, 0xFF, 0xFE, 'M', 0, 0, 0, 0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, 3) +
          frame("TXXX", ByteVec{0} + text_bytes("Long") + ByteVec{0} + text_bytes(std::string(2000, 'x')), 3) +
          frame("TXXX", ByteVec{0} + text_bytes(" Pad") + ByteVec{0, 'v'}, 3),
      3));
  EXPECT_EQ(view["multiWritableFields"], Value::array());
  EXPECT_EQ(view["customMultiple"], false);
  EXPECT_EQ(json::dump_compact(view["custom"][0]), "{\"key\":\"M\",\"value\":\"a\\u0000b\",\"values\":[\"a\",\"b\"],\"readOnly\":true}");
  EXPECT_EQ(view["custom"][1]["value"].get<std::string>().size(), 1024u);
  EXPECT_EQ(view["custom"][1]["values"][0].get<std::string>().size(), 2000u);
  EXPECT_EQ(view["custom"][1]["readOnly"], false);
  EXPECT_EQ(view["custom"][2]["readOnly"], true);
}

TEST(RichView, LongValueListsAreShortened) {
  ByteVec many = {3};
  for (int i = 0; i < 70; ++i) many = many + ByteVec{'v', 0};
  const Value view = inspect(parsed(frame("TIT2", many) + frame("TPE1", text_payload(std::string(5000, 'y')))));
  EXPECT_EQ(view["multiple"]["title"].size(), 64u);
  EXPECT_EQ(warnings(view)[0], "title: 70 values; changing this field replaces them");
  const auto multi = view["multiWritableFields"].get<std::vector<std::string>>();
  EXPECT_EQ(std::count(multi.begin(), multi.end(), "title"), 0);
  EXPECT_EQ(std::count(multi.begin(), multi.end(), "artist"), 0);  // 5000 characters
  EXPECT_EQ(view["multiple"]["artist"][0].get<std::string>().size(), 4096u);
  EXPECT_EQ(view["fields"]["artist"].get<std::string>().size(), 5000u);
}

TEST(RichView, Pictures) {
  ByteVec jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0, 10, 0, 10};
  jpeg.resize(9 * 1024 * 1024 + 1, 0);
  const Value view = inspect(tag_of({
      make_frame("APIC", apic("image/png", 3, text_bytes("  Cover "), png(2, 3))),
      make_frame("APIC", apic("image/png", 3, {}, png(5000, 10))),
      make_frame("APIC", apic("image/gif", 0, {}, text_bytes("GIF89a"))),
      make_frame("APIC", apic("image/jpeg", 0, {}, jpeg)),
      make_frame("APIC", apic("image/png", 3, {}, png(1, 1)), 4, 0x40),
      make_frame("APIC", {}),
      make_frame("APIC", {0, 'i'}),
      make_frame("APIC", {0, 0xC3, 0x28, 0}),
      make_frame("APIC", {0, 'i', 0}),
      make_frame("APIC", {1, 'i', 0, 3, 'x', 0}),
  }));
  const Value& art = view["artwork"];
  ASSERT_EQ(art.size(), 10u);
  EXPECT_EQ(json::dump_compact(art[0]), "{\"mime\":\"image/png\",\"type\":3,\"description\":\"Cover\",\"data\":\"" +
                                            base64::encode(png(2, 3)) + "\",\"sourceIndex\":0,\"readOnly\":false}");
  for (size_t i : {1u, 2u, 3u}) EXPECT_EQ(art[i]["readOnly"], true) << i;
  EXPECT_EQ(json::dump_compact(art[4]),
            R"({"sourceIndex":4,"readOnly":true,"mime":"","type":0,"description":"Unsupported picture frame","data":""})");
  const std::vector<std::string> expected = {
      "Flagged picture preserved without preview", "Empty picture", "Missing text terminator",
      "Invalid picture MIME", "Missing picture type", "Missing text terminator"};
  EXPECT_EQ(warnings(view), expected);
}

TEST(RichView, ListsAndInspectionsAreBounded) {
  std::vector<lib::Id3Frame> frames;
  for (int i = 0; i < 600; ++i) frames.push_back(make_frame("PRIV", {1}));
  frames.push_back(make_frame("APIC", {}));
  const Value view = inspect(tag_of(frames));
  EXPECT_EQ(view["raw"].size(), 512u);
  EXPECT_EQ(view["artwork"][0]["sourceIndex"], 600);

  std::vector<lib::Id3Frame> noisy;
  for (int i = 0; i < 130; ++i) noisy.push_back(make_frame("TPE2", text_payload("x"), 4, 1));
  noisy.push_back(make_frame("CHAP", chap_body("a", 0, 1), 4, 1));
  noisy.push_back(make_frame("TXXX", {3}));
  const Value capped = inspect(tag_of(noisy));
  EXPECT_EQ(capped["warnings"].size(), 128u);
  EXPECT_EQ(capped["customWritable"], false);
  EXPECT_EQ(capped["chaptersWritable"], false);
  EXPECT_EQ(capped["chapterWarning"], "Opaque chapter identities prevent graph editing");
}

TEST(RichView, InspectionWarnings) {
  std::vector<lib::Id3Frame> frames;
  for (int i = 0; i < 513; ++i) {
    std::string id(1, 'c');
    id += std::to_string(i);
    frames.push_back(make_frame("CHAP", chap_body(id, 0, 1)));
  }
  for (int i = 0; i < 65; ++i) frames.push_back(make_frame("USLT", {}));
  const auto w = warnings(inspect(tag_of(frames)));
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(w[0], "Chapters protected: record limit");
  EXPECT_EQ(w[1], "Lyrics inspection limited to 64 records; lyrics editing disabled");
  EXPECT_EQ(w[2], "Lyrics: Truncated or over-limit lyrics frame; preserved");
  EXPECT_EQ(w.size(), 66u);
}

}  // namespace
}  // namespace kolo::rich
