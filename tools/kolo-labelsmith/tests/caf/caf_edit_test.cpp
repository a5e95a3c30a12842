#include "caf/caf_edit.h"

#include "caf/caf_fixtures.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::testing;
using kolo::media::Json;

kolo::media::Result<Json> run(MemoryHost& host, const Json& edits) {
  return kolo::caf::edit(host.stream(true), &edits);
}

ByteVec with_info(const std::vector<std::pair<std::string, std::string>>& entries, const ByteVec& tail = {}) {
  return caf_file(desc_chunk() + info_chunk(entries, tail) + data_chunk());
}

TEST(CafEdit, InsertsAnInformationChunkBeforeTheAudio) {
  MemoryHost host(caf_file(desc_chunk() + data_chunk()));
  auto report = run(host, Json{{"title", "Song"}});
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["fields"]["title"], "Song");
  EXPECT_EQ(host.data, caf_file(desc_chunk() + info_chunk({{"title", "Song"}}) + data_chunk()));
  EXPECT_EQ(info_chunk({{"title", "Song"}}).size(), 12u + 15u);
}

TEST(CafEdit, RewritesEntriesInPlace) {
  MemoryHost host(with_info({{"date", "1999"}, {"MOOD", "x"}, {".priv", "p"}, {"title", "Old"}}, ByteVec{9}));
  ASSERT_TRUE(run(host, Json{{"year", "2001"}, {"title", ""}, {"__values", {{"artist", {"A", "B"}}}},
                             {"__custom", {{"MOOD", {"calm", "warm"}}, {"NEW", {"n"}}}}}));
  EXPECT_EQ(host.data, with_info({{"date", "2001"}, {"MOOD", "calm,warm"}, {".priv", "p"}, {"artist", "A,B"},
                                  {"NEW", "n"}},
                                 ByteVec{9}));
  // The report shows A as the artist, so a plain edit with A changes nothing.
  const ByteVec before = host.data;
  ASSERT_TRUE(run(host, Json{{"artist", "A"}, {"comment", ""}, {"__artwork", Json::array()}}));
  EXPECT_EQ(host.data, before);
  ASSERT_TRUE(run(host, Json{{"comment", "a, b"}}));
  auto file = kolo::caf::read_chunks(host.stream(false));
  EXPECT_EQ(file->info.entries.back().value, "a, b");
}

TEST(CafEdit, RefusesBadDocuments) {
  const ByteVec file = caf_file(desc_chunk() + caf_chunk("midi", {}) +
                                info_chunk({{"track", "1"}, {"track number", "2"}, {"BAD", "a,,b"}}) + data_chunk());
  Json many = Json::object();
  for (int i = 0; i < 129; ++i) many[std::string(1, 'N').append(std::to_string(i))] = Json::array({"x"});
  const struct {
    Json edits;
    const char* message;
  } cases[] = {
      {Json::array(), "Edits must be an object"},
      {Json{{"fields", Json::object()}}, "Unknown CAF edit field"},
      {Json{{"__artwork", nullptr}}, "CAF has no standard embedded-picture field"},
      {Json{{"__values", 1}}, "__values must be an object"},
      {Json{{"__custom", 1}}, "__custom must be an object"},
      {Json{{"__values", {{"year", {"1"}}}}}, "Unknown CAF multiple-value field"},
      {Json{{"title", 5}}, "CAF fields must be strings"},
      {Json{{"title", std::string(1, '\0')}}, "Invalid CAF field"},
      {Json{{"track", "3"}}, "Conflicting CAF aliases are read only"},
      {Json{{"bpm", "120"}}, "MIDI overrides CAF key/tempo text"},
      {Json{{"__values", {{"artist", {"A,B"}}}}}, "CAF list values cannot contain commas; commas separate native values"},
      {Json{{"__custom", many}}, "At most 128 CAF custom edits"},
      {Json{{"__custom", {{"mood", {"x"}}}}}, "CAF custom names need an uppercase character; reserved/private/date names are protected"},
      {Json{{"__custom", {{"BAD", Json::array()}}}}, "Each value must contain 1–4096 characters and no NUL"},
  };
  for (const auto& c : cases) {
    MemoryHost host(file);
    auto report = run(host, c.edits);
    ASSERT_FALSE(report) << c.edits.dump();
    EXPECT_EQ(report.error(), c.message) << c.edits.dump();
    EXPECT_EQ(host.data, file);
  }
  MemoryHost host(file);
  EXPECT_TRUE(run(host, Json{{"track", "1"}}));
  EXPECT_EQ(host.data, file);
}

TEST(CafEdit, ReadOnlySourceAcceptsOnlyUnchangedEdits) {
  const ByteVec file = caf_file(desc_chunk() + info_chunk({{"title", "T"}}) + data_chunk(), 1);
  MemoryHost host(file);
  const Json unchanged{{"title", "T"}};
  auto same = kolo::caf::edit(host.stream(false), &unchanged);
  EXPECT_TRUE(same);
  EXPECT_EQ(run(host, Json{{"title", "U"}}).error(), "CAF source is read only");
}

TEST(CafEdit, EmptyValueListRemovesAnEmptyEntry) {
  MemoryHost host(with_info({{"title", ""}, {"MOOD", ""}}));
  ASSERT_TRUE(run(host, Json{{"__values", {{"title", Json::array()}}}, {"__custom", {{"MOOD", Json::array()}}}}));
  EXPECT_EQ(host.data, with_info({}));
}

TEST(CafEdit, EditsTheEncoderFixture) {
  MemoryHost host(read_file(std::string(KOLO_TEST_DATA_DIR) + "/caf/data/tiny_pcm.caf"));
  auto report = run(host, Json{{"title", "Longer title"}, {"__custom", {{"MOOD", {"calm"}}}}});
  ASSERT_TRUE(report) << report.error();
  EXPECT_EQ((*report)["fields"]["title"], "Longer title");
  EXPECT_EQ((*report)["custom"][0]["key"], "MOOD");
}

}  // namespace
