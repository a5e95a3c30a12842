#include "mp4/ilst_edit.h"
#include "mp4/item_fields.h"

#include "mp4_builder.h"
#include "support/media_run.h"

#include <gtest/gtest.h>

namespace {

namespace mp4 = kolo::testing::mp4;
using kolo::json::Value;
using kolo::testing::MemoryHost;

struct Outcome {
  std::string error;
  Value report;
  bool written = false;
};

Outcome run(const std::string& list, const std::optional<Value>& edits) {
  MemoryHost host(mp4::bytes(mp4::file(list)));
  const auto before = host.data;
  auto r = kolo::ilst::edit(host.stream(edits.has_value()), edits);
  return {r ? "" : r.error(), r ? *r : Value(), host.data != before};
}

const std::string kTitle = mp4::item("\xA9nam", mp4::text("Song"));

TEST(Mp4Report, EmptyListAndMemberOrder) {
  auto r = run("", std::nullopt);
  ASSERT_EQ(r.error, "");
  std::vector<std::string> keys;
  for (const auto& [k, v] : r.report.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"ok", "format", "tagType", "fields", "multiple", "writableFields",
                                            "multiWritableFields", "customNameStyle", "customNameHint",
                                            "reservedCustomNames", "custom", "customWritable", "customMultiple",
                                            "artwork", "artworkWritable", "raw", "warnings"}));
  EXPECT_EQ(r.report["writableFields"].size(), 21u);
  EXPECT_EQ(r.report["multiWritableFields"].size(), 11u);
  EXPECT_EQ(r.report["reservedCustomNames"].size(), 80u);
  EXPECT_EQ(r.report["reservedCustomNames"][0], "----:com.apple.iTunes:DISCSUBTITLE");
  EXPECT_EQ(r.report["reservedCustomNames"][1], "DISCSUBTITLE");
  EXPECT_EQ(r.report["fields"]["title"], "");
}

TEST(Mp4Report, ReadOnlyAndMultipleValues) {
  struct Case {
    const char* name;
    std::string list;
    const char* field;
    bool writable;
    const char* warning;  // last warning expected, or ""
  };
  const Case cases[] = {
      {"two titles", mp4::item("\xA9nam", mp4::text("a") + mp4::text("b")), "title", true,
       "title: multiple values; use Values to retain every entry"},
      {"integer title", mp4::item("\xA9nam", mp4::data(21, "\1")), "title", false,
       "title: unsupported/over-limit native data; read only"},
      {"empty title", mp4::item("\xA9nam", mp4::text("")), "title", false,
       "title: unsupported/over-limit native data; read only"},
      {"6-byte trkn", mp4::item("trkn", mp4::data(0, std::string(6, '\0'))), "track", false,
       "track: unsupported/over-limit native data; read only"},
      {"6-byte disk", mp4::item("disk", mp4::data(0, std::string("\0\0\0\1\0\2", 6))), "disc", true, ""},
      {"two tempos", mp4::item("tmpo", mp4::data(21, "\1") + mp4::data(21, "\2")), "bpm", false,
       "bpm: unsupported/over-limit native data; read only"},
  };
  for (const auto& c : cases) {
    auto r = run(c.list, std::nullopt);
    ASSERT_EQ(r.error, "") << c.name;
    bool listed = false;
    for (const auto& f : r.report["writableFields"]) listed |= f == c.field;
    EXPECT_EQ(listed, c.writable) << c.name;
    if (*c.warning) EXPECT_EQ(r.report["warnings"].back(), c.warning) << c.name;
    else EXPECT_TRUE(r.report["warnings"].empty()) << c.name;
  }
}

TEST(Mp4Report, CustomEntriesAndRawCut) {
  const std::string list = mp4::freeform("com.apple.iTunes", "MY FIELD", mp4::text("v")) +
                           mp4::freeform("studio", "x:y", mp4::text("w")) +
                           mp4::freeform("com.apple.iTunes", "conductor", mp4::text("c")) +
                           mp4::item("\xA9nam", mp4::text(std::string(2000, 'a')));
  auto r = run(list, std::nullopt);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.report["custom"].size(), 2u);
  EXPECT_EQ(kolo::json::dump_compact(r.report["custom"][0]),
            R"({"key":"MY FIELD","nativeKey":"----:com.apple.iTunes:MY FIELD","value":"v","values":["v"],"readOnly":false})");
  EXPECT_EQ(r.report["custom"][1]["key"], "----:studio:x:y");
  EXPECT_EQ(r.report["raw"].size(), 4u);
  EXPECT_EQ(r.report["raw"][3]["value"].get<std::string>().size(), 1024u);
  EXPECT_EQ(r.report["fields"]["title"].get<std::string>().size(), 2000u);
}

TEST(Mp4Report, TooManyPicturesFailTheReport) {
  std::string pictures;
  for (int i = 0; i < 65; ++i) pictures += mp4::data(14, "p");
  EXPECT_EQ(run(mp4::item("covr", pictures), std::nullopt).error, "Embedded artwork exceeds 64 pictures");
}

TEST(Mp4CustomNames, Rules) {
  struct Case {
    const char* name;
    const char* error;
  };
  const Case cases[] = {
      {"ISRC", "Reserved MP4 name; use its dedicated field"},
      {"isrc", "Reserved MP4 name; use its dedicated field"},
      {"----:COM.APPLE.ITUNES:Isrc", "Reserved MP4 name; use its dedicated field"},
      {"a:b", "Use a plain name or ----:namespace:name"},
      {"----:nocolon", "Use ----:namespace:name for MP4 freeform tags"},
      {"----::name", "MP4 namespace/name must be nonempty and have no edge spaces"},
      {"----:mean:", "MP4 namespace/name must be nonempty and have no edge spaces"},
      {"----: mean:name", "MP4 namespace/name must be nonempty and have no edge spaces"},
      {"FOO", ""},
      {"----:studio:a:b", ""},
  };
  for (const auto& c : cases) {
    auto r = kolo::ilst::parse_custom_ident(c.name);
    EXPECT_EQ(r ? "" : r.error(), c.error) << c.name;
  }
}

TEST(Mp4Edit, NumberFields) {
  struct Case {
    const char* field;
    const char* value;
    const char* error;  // "" = accepted
    const char* shown;
  };
  const Case cases[] = {
      {"track", "3/12", "", "3/12"},     {"track", "3", "", "3"},          {"track", "+3", "", "3"},
      {"track", "003", "", "3"},         {"track", "3/", "MP4 totals must be 0–65535", ""},
      {"track", "/3", "MP4 numeric values must be 0–65535", ""},
      {"track", "-1", "MP4 numeric values must be 0–65535", ""},
      {"track", "65536", "MP4 numeric values must be 0–65535", ""},
      {"track", "3a", "MP4 numeric values must be 0–65535", ""},
      {"track", "3/65536", "MP4 totals must be 0–65535", ""},
      {"disc", "1/2", "", "1/2"},        {"bpm", "120", "", "120"},
      {"bpm", "120/2", "BPM cannot have a total", ""},
      {"bpm", "abc/2", "MP4 numeric values must be 0–65535", ""},
  };
  for (const auto& c : cases) {
    auto r = run(kTitle, Value{{c.field, c.value}});
    EXPECT_EQ(r.error, c.error) << c.field << "=" << c.value;
    if (!*c.error) {
      EXPECT_EQ(r.report["fields"][c.field], c.shown) << c.field << "=" << c.value;
    }
  }
}

TEST(Mp4Edit, RefusalsBeforeAnyWrite) {
  struct Case {
    const char* name;
    std::string list;
    Value edits;
    const char* error;
  };
  Value many_custom = Value::object();
  for (int i = 0; i < 129; ++i) many_custom[std::to_string(i) + "x"] = {"v"};
  Value sixty_five = Value::array();
  for (int i = 0; i < 65; ++i) sixty_five.push_back("v");
  const Case cases[] = {
      {"lyrics member", kTitle, {{"__lyrics", "x"}, {"title", 5}}, "Unknown metadata field"},
      {"not an object", kTitle, Value::array(), "Edits must be an object"},
      {"title not text", kTitle, {{"title", 5}}, "Fields must be strings"},
      {"title too long", kTitle, {{"title", std::string(65537, 'a')}}, "Invalid metadata field"},
      {"title with NUL", kTitle, {{"title", std::string("a\0b", 3)}}, "Invalid metadata field"},
      {"publisher", kTitle, {{"publisher", "Label"}}, "publisher has unsupported data; original preserved"},
      {"values of comment", kTitle, {{"__values", {{"comment", {"a"}}}}}, "Unknown multiple-value field"},
      {"values of publisher", kTitle, {{"__values", {{"publisher", {"a"}}}}},
       "Multiple-value field contains unsupported data"},
      {"65 values", kTitle, {{"__values", {{"title", sixty_five}}}}, "At most 64 values are supported"},
      {"values not object", kTitle, {{"__values", 1}}, "__values must be an object"},
      {"129 custom", kTitle, {{"__custom", many_custom}}, "At most 128 custom edits are supported"},
      {"duplicate identity", kTitle, {{"__custom", {{"FOO", {"a"}}, {"----:com.apple.iTunes:FOO", {"b"}}}}},
       "Duplicate MP4 custom identity"},
      {"custom over a picture", mp4::freeform("com.apple.iTunes", "PIC", mp4::data(14, "p")),
       {{"__custom", {{"PIC", {"a"}}}}}, "Atom contains non-text data; it is read only"},
      {"picture type", kTitle,
       {{"__artwork", {{{"mime", "image/png"}, {"type", 3}, {"description", ""},
                        {"data", "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg=="}}}}},
       "MP4 pictures have no type or description; use Other and an empty description"},
      {"flagged file", mp4::item("\xA9nam", mp4::data(1, "x", 0, 1)), {{"title", "new"}},
       "MP4 locale/flags or unmodeled child data require a preserving adapter; original retained"},
  };
  for (const auto& c : cases) {
    auto r = run(c.list, c.edits);
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_FALSE(r.written) << c.name;
  }
}

TEST(Mp4Edit, UnchangedEditsWriteNothing) {
  const std::string list = kTitle + mp4::item("covr", mp4::data(14, "p"));
  auto inspected = run(list, std::nullopt);
  auto r = run(list, Value{{"title", "Song"}, {"publisher", ""}, {"__artwork", inspected.report["artwork"]}});
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.written);

  auto flagged = run(mp4::item("\xA9nam", mp4::data(1, "x", 0, 1)), Value{{"title", "x"}});
  EXPECT_EQ(flagged.error, "");
  EXPECT_FALSE(flagged.written);
  EXPECT_TRUE(flagged.report["sourceReadOnly"].get<bool>());
  EXPECT_EQ(flagged.report["warnings"].back().get<std::string>().substr(0, 28), "Localized/flagged or unmodel");
  EXPECT_TRUE(flagged.report["writableFields"].empty());
}

TEST(Mp4Edit, RewrittenItemsMoveToTheEndAndReadBack) {
  const std::string list = kTitle + mp4::item("\xA9" "ART", mp4::text("A")) +
                           mp4::item("\xA9" "alb", mp4::text("B"));
  auto r = run(list, Value{{"title", "New"}, {"__values", {{"album", {"x", "y"}}}},
                           {"__custom", {{"Mine", {"1"}}}}, {"__artwork", Value::array()}});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.written);
  std::vector<std::string> keys;
  for (const auto& raw : r.report["raw"]) keys.push_back(raw["key"]);
  EXPECT_EQ(keys, (std::vector<std::string>{"\xC2\xA9" "ART", "\xC2\xA9nam", "\xC2\xA9" "alb",
                                            "----:com.apple.iTunes:Mine"}));
  EXPECT_EQ(r.report["multiple"]["album"], (Value{"x", "y"}));
  auto cleared = run(list, Value{{"title", ""}});
  EXPECT_EQ(cleared.report["fields"]["title"], "");
  EXPECT_EQ(cleared.report["raw"].size(), 2u);
}

TEST(Mp4Edit, RealFilesStayDecodableWithMovieAtEitherEnd) {
  for (const char* name : {"tagged.m4a", "faststart.m4a"}) {
    MemoryHost host(kolo::testing::fixture(name));
    host.max_transfer = 100;  // short counts everywhere
    auto reply = kolo::testing::edit(host, Value{{"title", "Neue Überschrift"}, {"album", std::string(3000, 'x')},
                                                 {"track", "4/9"}});
    ASSERT_TRUE(reply.ok()) << name << " " << reply.text;
    EXPECT_TRUE(kolo::testing::decodes_cleanly(host.data, ".m4a")) << name;
    auto again = kolo::testing::inspect(host);
    EXPECT_EQ(again.json["fields"]["title"], "Neue Überschrift") << name;
    EXPECT_EQ(again.json["fields"]["track"], "4/9") << name;
    // Shrinking back also keeps the chunk offsets right.
    ASSERT_TRUE(kolo::testing::edit(host, Value{{"album", ""}}).ok()) << name;
    EXPECT_TRUE(kolo::testing::decodes_cleanly(host.data, ".m4a")) << name;
  }
}

TEST(Mp4Edit, FileWithoutItemListGetsOne) {
  MemoryHost host(mp4::bytes(mp4::box("ftyp", "M4A \0\0\0\0") + mp4::box("moov", mp4::box("mvhd", "")) +
                             mp4::box("mdat", "x")));
  auto r = kolo::ilst::edit(host.stream(true), Value{{"title", "T"}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["fields"]["title"], "T");
}

}  // namespace

namespace {

TEST(Mp4Edit, ItemListDirectlyInTheMovieBoxIsEditedInPlace) {
  const std::string file = mp4::box("ftyp", "M4A ") +
                           mp4::box("moov", mp4::meta(mp4::hdlr() + mp4::box("ilst", kTitle))) +
                           mp4::box("mdat", "x");
  MemoryHost host(mp4::bytes(file));
  auto r = kolo::ilst::edit(host.stream(true), Value{{"title", "Moved"}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)["fields"]["title"], "Moved");
  kolo::ilst::ScanState state;
  EXPECT_TRUE(kolo::ilst::scan_boxes(host.stream(false), 0, host.data.size(), 0, state));
}

}  // namespace
