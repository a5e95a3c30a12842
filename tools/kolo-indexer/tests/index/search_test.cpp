#include "index/search.h"

#include "index/operation_record.h"
#include "support/generation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kolo::index {
namespace {

class Search : public ::testing::Test {
 protected:
  void open(std::vector<IndexTrack> songs) {
    test::make_generation(dir_.path(), std::move(songs));
    auto opened = open_index(dir_.path());
    ASSERT_TRUE(opened) << opened.error();
    generation_ = std::move(*opened);
  }
  std::vector<uint32_t> find(std::string_view query, uint32_t distance) {
    auto result = search(*generation_, query, distance);
    EXPECT_TRUE(result) << result.error();
    return result ? *result : std::vector<uint32_t>{};
  }
  test::TempDir dir_;
  std::unique_ptr<OpenGeneration> generation_;
};

TEST_F(Search, FindsTyposAndReorderedWords) {
  open({test::song("/m/1.mp3", "Queen", "Bohemian Rhapsody"),
        test::song("/m/2.mp3", "The Beatles", "Let It Be"),
        test::song("/m/3.mp3", "Abba", "Waterloo")});
  EXPECT_EQ(find("bohemian rapsody", 2), std::vector<uint32_t>{0});
  EXPECT_EQ(find("rhapsody queen", 1), std::vector<uint32_t>{0});
  EXPECT_EQ(find("Let It Be", 0), std::vector<uint32_t>{1});
  EXPECT_EQ(find("waterlo", 0), std::vector<uint32_t>{});
  EXPECT_EQ(find("waterlo", 1), std::vector<uint32_t>{2});
  EXPECT_EQ(find("waterlo", 7), find("waterlo", 3));
  EXPECT_TRUE(find("!!!", 2).empty());
  EXPECT_TRUE(find("\xC3\xA9\xC3\xA9", 2).empty());
}

TEST_F(Search, RankFollowsKeyOrderThenPostingOrder) {
  open({test::song("/m/1.mp3", "", "abd"), test::song("/m/2.mp3", "", "abc"),
        test::song("/m/3.mp3", "", "abc abd")});
  // "abc" (song 1) sorts before "abd" (song 0); each song appears once.
  auto numbers = search_core(*generation_, "abc", 1, false, true);
  ASSERT_TRUE(numbers);
  auto all = collect_ordinals(*generation_, *numbers, std::nullopt);
  ASSERT_TRUE(all);
  ASSERT_GE(all->size(), 2u);
  EXPECT_EQ((*all)[0], 1u);
  EXPECT_EQ((*all)[1], 0u);
  auto one = collect_ordinals(*generation_, *numbers, 1);
  EXPECT_EQ(*one, std::vector<uint32_t>{1});
}

TEST_F(Search, CountsPrefixAndFuzzyMatchesSeparately) {
  open({test::song("/m/1.mp3", "", "yesterday"), test::song("/m/2.mp3", "", "yes")});
  EXPECT_EQ(*count_matches(*generation_, "yes", 0, true), 2u);
  EXPECT_EQ(*count_matches(*generation_, "yes", 0, false), 1u);
}

TEST_F(Search, QueryLimits) {
  open({test::song("/m/1.mp3", "", "yesterday")});
  EXPECT_TRUE(search(*generation_, std::string(1024, 'a'), 0));
  EXPECT_EQ(search(*generation_, std::string(1025, 'a'), 0).error(), kAdmissionMessage);
  EXPECT_EQ(last_operation().outcome, 5u);
  EXPECT_EQ(search(*generation_, std::string("a\0b", 3), 0).error(), kAdmissionMessage);
}

TEST_F(Search, WorkLimitsStopRunawaySearches) {
  std::vector<IndexTrack> songs;
  for (int i = 0; i < 50; ++i) {
    songs.push_back(test::song("/m/" + std::to_string(i) + ".mp3", "", "qu" + std::to_string(i)));
  }
  open(std::move(songs));
  ASSERT_TRUE(search_core(*generation_, "q", 0, true, false));
  const std::pair<WorkLimits, bool> cases[] = {
      {{.transitions = 20}, true},    // a one-letter prefix walks far more transitions
      {{.matched_keys = 10}, true},   // 50 keys begin with "qu"
      {{.transitions = 200, .matched_keys = 50}, false},
  };
  for (const auto& [limits, fails] : cases) {
    auto result = search_core(*generation_, "q", 0, true, false, limits);
    if (fails) {
      EXPECT_EQ(result.error(), kWorkBudgetMessage);
      EXPECT_EQ(last_operation().outcome, 6u);
    } else {
      EXPECT_TRUE(result) << result.error();
    }
  }
  auto numbers = search_core(*generation_, "q", 0, true, false);
  ASSERT_TRUE(numbers);
  EXPECT_EQ(collect_ordinals(*generation_, *numbers, std::nullopt, {.posting_entries = 5}).error(),
            kWorkBudgetMessage);
  // A long candidate at distance 3 needs more than 10,000 automaton states.
  std::string long_query;
  for (int i = 0; i < 300; ++i) long_query += static_cast<char>('a' + i * 7 % 26);
  EXPECT_EQ(search(*generation_, long_query, 3).error(), kWorkBudgetMessage);
  EXPECT_TRUE(search(*generation_, long_query, 2));
}

}  // namespace
}  // namespace kolo::index
