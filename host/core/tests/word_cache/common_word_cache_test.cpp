#include "rejection/rejection.h"
#include "word_cache/common_word_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace kolo::core {
namespace {

std::vector<SongRecord> songsAt(const std::vector<std::string>& paths) {
  std::vector<SongRecord> songs;
  for (const std::string& path : paths) {
    SongRecord song;
    song.path = path;
    songs.push_back(song);
  }
  return songs;
}

std::vector<uint32_t> positionsOf(const CommonFilenameWordCache& cache, std::string_view word) {
  const auto found = cache.lookup(word);
  return found ? std::vector<uint32_t>(found->begin(), found->end()) : std::vector<uint32_t>{};
}

// Sets KOLO_COMMON_CACHE_WORKERS for one scope.
class WorkerVariable {
 public:
  explicit WorkerVariable(const char* value) {
    if (value != nullptr) {
      ::setenv("KOLO_COMMON_CACHE_WORKERS", value, 1);
    } else {
      ::unsetenv("KOLO_COMMON_CACHE_WORKERS");
    }
  }
  ~WorkerVariable() { ::unsetenv("KOLO_COMMON_CACHE_WORKERS"); }
};

TEST(CommonCacheWords, WordsOfAFileName) {
  const struct {
    const char* path;
    std::vector<std::string> words;
  } cases[] = {
      {"Music/Blue Harbor - Night Train 02.mp3", {"02", "blue", "harbor", "night", "train"}},
      {"C:\\Songs\\A.B.cdg", {"a", "b"}},
      {"/m/.cdg", {}},
      {"/m/no extension", {"extension", "no"}},
      {"/m/Caf\xc3\xa9 Song.mp3", {"caf", "song"}},  // non-ASCII separates
      {"/m/x x X.mp3", {"x"}},
  };
  for (const auto& c : cases) {
    const auto words = commonCacheFileWords(c.path);
    ASSERT_TRUE(words.has_value()) << c.path;
    EXPECT_EQ(*words, c.words) << c.path;
  }
  EXPECT_EQ(commonCacheFileStem("dir/a.b.mp3"), "a.b");
}

TEST(CommonCacheWords, RunLengthAndWordCountLimits) {
  EXPECT_EQ(*commonCacheFileWords("/" + std::string(48, 'q') + ".mp3"),
            std::vector<std::string>{std::string(48, 'q')});
  EXPECT_EQ(*commonCacheFileWords("/" + std::string(49, 'q') + " ok.mp3"),
            std::vector<std::string>{"ok"});
  std::string many;
  for (int i = 0; i < 128; ++i) many += "w ";  // repeats count too
  EXPECT_TRUE(commonCacheFileWords(many).has_value());
  EXPECT_FALSE(commonCacheFileWords(many + "w").has_value());
  EXPECT_EQ(buildCommonFilenameWordCache(songsAt({"/ok.mp3", many + "w.mp3"}), 100), nullptr);
}

TEST(CommonCacheBuild, WordsInsideLongerRunsCollectPositions) {
  const auto cache = buildCommonFilenameWordCache(
      songsAt({"/m/Trainyard Blues.mp3", "/m/Night Train.mp3", "/m/train train.cdg", "/m/x.mp3"}),
      100);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(positionsOf(*cache, "train"), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(positionsOf(*cache, "blues"), (std::vector<uint32_t>{0}));
  EXPECT_EQ(cache->songCount(), 4u);
  EXPECT_EQ(cache->entryLimit(), 100u);
  // Words: blues, night, train, trainyard, x; positions 1 + 1 + 3 + 1 + 1.
  EXPECT_EQ(cache->wordCount(), 5u);
  EXPECT_EQ(cache->referenceCount(), 7u);
  EXPECT_EQ(cache->entryBytes(), 5 * 56u + (5 + 5 + 5 + 9 + 1) + 4 * 7u);
  std::vector<std::string> order;
  for (const CommonWordEntry& entry : cache->entries()) order.push_back(entry.word);
  EXPECT_EQ(order, (std::vector<std::string>{"blues", "night", "train", "trainyard", "x"}));
}

TEST(CommonCacheBuild, LookupCountsHitsAndMissesWithoutFoldingCase) {
  const auto cache = buildCommonFilenameWordCache(songsAt({"/m/Night.mp3"}), 0);
  ASSERT_NE(cache, nullptr);
  EXPECT_TRUE(cache->lookup("night").has_value());
  EXPECT_FALSE(cache->lookup("Night").has_value());
  EXPECT_FALSE(cache->lookup("nigh").has_value());
  EXPECT_EQ(cache->hits(), 1u);
  EXPECT_EQ(cache->misses(), 2u);

  const auto empty = buildCommonFilenameWordCache({}, 100);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->wordCount(), 0u);
  EXPECT_EQ(empty->songCount(), 0u);
  EXPECT_FALSE(empty->lookup("a").has_value());
  EXPECT_EQ(empty->misses(), 1u);
}

TEST(CommonCacheBuild, EntryLimitCutsTiesAlphabetically) {
  std::vector<std::string> paths;
  for (int i = 149; i >= 0; --i) paths.push_back("/m/w" + std::to_string(1000 + i) + ".mp3");
  paths.push_back("/m/w1149 w1149b.mp3");  // w1149 is the most common word
  const auto cache = buildCommonFilenameWordCache(songsAt(paths), 1);  // raised to 100
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->wordCount(), 100u);
  EXPECT_TRUE(cache->lookup("w1149").has_value());
  EXPECT_TRUE(cache->lookup("w1000").has_value());
  EXPECT_TRUE(cache->lookup("w1098").has_value());
  EXPECT_FALSE(cache->lookup("w1099").has_value());
  EXPECT_FALSE(cache->lookup("w1149b").has_value());
}

TEST(CommonCacheWorkers, CountFollowsSongsAndVariable) {
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const struct {
    const char* variable;
    uint64_t songs;
    unsigned workers;
  } cases[] = {
      {"8", 4095, 1},
      {"8", 4096, 2},
      {"1", 40000, 1},
      {"3", 40000, 3},
      {"64", 40000, 8},
      {nullptr, 40000, std::min(8u, hardware)},
      {"", 40000, std::min(8u, hardware)},
  };
  for (const auto& c : cases) {
    WorkerVariable variable(c.variable);
    EXPECT_EQ(commonCacheWorkerCount(c.songs), c.workers) << (c.variable ? c.variable : "unset");
  }
}

TEST(CommonCacheWorkers, OutOfRangeVariableIsRecordedAndIgnored) {
  const unsigned fallback = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  const struct {
    const char* variable;
    uint32_t target, reason;
  } cases[] = {{"0", 1, 6}, {"4294967296", 1, 6}, {"two", 1, 3}};
  for (const auto& c : cases) {
    WorkerVariable variable(c.variable);
    CoreRejectionCollector collector;
    unsigned workers = 0;
    {
      CoreRejectionScope scope(collector);
      workers = commonCacheWorkerCount(40000);
    }
    EXPECT_EQ(workers, fallback) << c.variable;
    EXPECT_EQ(collector.rejected, 1u) << c.variable;
    EXPECT_EQ(collector.first.target, c.target) << c.variable;
    EXPECT_EQ(collector.first.reason, c.reason) << c.variable;
  }
}

TEST(CommonCacheBuild, WorkersBuildTheSameCache) {
  std::vector<std::string> paths;
  const char* words[] = {"love", "night", "blue", "train", "heart", "baby", "dance", "rain"};
  for (int i = 0; i < 20000; ++i) {
    paths.push_back("/lib/" + std::string(words[i % 8]) + " " + words[(i / 8) % 8] + "s " +
                    std::to_string(i % 97) + ".mp3");
  }
  const std::vector<SongRecord> songs = songsAt(paths);
  SharedCommonWordCache single;
  SharedCommonWordCache threaded;
  {
    WorkerVariable variable("1");
    single = buildCommonFilenameWordCache(songs, 25000);
  }
  {
    WorkerVariable variable("8");
    threaded = buildCommonFilenameWordCache(songs, 25000);
  }
  ASSERT_NE(single, nullptr);
  ASSERT_NE(threaded, nullptr);
  ASSERT_EQ(single->wordCount(), threaded->wordCount());
  EXPECT_EQ(single->referenceCount(), threaded->referenceCount());
  for (size_t i = 0; i < single->entries().size(); ++i) {
    const CommonWordEntry& a = single->entries()[i];
    const CommonWordEntry& b = threaded->entries()[i];
    EXPECT_EQ(a.word, b.word);
    EXPECT_EQ(a.songPositions, b.songPositions) << a.word;
    EXPECT_TRUE(std::is_sorted(b.songPositions.begin(), b.songPositions.end()));
  }
  size_t withLove = 0;
  for (const std::string& path : paths) withLove += path.find("love") != std::string::npos ? 1 : 0;
  EXPECT_EQ(positionsOf(*threaded, "love").size(), withLove);
}

}  // namespace
}  // namespace kolo::core
