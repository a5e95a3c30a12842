// Many-candidate fuzzy searches match their candidates on several threads: the
// matched keys and every failure must be those of matching them in turn.
#include "index/search.h"

#include "index/key_forms.h"
#include "index/operation_record.h"
#include "support/generation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kolo::index {
namespace {

class SearchThreads : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    std::vector<IndexTrack> songs;
    const char* words[] = {"love", "night", "heart", "dance", "fire", "rain", "blue", "moon", "gold", "road"};
    for (size_t i = 0; i < 3000; ++i) {
      const std::string title = std::string(words[i % 10]) + " " + words[(i / 10) % 10] + " " +
                                words[(i / 100) % 10] + " " + std::to_string(i);
      songs.push_back(test::song("/m/" + std::to_string(i) + ".mp3", "Artist " + std::to_string(i % 40), title));
    }
    test::make_generation(dir_->path(), std::move(songs));
    auto opened = open_index(dir_->path());
    ASSERT_TRUE(opened) << opened.error();
    generation_ = opened->release();
  }
  static void TearDownTestSuite() {
    delete generation_;
    delete dir_;
  }
  static test::TempDir* dir_;
  static OpenGeneration* generation_;
};

test::TempDir* SearchThreads::dir_ = nullptr;
OpenGeneration* SearchThreads::generation_ = nullptr;

TEST_F(SearchThreads, SameKeysAndFailuresAsOneThread) {
  const char* queries[] = {
      "love night heart",
      "lvoe nigth hart dance",
      "artist 7 love fire rain blue moon gold",
      "fire rain blue moon gold road dance heart",  // eight words: 28 pairs
      "a b c d e f g h i",                          // nine words: no pairs
      "dance dance heart",
  };
  WorkLimits tight;
  tight.transitions = 20000;
  WorkLimits few_keys;
  few_keys.matched_keys = 50;
  for (const WorkLimits& base : {WorkLimits{}, tight, few_keys}) {
    for (const char* query : queries) {
      for (uint32_t distance : {2u, 3u}) {
        WorkLimits one = base, several = base;
        one.threads = 1;
        several.threads = 5;
        const std::string q = normalize_key(query);
        auto a = search_core(*generation_, q, distance, true, true, one);
        const auto outcome_one = last_operation().outcome;
        auto b = search_core(*generation_, q, distance, true, true, several);
        ASSERT_EQ(bool(a), bool(b)) << query << " " << distance;
        if (a) {
          EXPECT_EQ(*a, *b) << query << " " << distance;
        } else {
          EXPECT_EQ(a.error(), b.error()) << query;
          EXPECT_EQ(outcome_one, last_operation().outcome) << query;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kolo::index
