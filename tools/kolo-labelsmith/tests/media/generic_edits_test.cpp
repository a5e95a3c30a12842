#include "media/generic_edits.h"
#include "media/report.h"
#include "vorbis/container.h"

#include "support/media_run.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::json::Value;

// A 1x1 PNG.
const char* kPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg==";

Value png(int type = 3) {
  return Value{{"mime", "image/png"}, {"type", type}, {"description", "cover"}, {"data", kPng}};
}

Reply edit_fixture(const char* name, const Value& document, MemoryHost* keep = nullptr) {
  MemoryHost local(fixture(name));
  MemoryHost& host = keep ? *keep : local;
  if (keep) host.data = fixture(name);
  return edit(host, document);
}

TEST(GenericEdits, DocumentRefusals) {
  std::vector<Value> sixty_five(65, png());
  struct Case {
    const char* file;
    Value edits;
    const char* error;
  };
  const Case cases[] = {
      {"tagged.flac", Value::array(), "Edits must be an object"},
      {"tagged.flac", {{"__lyrics", "x"}}, "Unknown metadata field"},
      {"tagged.mp3", {{"__values", {{"title", {"a"}}}}}, "Multiple-value editing unavailable for this container"},
      {"tagged.mp3", {{"__custom", {{"X", {"a"}}}}}, "Custom editing unavailable for this container"},
      {"tagged.flac", {{"__values", {{"year", {"2020"}}}}}, "Unknown multiple-value field"},
      {"tagged.flac", {{"__values", 3}}, "__values must be an object"},
      {"tagged.flac", {{"__custom", "x"}}, "__custom must be an object"},
      {"tagged.flac", {{"title", 3}}, "Fields must be strings"},
      {"tagged.flac", {{"title", std::string(65537, 'a')}}, "Invalid metadata field"},
      {"tagged.flac", {{"__artwork", "x"}}, "Artwork must be an array"},
      {"tagged.flac", {{"__artwork", sixty_five}}, "At most 64 pictures are supported"},
      {"tagged.flac", {{"__custom", {{"TITLE", {"a"}}}}}, "Invalid/reserved Vorbis custom name; use its dedicated field"},
  };
  for (const auto& c : cases) {
    MemoryHost host(fixture(c.file));
    auto reply = edit(host, c.edits);
    EXPECT_EQ(reply.error(), c.error) << kolo::json::dump_compact(c.edits).substr(0, 80);
    EXPECT_EQ(host.count(1) + host.count(4), 0) << c.error;
  }
}

TEST(GenericEdits, FieldRules) {
  struct Case {
    const char* file;
    Value edits;
    const char* field;
    const char* shown;
  };
  const Case cases[] = {
      {"tagged.flac", {{"track", "3/12"}}, "track", "3/12"},
      {"tagged.flac", {{"track", "3"}}, "track", "3"},
      {"tagged.flac", {{"track", ""}}, "track", ""},
      {"tagged.flac", {{"title", std::string(65536, 'a')}}, "title", nullptr},
      {"tagged.mp3", {{"bpm", "128"}}, "bpm", "128"},
      {"tagged.flac", {{"bpm", "128"}}, "bpm", "128"},
      {"tagged.flac", {{"title", "x"}, {"__values", {{"title", {"A", "B"}}}}}, "title", "A"},
      {"tagged.mp3", {{"__values", Value::object()}, {"album", "Alb"}}, "album", "Alb"},
  };
  for (const auto& c : cases) {
    auto reply = edit_fixture(c.file, c.edits);
    ASSERT_TRUE(reply.ok()) << reply.text.substr(0, 200);
    if (c.shown) {
      EXPECT_EQ(reply.json["fields"][c.field], c.shown) << c.file << " " << c.field;
    }
  }
  auto both = edit_fixture("tagged.flac", {{"title", "x"}, {"__values", {{"title", {"A", "B"}}}}});
  EXPECT_EQ(both.json["multiple"]["title"], (Value{"A", "B"}));
  EXPECT_EQ(both.json["warnings"][0], "title: multiple values; changing this field replaces them");
}

TEST(GenericEdits, VorbisCommentsKeepOrderAndAppendInRowOrder) {
  MemoryHost host(fixture("tagged.flac"));
  ASSERT_TRUE(edit(host, Value{{"__custom", {{"Zeta", {"z"}}}}}).ok());
  auto before = kolo::vorbis::read_comment_set(host.stream(false), kolo::media::FileKind::Flac);
  ASSERT_TRUE(before);
  ASSERT_TRUE(edit(host, Value{{"artist", "B"}, {"title", "A"}, {"track", "4/12"}}).ok());
  auto after = kolo::vorbis::read_comment_set(host.stream(false), kolo::media::FileKind::Flac);
  ASSERT_TRUE(after);
  std::vector<std::string> names;
  for (const auto& c : after->comments) names.push_back(c.name + "=" + c.value);
  // Kept comments first (the unknown ones included), then title, artist and track groups.
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"TITLE=A", "ARTIST=B", "TRACKNUMBER=4", "TRACKTOTAL=12"}));
  EXPECT_NE(std::find(names.begin(), names.end(), "Zeta=z"), names.end());
}

TEST(GenericEdits, ArtworkReplacesReusesAndRemoves) {
  MemoryHost host(fixture("tagged.flac"));
  auto added = edit(host, Value{{"__artwork", {png(3), png(4)}}});
  ASSERT_TRUE(added.ok()) << added.text.substr(0, 200);
  ASSERT_EQ(added.json["artwork"].size(), 2u);
  EXPECT_EQ(added.json["artwork"][1]["type"], 4);
  EXPECT_FALSE(added.json["artwork"][0]["readOnly"].get<bool>());

  auto unchanged = edit(host, Value{{"__artwork", added.json["artwork"]}});
  EXPECT_EQ(unchanged.json["artwork"], added.json["artwork"]);
  auto reversed = edit(host, Value{{"__artwork", {added.json["artwork"][1], added.json["artwork"][0]}}});
  EXPECT_EQ(reversed.json["artwork"][0]["type"], 4);
  auto removed = edit(host, Value{{"__artwork", Value::array()}});
  EXPECT_TRUE(removed.json["artwork"].empty());
  EXPECT_TRUE(decodes_cleanly(host.data, ".flac"));

  MemoryHost mp3(fixture("tagged.mp3"));
  auto on_mp3 = edit(mp3, Value{{"__artwork", {png(3)}}});
  ASSERT_TRUE(on_mp3.ok()) << on_mp3.text.substr(0, 200);
  EXPECT_EQ(inspect(mp3).json["artwork"].size(), 1u);
}

TEST(GenericEdits, ReusedPicturesAboveTheReportBoundAreRefusedBeforeWriting) {
  std::vector<kolo::media::TagPicture> pictures(65, {"image/png", 3, "", {1, 2, 3}});
  EXPECT_EQ(kolo::media::check_inspection_bounds(pictures).error(),
            "Embedded artwork exceeds 64 pictures/16 MiB inspection bounds");
  pictures.resize(1);
  pictures[0].data.assign(16777216, 0);
  EXPECT_TRUE(kolo::media::check_inspection_bounds(pictures));
  pictures[0].data.push_back(0);
  EXPECT_FALSE(kolo::media::check_inspection_bounds(pictures));
}

TEST(MediaReport, MembersAndListings) {
  // An MP3 without any tag.
  MemoryHost host(fixture("tagged.mp3"));
  host.data.erase(host.data.begin(),
                  host.data.begin() + static_cast<long>(kolo::media::leading_id3v2_length(host.data)));
  auto reply = inspect(host);
  ASSERT_TRUE(reply.ok());
  std::vector<std::string> keys;
  for (const auto& [k, v] : reply.json.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"customNameStyle", "reservedCustomNames", "custom", "customWritable",
                                            "customMultiple", "multiWritableFields", "ok", "fields", "artwork",
                                            "raw", "multiple", "warnings", "format", "tagType",
                                            "artworkWritable", "writableFields"}));
  EXPECT_EQ(reply.json["fields"], Value::object());
  EXPECT_EQ(reply.json["tagType"], "Id3v2");
  EXPECT_EQ(reply.json["multiple"]["title"], Value::array());
  EXPECT_EQ(reply.json["writableFields"].size(), 22u);
  EXPECT_EQ(reply.json["reservedCustomNames"].back(), "COVERARTMIME");

  kolo::media::GenericTag tag{"VorbisComments", {}, {}};
  for (int i = 0; i < 600; ++i) tag.items.push_back({"Comment", std::string(5000, 'c'), true});
  tag.items.push_back({"TrackTotal", "12", true});
  EXPECT_EQ(kolo::media::item_records(tag.items, 512).size(), 512u);
  EXPECT_EQ(kolo::media::item_records(tag.items, 1)[0]["value"].get<std::string>().size(), 1024u);
  auto fields = kolo::media::field_map(&tag, "VorbisComments");
  EXPECT_EQ(fields["comment"].get<std::string>().size(), 5000u);
  EXPECT_EQ(fields["track"], "");  // a total without a number
  EXPECT_FALSE(kolo::media::vorbis_multi_writable("comment", "VorbisComments", &tag));
  EXPECT_TRUE(kolo::media::vorbis_multi_writable("title", "VorbisComments", &tag));
  EXPECT_FALSE(kolo::media::vorbis_multi_writable("title", "Id3v2", nullptr));
}

}  // namespace
