#include "providers/providers.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::providers {
namespace {

using testing::ByteVec;
using testing::operator+;

TEST(ProviderCatalog, ShapeAndOrder) {
  const auto& c = catalog();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c.begin().key(), "schemaVersion");
  EXPECT_EQ(c["schemaVersion"], 1);
  EXPECT_EQ(c["researchDate"], "2026-10-04");
  const auto& rows = c["providers"];
  ASSERT_EQ(rows.size(), 37u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : rows[0].items()) {
    keys.push_back(key);
    EXPECT_TRUE(value.is_string());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"code", "name", "kind", "basis", "source", "evidence", "note"}));
  EXPECT_EQ(rows[0]["code"], "SC");
  EXPECT_EQ(rows[2]["note"], "");
  EXPECT_EQ(rows[36]["code"], "BKD");
  for (const auto& row : rows) EXPECT_EQ(normalize_code(row["code"].get<std::string>()), row["code"]);
}

TEST(ProviderCode, Normalizing) {
  struct Case { std::string text; std::optional<std::string> code; };
  const Case cases[] = {
      {" sc ", "SC"}, {"\u3000k9\t", "K9"}, {"ABC", "ABC"}, {"ABCD", {}}, {"S-C", {}},
      {"", {}},       {"  ", {}},          {"\u00E9", {}}, {"S C", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_code(c.text), c.code) << c.text;
  EXPECT_TRUE(catalog_contains("DAM"));
  EXPECT_FALSE(catalog_contains("dam"));
  EXPECT_FALSE(catalog_contains("XYZ"));
}

TEST(ProviderCode, FileNames) {
  struct Case { std::string name; std::string display; std::optional<std::string> code; };
  const Case cases[] = {
      {"[SC] Artist - Title", "Artist - Title", "SC"},
      {"Artist - Title [sf]", "Artist - Title", "SF"},
      {"  [SC] Title  ", "Title", "SC"},
      {"Artist [SC] - Title", "Artist [SC] - Title", {}},
      {"[ SC] Title", "[ SC] Title", {}},
      {"[SC]", "[SC]", {}},
      {"[SC][SF] Title", "[SC][SF] Title", {}},
      {"[XYZ] Title", "[XYZ] Title", {}},
      {"]SC[ Title", "]SC[ Title", {}},
      {"[] Title", "[] Title", {}},
  };
  for (const auto& c : cases) {
    const auto r = split_filename_provider(c.name);
    EXPECT_EQ(r.display, c.display) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
  }
}

lib::Id3Frame frame(std::string id, const ByteVec& payload, uint8_t flag = 0) {
  lib::Id3Frame f;
  f.raw = testing::frame(id, payload, 4, flag);
  f.id = std::move(id);
  f.flags = {flag, 0};
  return f;
}

TEST(ProviderCode, KaraokeProviderFrame) {
  const auto provider = [](std::string value, uint8_t flag = 0) {
    return frame("TXXX", ByteVec{3} + testing::text_bytes("KARAOKE_PROVIDER") + ByteVec{0} + testing::text_bytes(value),
                 flag);
  };
  const auto other = frame("TXXX", ByteVec{3, 'k', 0, 'x'});
  const auto unreadable = frame("TXXX", ByteVec{3});
  struct Case { std::vector<lib::Id3Frame> frames; bool present; std::optional<std::string> code; };
  const Case cases[] = {
      {{}, false, {}},
      {{other, unreadable, provider(" dk ")}, true, "DK"},
      {{provider("SC"), provider("SC")}, true, {}},
      {{provider("ABCD")}, true, {}},
      {{provider("SC", 0x40)}, true, {}},
      {{frame("TXXX", ByteVec{3} + testing::text_bytes("karaoke_provider") + ByteVec{0, 'S'})}, false, {}},
      {{frame("TIT2", ByteVec{3} + testing::text_bytes("KARAOKE_PROVIDER") + ByteVec{0, 'S'})}, false, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(has_karaoke_provider_frame(c.frames), c.present);
    EXPECT_EQ(karaoke_provider_code(c.frames), c.code);
  }
}

}  // namespace
}  // namespace kolo::providers
