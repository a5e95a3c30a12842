#include "text_boundary/text_boundary.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::core;

TEST(TextBoundary, CsvFields) {
  struct Case {
    std::string input;
    std::string field;
  } cases[] = {
      {"=SUM(A1)", "'=SUM(A1)"},
      {"  -1", "'  -1"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"plain", "plain"},
      {"tab\there", "tab here"},
      {std::string("bad\xFF", 4), "bad "},
  };
  for (const Case& c : cases) EXPECT_EQ(csvField(c.input), c.field) << c.input;
}

TEST(TextBoundary, AdCsvCells) {
  EXPECT_EQ(adCsvCell("=1+1"), "\"'=1+1\"");
  EXPECT_EQ(adCsvCell(""), "\"\"");
  EXPECT_EQ(adCsvCell("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(adCsvCell("\tx"), "\"'\tx\"");
}

TEST(TextBoundary, AdListIsCutTo128Items) {
  std::vector<AdItemInput> items(200);
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].title = u"Ad";
    items[i].id = u"00000000-0000-0000-0000-" + std::u16string(12 - std::to_string(i).size(), u'0');
    for (char c : std::to_string(i)) items[i].id += static_cast<char16_t>(c);
    items[i].flags = 1;
  }
  const auto admitted = admitAdCollection(items);
  EXPECT_EQ(admitted.size(), 128u);
  EXPECT_EQ(admitted[0].title, u"Ad");
}

TEST(TextBoundary, CompanionKeysFoldCase) {
  EXPECT_EQ(companionKey("Song"), companionKey("SONG"));
  EXPECT_NE(companionKey("Song"), companionKey("Song2"));
}

TEST(TextBoundary, SidecarProjection) {
  const auto p = songSidecarProjection(
      R"({"mediaPath":"/m/a.mp3","artist":"A","songTitle":"T","filePairHealth":" Bad ","venueFavorite":true})",
      "/m/a.mp3");
  EXPECT_EQ(p.artist, "A");
  EXPECT_EQ(p.songTitle, "T");
  EXPECT_TRUE(p.filePairBad);
  EXPECT_TRUE(p.venueFavorite);
  EXPECT_TRUE(p.hasText);
  const auto other = songSidecarProjection(R"({"mediaPath":"/m/b.mp3","artist":"A"})", "/m/a.mp3");
  EXPECT_EQ(other.artist, "");
  EXPECT_FALSE(other.hasText);
}

TEST(TextBoundary, LyricRecordChoice) {
  const LyricRecordView plain{0, "eng", "", false, 0, 0};
  const LyricRecordView synced{1, "eng", "a", false, 2, 1};
  const LyricRecordView synced2{1, "deu", "b", false, 2, 1};
  const LyricRecordView frames{1, "eng", "c", false, 1, 1};
  struct Case {
    std::vector<LyricRecordView> records;
    std::optional<LyricRecordSelector> selector;
    int32_t status;
    int64_t index;
  } cases[] = {
      {{}, std::nullopt, 0, -1},
      {{plain, synced}, std::nullopt, 1, 1},
      {{synced, synced2}, std::nullopt, 3, -1},
      {{synced, synced2}, LyricRecordSelector{1, "deu", "b"}, 1, 1},
      {{synced}, LyricRecordSelector{1, "fra", ""}, 2, -1},
      {{frames}, std::nullopt, 5, 0},
      {std::vector<LyricRecordView>(65, plain), std::nullopt, 9, -1},
  };
  for (const Case& c : cases) {
    const auto choice = selectLyricRecord(c.records, c.selector);
    EXPECT_EQ(choice.status, c.status);
    EXPECT_EQ(choice.index, c.index);
  }
}

TEST(TextBoundary, SmallProjections) {
  EXPECT_EQ(responseFormatOfWord(u"gcf"), 1);
  EXPECT_EQ(responseFormatOfWord(u"xml"), -1);
  const auto matched = localControlCommand(u"secret", u"secret", u"status", 64);
  EXPECT_TRUE(matched.tokenMatched);
  EXPECT_EQ(matched.command, u"status");
  EXPECT_FALSE(localControlCommand(u"", u"", u"status", 64).tokenMatched);
  EXPECT_FALSE(localControlCommand(u"wrong", u"secret", u"status", 64).tokenMatched);
  EXPECT_EQ(doubleToCount(-1.0), 0u);
  EXPECT_EQ(doubleToCount(42.9), 42u);
}

}  // namespace
