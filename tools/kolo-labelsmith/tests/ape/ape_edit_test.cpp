#include "ape/ape_edit.h"

#include "ape/ape_fixtures.h"
#include "base64/base64.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::ape::FileKind;
using kolo::media::Json;

const FileKind kWavPack{"WavPack"};
const FileKind kTak{"Tak", true};

const std::string kPng = kolo::testing::tiny_png();

ByteVec tiny_wavpack() { return read_file(std::string(KOLO_TEST_DATA_DIR) + "/ape/data/tiny.wv"); }

// Audio bytes, then a tag, then optionally an ID3v1 tag.
ByteVec tagged(const std::vector<RawItem>& items, uint32_t tag_flags = 0, bool id3v1 = false) {
  ByteVec out = ByteVec(40, 0x77) + ape_tag(items, true, tag_flags);
  if (id3v1) out = out + text_bytes("TAG") + ByteVec(125, 1);
  return out;
}

kolo::media::Result<Json> run(MemoryHost& host, const Json& edits, const FileKind& kind = kWavPack) {
  return kolo::ape::edit(host.stream(true), kind, &edits);
}

Json inspect(MemoryHost& host, const FileKind& kind = kWavPack) {
  auto report = kolo::ape::edit(host.stream(false), kind, nullptr);
  EXPECT_TRUE(report) << report.error();
  return report ? *report : Json();
}

TEST(ApeReport, UntaggedFileListsEveryFieldWritable) {
  MemoryHost host(tiny_wavpack());
  Json report = inspect(host);
  EXPECT_EQ(report["format"], "WavPack");
  EXPECT_EQ(report["tagType"], "Ape");
  EXPECT_EQ(report["fields"].size(), 22u);
  EXPECT_EQ(report["fields"]["title"], "");
  EXPECT_EQ(report["multiple"]["barcode"], Json::array());
  EXPECT_EQ(report["writableFields"].size(), 22u);
  EXPECT_EQ(report["multiWritableFields"], Json({"title", "artist", "album", "genre", "albumArtist", "composer",
                                                 "conductor", "lyricist", "publisher", "language", "grouping",
                                                 "subtitle"}));
  EXPECT_EQ(report["reservedCustomNames"].size(), 115u);
  EXPECT_EQ(report["reservedCustomNames"][26], "Disc");
  EXPECT_EQ(report["reservedCustomNames"][27], "Disc");
  for (const char* key : {"custom", "raw", "warnings", "artwork"}) EXPECT_EQ(report[key], Json::array()) << key;
  std::vector<std::string> order;
  for (const auto& [k, v] : report.items()) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"customNameStyle", "reservedCustomNames", "custom", "customWritable",
                                             "customMultiple", "multiWritableFields", "ok", "format", "tagType",
                                             "fields", "multiple", "raw", "warnings", "artwork", "writableFields",
                                             "artworkWritable"}));
}

TEST(ApeEdit, WritesATagIntoAnUntaggedFileAndReadsItBack) {
  const ByteVec original = tiny_wavpack();
  MemoryHost host(original);
  auto report = run(host, Json{{"title", "A"}});
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["fields"]["title"], "A");
  EXPECT_EQ(host.data, original + ape_tag({{"Title", "A"}}, true, 0x40000000));
  EXPECT_EQ(inspect(host)["raw"], Json::parse(R"([{"key":"Title","value":"A","readOnly":false}])"));

  // Removing the last item removes the whole tag again.
  auto removed = run(host, Json{{"title", ""}});
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_EQ(host.data, original);
}

TEST(ApeEdit, TagWhoseHeaderPutsTagLettersWhereId3v1WouldStand) {
  // Items of 67 bytes make a 131-byte tag, so "TAG" of "APETAGEX" lies 128
  // bytes before the end; the footer at the end shows there is no ID3v1 tag.
  const Json edits{{"title", "Nuevo título"}, {"artist", "Somebody"}, {"year", "2024"}};
  MemoryHost wavpack(tiny_wavpack());
  ASSERT_TRUE(run(wavpack, edits));
  EXPECT_EQ(inspect(wavpack)["fields"]["artist"], "Somebody");

  MemoryHost tak(tak_file(tak_stream_info() + tak_last_frame(0, 8), 8));
  auto report = run(tak, edits, kTak);
  ASSERT_TRUE(report) << report.error();
  auto layout = kolo::tak::read_metadata(tak.stream(false));
  ASSERT_TRUE(layout) << layout.error();
  EXPECT_FALSE(layout->secondary_id3v1);
  EXPECT_EQ(layout->ape_size, 131u);
}

TEST(ApeEdit, UnchangedDocumentsWriteNothing) {
  const ByteVec file = tagged({{"Title", std::string("A\0B", 3)}});
  const struct {
    const char* name;
    Json edits;
  } cases[] = {
      {"empty", Json::object()},
      {"first of several", Json{{"title", "A"}}},
      {"absent removed", Json{{"album", ""}}},
      {"same list", Json{{"__values", {{"title", {"A", "B"}}}}}},
      {"no custom", Json{{"__custom", Json::object()}}},
      {"no pictures", Json{{"__artwork", Json::array()}}},
  };
  for (const auto& c : cases) {
    MemoryHost host(file);
    ASSERT_TRUE(run(host, c.edits)) << c.name;
    EXPECT_EQ(host.count(1), 0) << c.name;
  }
}

TEST(ApeEdit, MultipleValuesAndPlainEdits) {
  MemoryHost host(tagged({{"TITLE", std::string("A\0B", 3)}, {"Feeling", "calm"}}));
  Json report = inspect(host);
  EXPECT_EQ(report["fields"]["title"], "A");
  EXPECT_EQ(report["multiple"]["title"], Json({"A", "B"}));
  EXPECT_EQ(report["warnings"], Json({"title: multiple values; changing this field replaces them"}));

  ASSERT_TRUE(run(host, Json{{"title", "C"}, {"language", "en"}}));
  report = inspect(host);
  EXPECT_EQ(report["raw"], Json::parse(R"([{"key":"Feeling","value":"calm","readOnly":false},
      {"key":"Title","value":"C","readOnly":false},{"key":"language","value":"en","readOnly":false}])"));

  ASSERT_TRUE(run(host, Json{{"title", "B"}, {"__values", {{"title", {"A", "B"}}}}}));
  EXPECT_EQ(inspect(host)["multiple"]["title"], Json({"A", "B"}));
}

TEST(ApeEdit, RefusesBadDocuments) {
  const ByteVec file = tagged({{"Artist", "link", 4}, {"Locked", "x", 1}});
  const struct {
    Json edits;
    const char* message;
  } cases[] = {
      {Json::array(), "Edits must be an object"},
      {Json{{"__lyrics", Json::array()}}, "Unknown metadata field"},
      {Json{{"Title", "x"}}, "Unknown metadata field"},
      {Json{{"__values", 1}}, "__values must be an object"},
      {Json{{"__custom", "x"}}, "__custom must be an object"},
      {Json{{"__values", {{"year", {"1"}}}}}, "Multiple-value editing unavailable for this field"},
      {Json{{"__values", {{"mood", {"1"}}}}}, "Unknown multiple-value field"},
      {Json{{"title", 5}}, "Fields must be strings"},
      {Json{{"title", std::string("a\0b", 3)}}, "Invalid metadata field"},
      {Json{{"title", std::string(65537, 'a')}}, "Invalid metadata field"},
      {Json{{"artist", "new"}}, "artist is read-only"},
      {Json{{"__custom", {{"Foo", {"a"}}, {"FOO", {"b"}}}}}, "Duplicate/reserved custom name; use its dedicated field"},
      {Json{{"__custom", {{"BPM", {"a"}}}}}, "Duplicate/reserved custom name; use its dedicated field"},
      {Json{{"__custom", {{"cover art (front)", {"a"}}}}}, "Duplicate/reserved custom name; use its dedicated field"},
      {Json{{"__custom", {{"mp+", {"a"}}}}}, "Duplicate/reserved custom name; use its dedicated field"},
      {Json{{"__custom", {{"Q", {"a"}}}}}, "item key has an invalid length (< 2 || > 255)"},
      {Json{{"__custom", {{"Caf\xC3\xA9", {"a"}}}}}, "item key contains invalid characters"},
      {Json{{"__custom", {{"Locked", {"y"}}}}}, "Custom item is read-only or non-text"},
      {Json{{"__custom", {{"Feeling", {""}}}}}, "Each value must contain 1–4096 characters and no NUL"},
      {Json{{"__artwork", Json::object()}}, "Artwork must be an array"},
  };
  for (const auto& c : cases) {
    MemoryHost host(file);
    auto report = run(host, c.edits);
    ASSERT_FALSE(report) << c.edits.dump();
    EXPECT_EQ(report.error(), c.message) << c.edits.dump();
    EXPECT_EQ(host.data, file);
  }
  Json many = Json::object();
  for (int i = 0; i < 129; ++i) many["Name" + std::to_string(i)] = Json::array({"x"});
  many["title"] = Json::array({"bad first member is never reached"});
  MemoryHost host(file);
  EXPECT_EQ(run(host, Json{{"__custom", many}}).error(), "At most 128 custom edits are supported");
}

TEST(ApeEdit, ReadOnlyTagAllowsOnlyUnchangedEdits) {
  MemoryHost host(tagged({{"Title", "A"}}, 1));
  Json report = inspect(host);
  EXPECT_EQ(report["writableFields"], Json::array());
  EXPECT_EQ(report["multiWritableFields"], Json::array());
  EXPECT_EQ(report["customWritable"], false);
  EXPECT_EQ(report["artworkWritable"], false);
  EXPECT_TRUE(run(host, Json{{"title", "A"}}));
  EXPECT_EQ(run(host, Json{{"title", "B"}}).error(), "title is read-only");
  EXPECT_EQ(run(host, Json{{"__custom", {{"Feeling", Json::array()}}}}).error(), "Custom item is read-only or non-text");
  EXPECT_EQ(host.count(1), 0);
}

TEST(ApeEdit, CustomItemsKeepTheirSpelling) {
  MemoryHost host(tagged({{"FEELING", "calm"}}));
  ASSERT_TRUE(run(host, Json{{"__custom", {{"Feeling", {"a", "b"}}, {"Other", {"x"}}}}}));
  EXPECT_EQ(inspect(host)["custom"], Json::parse(R"([
      {"key":"Feeling","value":"a\u0000b","values":["a","b"],"readOnly":false},
      {"key":"Other","value":"x","values":["x"],"readOnly":false}])"));
  ASSERT_TRUE(run(host, Json{{"__custom", {{"feeling", Json::array()}}}}));
  EXPECT_EQ(inspect(host)["custom"].size(), 1u);
}

TEST(ApeEdit, PicturesAreKeptReplacedOrRemoved) {
  const std::string front = std::string("Front\0", 6) + kPng;
  MemoryHost host(tagged({{"Cover Art (Front)", front, 2}, {"Title", "x"}, {"Cover Art (Back)", "odd", 2}}));
  Json artwork = inspect(host)["artwork"];
  ASSERT_EQ(artwork.size(), 2u);
  ASSERT_TRUE(run(host, Json{{"__artwork", artwork}}));
  EXPECT_EQ(host.count(1), 0);

  // Unchanged records keep their items byte for byte, even one the picture check refuses.
  Json reordered = Json::array({artwork[1], artwork[0]});
  ASSERT_TRUE(run(host, Json{{"__artwork", reordered}}));
  Json raw = inspect(host)["raw"];
  EXPECT_EQ(raw[0]["key"], "Title");
  EXPECT_EQ(raw[1]["key"], "Cover Art (Back)");
  EXPECT_EQ(raw[2]["key"], "Cover Art (Front)");

  Json renamed = inspect(host)["artwork"];
  renamed[1]["description"] = "Cover";
  ASSERT_TRUE(run(host, Json{{"__artwork", Json::array({renamed[1]})}}));
  Json after = inspect(host)["artwork"];
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0]["description"], "Cover");
  EXPECT_EQ(after[0]["mime"], "image/png");

  ASSERT_TRUE(run(host, Json{{"__artwork", Json::array()}}));
  EXPECT_EQ(inspect(host)["artwork"], Json::array());
}

TEST(ApeEdit, RefusesBadPictureLists) {
  const Json png = {{"mime", "image/png"}, {"type", 3}, {"description", ""},
                    {"data", kolo::base64::encode(std::span(reinterpret_cast<const uint8_t*>(kPng.data()), kPng.size()))}};
  Json twenty_two = Json::array();
  for (int i = 0; i < 22; ++i) twenty_two.push_back(png);
  const struct {
    Json artwork;
    const char* message;
  } cases[] = {
      {twenty_two, "APE permits one picture per type (21 types)"},
      {Json::array({png, png}), "APE permits only one picture of each type"},
      {Json::array({Json{{"type", 21}}}), "Invalid picture type"},
      {Json::array({Json{{"type", 3.5}}}), "Invalid picture type"},
      {Json::array({Json{{"type", "3"}}}), "Invalid picture type"},
      {Json::array({Json{{"type", 3}}}), "Picture MIME required"},
  };
  for (const auto& c : cases) {
    MemoryHost host(tagged({{"Title", "x"}}));
    EXPECT_EQ(run(host, Json{{"__artwork", c.artwork}}).error(), c.message);
  }
  MemoryHost locked(tagged({{"Cover Art (Back)", "odd", 3}}));
  EXPECT_EQ(run(locked, Json{{"__artwork", Json::array()}}).error(), "APE artwork is read-only");
}

TEST(ApeEdit, BoundsTheWrittenTag) {
  // Key length + value length + 9 per item, at most 16 MiB - 64 in all.
  const ByteVec big = tagged({{"Cover Art (Front)", std::string(8388608, 'f'), 2},
                              {"Cover Art (Back)", std::string(8388478, 'b'), 2}});
  MemoryHost exact(big);
  EXPECT_TRUE(run(exact, Json{{"title", "x"}}));
  MemoryHost one_more(big);
  EXPECT_EQ(run(one_more, Json{{"title", "xy"}}).error(), "APE metadata exceeds 16 MiB");
  EXPECT_EQ(one_more.data, big);
}

TEST(ApeEdit, KindsOutsideTheApeFamilyAreRefused) {
  MemoryHost host(tiny_wavpack());
  EXPECT_EQ(kolo::ape::edit(host.stream(false), FileKind{"Mpeg"}, nullptr).error(), "Not an APE-tagged container");
  EXPECT_EQ(kolo::ape::edit(host.stream(false), FileKind{"TAK", true}, nullptr).error(), "Not an APE-tagged container");
  EXPECT_EQ(kolo::ape::kind_text(kTak), "Custom(\"Tak\")");
}

TEST(ApeEdit, TakTagsAreRewrittenInPlace) {
  const ByteVec blocks = tak_stream_info() + tak_last_frame(0, 8);
  const ByteVec id3v1 = text_bytes("TAG") + ByteVec(125, 0);
  const ByteVec file = tak_file(blocks, 8, ape_tag({{"Title", "A"}}) + id3v1);
  MemoryHost host(file);
  auto report = run(host, Json{{"artist", "B"}}, kTak);
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["format"], "Custom(\"Tak\")");
  EXPECT_EQ(host.data, tak_file(blocks, 8, ape_tag({{"Title", "A"}, {"Artist", "B"}}, true, 0x40000000) + id3v1));

  ASSERT_TRUE(run(host, Json{{"artist", ""}, {"title", ""}}, kTak));
  EXPECT_EQ(host.data, tak_file(blocks, 8, id3v1));
}

TEST(ApeEdit, ReadOnlyStreamFailsOnlyWhenSomethingChanges) {
  MemoryHost host(tagged({{"Title", "A"}}, 0, true));
  Json same{{"title", "A"}};
  EXPECT_TRUE(kolo::ape::edit(host.stream(false), kWavPack, &same));
  Json other{{"title", "B"}};
  EXPECT_EQ(kolo::ape::edit(host.stream(false), kWavPack, &other).error(), "Read-only stream");
}

}  // namespace
