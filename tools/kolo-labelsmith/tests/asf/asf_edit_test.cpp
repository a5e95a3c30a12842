#include "asf/asf_edit.h"

#include "asf/asf_fixtures.h"
#include "media/value_rules.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::media::Json;

ByteVec tiny_wma() { return read_file(std::string(KOLO_TEST_DATA_DIR) + "/asf/data/tiny.wma"); }

std::string tiny_png() {
  std::string png("\x89PNG\r\n\x1A\n", 8);
  png += std::string("\0\0\0\x0D", 4) + "IHDR";
  png += std::string("\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 13);
  return png + std::string(4, '\0');
}

kolo::media::Result<Json> run(MemoryHost& host, const Json& edits) {
  return kolo::asf::edit(host.stream(true), &edits);
}

Json inspect(MemoryHost& host) {
  auto report = kolo::asf::edit(host.stream(false), nullptr);
  EXPECT_TRUE(report) << report.error();
  return report ? *report : Json();
}

ByteVec picture_value(uint8_t type, const std::string& mime, const std::string& description, const std::string& data,
                      bool terminate_mime = true) {
  return ByteVec{type} + le_bytes(data.size(), 4) + utf16(mime, terminate_mime) + utf16(description) + text_bytes(data);
}

TEST(AsfReport, ReadsTheEncoderFixture) {
  MemoryHost host(tiny_wma());
  Json report = inspect(host);
  EXPECT_EQ(report["format"], "Asf");
  EXPECT_EQ(report["fields"]["title"], "Tiny");
  EXPECT_EQ(report["fields"]["album"], "Disc");
  EXPECT_EQ(report["reservedCustomNames"].size(), 24u);
  std::vector<std::string> order;
  for (const auto& [k, v] : report.items()) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"ok", "format", "tagType", "fields", "multiple", "writableFields",
                                             "multiWritableFields", "customNameStyle", "reservedCustomNames",
                                             "custom", "customWritable", "customMultiple", "artwork",
                                             "artworkWritable", "raw", "warnings", "sourceReadOnly"}));
}

TEST(AsfReport, OrdersValuesByStorageAndFlagsTypedOnes) {
  MemoryHost host(asf_file({extended_content({{"TITLE", utf16("second")}, {"WM/Year", le_bytes(2001, 4), 3},
                                              {"WM/Genre", ByteVec{1, 0}, 2}}),
                            content_description({"first", "", "", "", ""}),
                            header_extension(library({metadata_record({"Mood", utf16("x")}, 0, 1)}))}));
  Json report = inspect(host);
  EXPECT_EQ(report["multiple"]["title"], Json({"first", "second"}));
  EXPECT_EQ(report["fields"]["year"], "2001");
  EXPECT_EQ(report["fields"]["genre"], "");
  const Json writable = report["writableFields"];
  EXPECT_NE(std::find(writable.begin(), writable.end(), "year"), writable.end());
  EXPECT_EQ(std::find(writable.begin(), writable.end(), "genre"), writable.end());
  EXPECT_EQ(report["warnings"], Json({"title: multiple values; use Values to retain every entry",
                                      "genre: scoped/typed or over-limit ASF values; read only"}));
  EXPECT_EQ(report["raw"][0]["key"], "Title");
  EXPECT_EQ(report["raw"][2]["readOnly"], true);
  EXPECT_EQ(report["custom"], Json::parse(R"([{"key":"Mood","values":["x"],"value":"x","readOnly":true}])"));
}

TEST(AsfEdit, UnchangedDocumentsWriteNothing) {
  const ByteVec file = asf_file({extended_content({{"WM/Year", le_bytes(2001, 4), 3}})}, opts([](AsfOptions& o) { o.flags = 3; }));
  for (const Json& edits : {Json::object(), Json{{"year", "2001"}}, Json{{"title", ""}},
                            Json{{"__artwork", Json::array()}}}) {
    MemoryHost host(file);
    EXPECT_TRUE(run(host, edits)) << edits.dump();
    EXPECT_EQ(host.data, file);
  }
  MemoryHost host(file);
  EXPECT_EQ(run(host, Json{{"year", "2002"}}).error(), "Protected/unmodeled ASF is read only");
  EXPECT_EQ(run(host, Json{{"__custom", {{"Mood", {"x"}}}}}).error(), "ASF is read only");
}

TEST(AsfEdit, RefusesBadDocuments) {
  const ByteVec file = asf_file({extended_content({{"WM/Year", ByteVec{1, 0, 0, 0}, 2}})});
  Json many = Json::object();
  for (int i = 0; i < 129; ++i) many["Name" + std::to_string(i)] = Json::array({"x"});
  Json pictures = Json::array();
  for (int i = 0; i < 65; ++i) pictures.push_back(Json::object());
  const struct {
    Json edits;
    const char* message;
  } cases[] = {
      {Json::array(), "Edits must be an object"},
      {Json{{"fields", Json::object()}}, "Unknown ASF edit field"},
      {Json{{"__lyrics", Json::array()}}, "Unknown ASF edit field"},
      {Json{{"__values", {{"year", {"1"}}}}}, "Unknown ASF multiple-value field"},
      {Json{{"__values", 2}}, "__values must be an object"},
      {Json{{"title", 1}}, "Fields must be strings"},
      {Json{{"title", std::string(65537, 'x')}}, "Invalid ASF field"},
      {Json{{"year", "1999"}}, "Scoped/non-text native ASF values are read only"},
      {Json{{"__custom", many}}, "At most 128 custom edits are supported"},
      {Json{{"__custom", {{"title", {"x"}}}}}, "Reserved/duplicate ASF custom name"},
      {Json{{"__custom", {{"wm/picture", {"x"}}}}}, "Reserved/duplicate ASF custom name"},
      {Json{{"__custom", {{"Mood", {"x"}}, {"MOOD", {"y"}}}}}, "Reserved/duplicate ASF custom name"},
      {Json{{"__custom", {{" Mood", {"x"}}}}}, "Custom names must contain 1–128 characters without surrounding spaces or control characters"},
      {Json{{"__artwork", Json::object()}}, "Artwork must be an array"},
      {Json{{"__artwork", pictures}}, "At most 64 pictures are supported"},
      {Json{{"title", std::string(32767, 'x')}}, "ASF content string exceeds WORD length"},
  };
  for (const auto& c : cases) {
    MemoryHost host(file);
    auto report = run(host, c.edits);
    ASSERT_FALSE(report) << c.message;
    EXPECT_EQ(report.error(), c.message);
    EXPECT_EQ(host.data, file);
  }
}

TEST(AsfEdit, WritesFieldsAndReadsTheHeaderBack) {
  MemoryHost host(asf_file({content_description({"Old", "", "", "", ""}), extended_content({{"TITLE", utf16("x")}})}));
  auto report = run(host, Json{{"title", ""}, {"__values", {{"artist", {"A", "B"}}}},
                               {"album", std::string(32767, 'a')}, {"__custom", {{"Rating", {"PG"}}}}});
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["fields"]["title"], "");
  EXPECT_EQ((*report)["fields"]["artist"], "A");
  EXPECT_EQ((*report)["multiple"]["artist"], Json({"A", "B"}));
  EXPECT_EQ((*report)["custom"][0]["key"], "Rating");
  auto file = kolo::asf::read_file(host.stream(false));
  ASSERT_TRUE(file) << file.error();
  EXPECT_FALSE(file->header.read_only);
  const auto& objects = file->header.objects;
  ASSERT_EQ(objects.size(), 4u);
  const auto& cd = std::get<kolo::asf::AsfContentDescription>(objects[1].body);
  EXPECT_TRUE(cd.strings[0].empty());
  EXPECT_EQ(cd.strings[1], utf16("A"));
  EXPECT_EQ(cd.strings[4], utf16("PG"));
  EXPECT_TRUE(std::get<kolo::asf::AsfAttributeList>(objects[2].body).attributes.empty());
  const auto& ext = std::get<kolo::asf::AsfHeaderExtension>(objects[3].body);
  const auto& library = std::get<kolo::asf::AsfAttributeList>(ext.children[0].body).attributes;
  ASSERT_EQ(library.size(), 2u);
  EXPECT_EQ(library[0].name, "Author");
  EXPECT_EQ(library[1].name, "WM/AlbumTitle");
}

TEST(AsfEdit, ShortAlbumsStayInTheExtendedContent) {
  MemoryHost host(asf_file({}));
  ASSERT_TRUE(run(host, Json{{"album", std::string(32766, 'a')}}));
  auto file = kolo::asf::read_file(host.stream(false));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->header.objects[1].guid, kolo::asf::kExtendedContentGuid);
}

TEST(AsfEdit, EditsTheEncoderFixtureAndUpdatesTheFileSize) {
  const ByteVec original = tiny_wma();
  MemoryHost host(original);
  auto report = run(host, Json{{"comment", "Hello"}});
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["fields"]["comment"], "Hello");
  EXPECT_EQ((*report)["sourceReadOnly"], false);
  auto file = kolo::asf::read_file(host.stream(false));
  ASSERT_TRUE(file);
  const auto& props = std::get<kolo::asf::AsfRaw>(file->header.objects[0].body);
  EXPECT_EQ(*kolo::asf::read_qword(props.payload, 16), host.data.size());
  // Everything after the header is untouched.
  const size_t old_header = original.size() - (host.data.size() - file->header_bytes.size());
  EXPECT_TRUE(std::equal(original.begin() + static_cast<std::ptrdiff_t>(old_header), original.end(),
                         host.data.begin() + static_cast<std::ptrdiff_t>(file->header_bytes.size())));
}

TEST(AsfEdit, PicturesAreReportedAndReplaced) {
  const std::string png = tiny_png();
  MemoryHost host(asf_file({header_extension(library({metadata_record({"WM/Picture", picture_value(3, "image/png", "Front", png), 1})}))}));
  Json report = inspect(host);
  ASSERT_EQ(report["artwork"].size(), 1u);
  EXPECT_EQ(report["artwork"][0]["description"], "Front");
  EXPECT_EQ(report["artworkWritable"], true);
  ASSERT_TRUE(run(host, Json{{"__artwork", report["artwork"]}}));

  Json changed = report["artwork"];
  changed[0]["type"] = 4;
  ASSERT_TRUE(run(host, Json{{"__artwork", changed}}));
  EXPECT_EQ(inspect(host)["artwork"][0]["type"], 4);
  ASSERT_TRUE(run(host, Json{{"__artwork", Json::array()}}));
  EXPECT_EQ(inspect(host)["artwork"], Json::array());
}

TEST(AsfEdit, UnreadablePicturesBlockArtworkEdits) {
  MemoryHost host(asf_file({header_extension(library({metadata_record({"WM/Picture", picture_value(3, "image/png", "d", "x", false), 1})}))}));
  Json report = inspect(host);
  EXPECT_EQ(report["artwork"], Json::array());
  EXPECT_EQ(report["artworkWritable"], false);
  EXPECT_EQ(report["warnings"].back(), "WM/Picture: Truncated ASF picture string; retained without editing");
  EXPECT_EQ(run(host, Json{{"__artwork", Json::array({Json::object()})}}).error(), "ASF native artwork is read only");

  std::vector<ByteVec> many;
  for (int i = 0; i < 65; ++i) many.push_back(metadata_record({"WM/Picture", ByteVec{1}, 1}));
  MemoryHost crowded(asf_file({header_extension(library(many))}));
  EXPECT_EQ(kolo::asf::edit(crowded.stream(false), nullptr).error(), "ASF exceeds 64 pictures");
}

}  // namespace
