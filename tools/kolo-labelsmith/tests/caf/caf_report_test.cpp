#include "caf/caf_fields.h"

#include "caf/caf_fixtures.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::media::Json;

Json report_of(const ByteVec& chunks, uint16_t flags = 0) {
  MemoryHost host(caf_file(chunks, flags));
  auto file = kolo::caf::read_chunks(host.stream(false));
  EXPECT_TRUE(file) << file.error();
  return file ? kolo::caf::report(*file) : Json();
}

bool has(const Json& list, const std::string& text) { return std::find(list.begin(), list.end(), text) != list.end(); }

TEST(CafReport, FileWithoutInformation) {
  Json report = report_of(desc_chunk() + data_chunk());
  EXPECT_EQ(report["fields"]["title"], "");
  EXPECT_EQ(report["multiple"]["title"], Json::array());
  EXPECT_EQ(report["writableFields"].size(), 22u);
  EXPECT_EQ(report["multiWritableFields"].size(), 12u);
  EXPECT_EQ(report["reservedCustomNames"].size(), 26u);
  EXPECT_EQ(report["raw"], Json::array());
  EXPECT_EQ(report["warnings"], Json({"CAF has no standard embedded-picture field; other chunks are preserved"}));
  std::vector<std::string> order;
  for (const auto& [k, v] : report.items()) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"ok", "format", "tagType", "fields", "multiple", "writableFields",
                                             "multiWritableFields", "customNameStyle", "reservedCustomNames",
                                             "custom", "customWritable", "customMultiple", "artwork",
                                             "artworkWritable", "artworkWarning", "raw", "warnings",
                                             "sourceReadOnly", "valueSeparator"}));
}

TEST(CafReport, AliasesListsAndMidi) {
  Json report = report_of(desc_chunk() + caf_chunk("midi", {}) +
                          info_chunk({{"date", "1999"}, {"track", "1"}, {"track number", "2"}, {"artist", "A,B"},
                                      {"comment", "a, b"}}) +
                          data_chunk());
  EXPECT_EQ(report["fields"]["year"], "1999");
  EXPECT_TRUE(has(report["writableFields"], "year"));
  EXPECT_EQ(report["fields"]["track"], "1");
  EXPECT_FALSE(has(report["writableFields"], "track"));
  EXPECT_TRUE(has(report["warnings"], "track: native CAF values are read only"));
  EXPECT_EQ(report["fields"]["artist"], "A");
  EXPECT_EQ(report["multiple"]["artist"], Json({"A", "B"}));
  EXPECT_TRUE(has(report["warnings"], "artist: comma-separated values; use Values to keep every entry"));
  EXPECT_EQ(report["fields"]["comment"], "a, b");
  EXPECT_FALSE(has(report["warnings"], "comment: comma-separated values; use Values to keep every entry"));
  EXPECT_FALSE(has(report["writableFields"], "key"));
  EXPECT_FALSE(has(report["writableFields"], "bpm"));
  EXPECT_TRUE(has(report["warnings"], "bpm: native CAF values are read only"));
  EXPECT_TRUE(has(report["writableFields"], "title"));
}

TEST(CafReport, ReadOnlyFileListsNothingWritable) {
  Json report = report_of(desc_chunk() + data_chunk(), 1);
  EXPECT_EQ(report["writableFields"], Json::array());
  EXPECT_EQ(report["multiWritableFields"], Json::array());
  EXPECT_EQ(report["customWritable"], false);
  EXPECT_EQ(report["sourceReadOnly"], true);
  EXPECT_EQ(report["warnings"].size(), 2u + 22u);
}

TEST(CafReport, RawAndCustomEntries) {
  Json report = report_of(desc_chunk() +
                          info_chunk({{".hidden", "secret"}, {"MOOD", "a,,b"}, {"mood", "x"}, {"ISRC", "X"},
                                      {"Good", "a,b"}}) +
                          data_chunk());
  EXPECT_EQ(report["raw"][0], Json::parse(R"({"key":".hidden","value":"[private CAF value retained]","size":6,"readOnly":true})"));
  EXPECT_EQ(report["raw"].size(), 5u);
  EXPECT_EQ(report["custom"], Json::parse(R"([
      {"key":"MOOD","value":"a,,b","values":["a","","b"],"readOnly":true},
      {"key":"mood","value":"x","values":["x"],"readOnly":true},
      {"key":"Good","value":"a,b","values":["a","b"],"readOnly":false}])"));
  Json invalid = report_of(desc_chunk() + info_chunk({{"\xFF", "v"}}) + data_chunk());
  EXPECT_EQ(invalid["custom"], Json::parse(R"([{"key":"[invalid key]","value":"v","values":["v"],"readOnly":true}])"));

  std::vector<std::pair<std::string, std::string>> many;
  for (int i = 0; i < 600; ++i) many.emplace_back(std::string(1, 'K').append(std::to_string(i)), "v");
  EXPECT_EQ(report_of(desc_chunk() + info_chunk(many) + data_chunk())["raw"].size(), 512u);
}

TEST(CafReport, CustomNameRule) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {{"MOOD", true}, {"\xC3\x89t\xC3\xA9", true}, {"mood", false}, {".Hidden", false},
               {"Recorded date", false}, {"ISRC", false}, {" MOOD", false}};
  for (const auto& c : cases) EXPECT_EQ(kolo::caf::check_custom_name(c.name).ok(), c.ok) << c.name;
  EXPECT_EQ(kolo::caf::check_custom_name("mood").error(),
            "CAF custom names need an uppercase character; reserved/private/date names are protected");
}

}  // namespace
