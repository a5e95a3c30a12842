#include "index/postings.h"

#include "support/generation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kolo::index {
namespace {

// Keys and their posting rows as written.
std::vector<std::string> rows_of(const std::vector<IndexTrack>& tracks) {
  test::TempDir dir;
  for (size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i].ordinal, i);
  AdmissionBudget budget;
  KeyTable table(budget);
  for (const auto& t : tracks) EXPECT_TRUE(table.add_song(t));
  EXPECT_TRUE(table.write_postings(dir / "postings.tsv"));
  std::vector<std::string> rows;
  std::string content = test::read_file(dir / "postings.tsv");
  size_t start = 0;
  while (start < content.size()) {
    const size_t end = content.find('\n', start);
    rows.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

bool has(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

TEST(SearchKeys, SongYieldsTitleArtistAndFileNameForms) {
  const auto rows = rows_of({{"/m/x y.mp3", "", "B", "A", "", 0}});
  EXPECT_EQ(rows, (std::vector<std::string>{"a b\t0", "b a\t0", "x y\t0"}));
}

TEST(SearchKeys, ProviderAndNonAsciiTitles) {
  const auto rows = rows_of({{"/m/1.mp3", "", "", "Caf\xC3\xA9 del Mar", "SC", 0}});
  EXPECT_TRUE(has(rows, "caf del mar\t0"));
  EXPECT_TRUE(has(rows, "sc\t0"));
  // No artist: no pairs of the title's words.
  EXPECT_FALSE(has(rows, "caf del\t0"));
}

TEST(SearchKeys, SameTitleListsSongsInOrdinalOrder) {
  const auto rows = rows_of({{"/m/1.mp3", "", "", "Yesterday", "", 0},
                             {"/m/2.mp3", "", "", "Yesterday", "", 1}});
  EXPECT_TRUE(has(rows, "yesterday\t0\t1"));
}

TEST(SearchKeys, PairsOnlyUpToEightDistinctWords) {
  auto pair_rows = [](const std::string& title) {
    const auto rows = rows_of({{"/m/1.mp3", "", "z", title, "", 0}});
    return std::count_if(rows.begin(), rows.end(), [](const std::string& r) {
      return std::count(r.begin(), r.end(), ' ') == 1;
    });
  };
  // Artist plus seven title words: eight distinct words, 28 pairs ("1" adds none).
  EXPECT_EQ(pair_rows("a b c d e f g"), 28);
  EXPECT_EQ(pair_rows("a b c d e f g h"), 0);
}

TEST(SearchKeys, KeyTableLimits) {
  AdmissionBudget budget;
  KeyTable table(budget);
  EXPECT_TRUE(table.add_posting("a", 0));  // one byte: ignored
  EXPECT_EQ(table.key_count(), 0u);
  EXPECT_EQ(table.add_posting(std::string(65537, 'a'), 0).error(), kAdmissionMessage);
  EXPECT_TRUE(table.add_posting(std::string(65536, 'a'), 0));
  EXPECT_TRUE(table.add_posting("ab", 3));
  EXPECT_TRUE(table.add_posting("ab", 3));
  EXPECT_EQ(table.posting_count(), 2u);
  EXPECT_EQ(budget.reserved(), (2 * 65536 + 136) + (2 * 2 + 136u));
}

class PostingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyMapBuilder builder;
    ASSERT_TRUE(builder.add("ab", 0));
    ASSERT_TRUE(builder.add("cd", 1));
    auto image = builder.finish();
    ASSERT_TRUE(image);
    auto map = KeyMap::load(std::move(*image));
    ASSERT_TRUE(map);
    map_ = std::move(*map);
  }
  Result<PostingTable> check(std::string_view content) {
    test::write_file(dir_ / "postings.tsv", content);
    return check_postings(dir_ / "postings.tsv", kPostingsMaxLine, kPostingsMaxFile, map_, budget_);
  }
  test::TempDir dir_;
  KeyMap map_;
  AdmissionBudget budget_;
};

TEST_F(PostingsFile, ReadsRowsInKeyOrder) {
  auto table = check("ab\t0\t+2\ncd\t1\r\n");
  ASSERT_TRUE(table) << table.error();
  EXPECT_EQ(*table, (PostingTable{{0, 2}, {1}}));
  EXPECT_EQ(budget_.reserved(), (8 * 2 + 48) + (8 * 1 + 48u));
}

TEST_F(PostingsFile, RefusesRowsThatDisagreeWithTheKeyMap) {
  const std::pair<const char*, const char*> cases[] = {
      {"ab\n", "empty index posting"},
      {"ab\t0\t\n", "invalid unsigned decimal number"},
      {"cd\t0\n", "index key and posting table disagree"},
      {"zz\t0\n", "index key and posting table disagree"},
      {"\t0\n", "invalid index posting key"},
      {"ab\t4294967296\n", "invalid unsigned decimal number"},
  };
  for (const auto& [content, message] : cases) EXPECT_EQ(check(content).error(), message) << content;
  EXPECT_EQ(check("")->size(), 0u);
}

}  // namespace
}  // namespace kolo::index
