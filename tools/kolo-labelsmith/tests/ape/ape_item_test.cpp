#include "ape/ape_item.h"

#include "ape/ape_fixtures.h"
#include "base64/base64.h"

#include <gtest/gtest.h>

namespace {

using kolo::ape::ApeItem;
using kolo::ape::ValueKind;
using kolo::media::Json;

const std::string kPng = kolo::testing::tiny_png();

TEST(ApeKeys, ReservedKeysIgnoreAsciiCaseOnly) {
  const struct {
    const char* key;
    bool reserved;
  } cases[] = {
      {"Publisher", true}, {"INITIALKEY", true},  {"bpm", true},        {"tag", true},
      {"mp+", true},       {"OggS", true},        {"cover art (front)", true}, {"language", true},
      {"LANGUAGE", true},  {"Mood", true},        {"MyField", false},   {"", false},
      {"Titles", false},   {"Cover Art (Front) ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kolo::ape::is_reserved_key(c.key), c.reserved) << c.key;
  EXPECT_EQ(kolo::ape::field_key("language"), "language");
  EXPECT_EQ(kolo::ape::field_key("key"), "INITIALKEY");
}

TEST(ApeKeys, ItemCreationRefusesForbiddenKeys) {
  const struct {
    std::string key;
    const char* message;
  } cases[] = {
      {"A", "item key has an invalid length (< 2 || > 255)"},
      {std::string(256, 'a'), "item key has an invalid length (< 2 || > 255)"},
      {"tag", "key 'tag' is illegal"},
      {"Caf\xC3\xA9", "item key contains invalid characters"},
      {"Tab\tKey", "item key contains invalid characters"},
  };
  for (const auto& c : cases) {
    auto item = kolo::ape::create_item(c.key, ValueKind::Text, "x");
    ASSERT_FALSE(item) << c.key;
    EXPECT_EQ(item.error(), c.message);
  }
  EXPECT_TRUE(kolo::ape::create_item("AB", ValueKind::Text, "x"));
}

TEST(ApePictures, RecordsFollowTheImageKind) {
  const std::string cover = std::string("Cover\0", 6) + "1234567";
  const std::string bad_description = std::string("\xFF\0", 2) + kPng;
  struct Case {
    ApeItem item;
    bool picture;
    const char* mime;
    const char* description;
    size_t data_size;
    bool read_only;
  } cases[] = {
      {{"cover art (front)", ValueKind::Binary, std::string("Front\0", 6) + kPng, false}, true, "image/png", "Front", kPng.size(), false},
      {{"Cover Art (Back)", ValueKind::Binary, cover, false}, true, "", "", 13, true},
      {{"Cover Art (Back)", ValueKind::Binary, bad_description, false}, true, "image/png", "", kPng.size(), true},
      {{"Cover Art (Back)", ValueKind::Binary, std::string("\0", 1) + kPng, true}, true, "image/png", "", kPng.size(), true},
      {{"Cover Art (Front)", ValueKind::Text, "text", false}, false, "", "", 0, false},
      {{"Cover Art", ValueKind::Binary, kPng, false}, false, "", "", 0, false},
  };
  for (const auto& c : cases) {
    auto picture = kolo::ape::read_picture_item(c.item);
    ASSERT_EQ(picture.has_value(), c.picture) << c.item.key;
    if (!c.picture) continue;
    EXPECT_EQ(picture->record["mime"], c.mime);
    EXPECT_EQ(picture->record["description"], c.description);
    EXPECT_EQ(kolo::base64::decode(picture->record["data"].get<std::string>())->size(), c.data_size);
    EXPECT_EQ(picture->record["readOnly"], c.read_only) << c.item.key;
  }
  EXPECT_EQ(kolo::ape::read_picture_item(cases[0].item)->picture_type, 3);
}

TEST(ApePictures, SourceIndexCountsPictureItemsOnly) {
  std::vector<ApeItem> items{
      {"Cover Art (Back)", ValueKind::Binary, kPng, false},
      {"Title", ValueKind::Text, "x", false},
      {"Cover Art (Other)", ValueKind::Binary, kPng, false},
      {"Cover Art (Front)", ValueKind::Text, "not a picture", false},
      {"Cover Art (Front)", ValueKind::Binary, kPng, false},
  };
  Json records = kolo::ape::picture_records(items);
  ASSERT_EQ(records.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(records[i]["sourceIndex"], i);
  EXPECT_EQ(records[0]["type"], 4);
  const std::vector<std::string> keys{"mime", "type", "description", "data", "sourceIndex", "readOnly"};
  std::vector<std::string> order;
  for (const auto& [k, v] : records[0].items()) order.push_back(k);
  EXPECT_EQ(order, keys);
}

TEST(ApeCustom, RecordsShowValuesAndWritability) {
  std::string sixty_five;
  for (int i = 0; i < 65; ++i) sixty_five += (i ? std::string(1, '\0') : "") + std::string("v");
  std::vector<ApeItem> items{
      {"Title", ValueKind::Text, "reserved", false},
      {"Cover Art (Front)", ValueKind::Text, "reserved too", false},
      {"Empty", ValueKind::Text, std::string("a\0\0b", 4), false},
      {"Many", ValueKind::Text, sixty_five, false},
      {"Link", ValueKind::Locator, std::string("http://x\0y", 10), false},
      {"Blob", ValueKind::Binary, "bytes", false},
      {"Good", ValueKind::Text, std::string("a\0b", 3), false},
      {"Locked", ValueKind::Text, "a", true},
  };
  Json records = kolo::ape::custom_records(items, false, 512);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0]["values"], Json({"a", "", "b"}));
  EXPECT_EQ(records[0]["readOnly"], true);
  EXPECT_EQ(records[1]["values"].size(), 64u);
  EXPECT_EQ(records[1]["readOnly"], true);
  EXPECT_EQ(records[2]["value"], "[binary/locator]");
  EXPECT_EQ(records[2]["values"], Json({"http://x", "y"}));
  EXPECT_EQ(records[2]["readOnly"], true);
  EXPECT_EQ(records[3]["values"], Json::array());
  EXPECT_EQ(records[4]["readOnly"], false);
  EXPECT_EQ(records[5]["readOnly"], true);
  EXPECT_EQ(kolo::ape::custom_records(items, true, 512)[4]["readOnly"], true);
  EXPECT_EQ(kolo::ape::custom_records(items, false, 2).size(), 2u);
}

TEST(ApeValues, SplitKeepsEmptyValuesAndCutsForReports) {
  ApeItem empty{"K", ValueKind::Text, "", false};
  EXPECT_EQ(kolo::ape::split_values(empty), std::vector<std::string>{""});
  ApeItem long_value{"K", ValueKind::Text, std::string(5000, 'x') + "\xC3\xA9", false};
  EXPECT_EQ(kolo::ape::item_values(long_value)[0].size(), 4096u);
  ApeItem accented{"K", ValueKind::Text, std::string(4095, 'x') + "\xC3\xA9" + "y", false};
  EXPECT_EQ(kolo::ape::item_values(accented)[0], std::string(4095, 'x') + "\xC3\xA9");
}

}  // namespace
