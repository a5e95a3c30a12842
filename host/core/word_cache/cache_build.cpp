#include "word_cache/common_word_cache.h"
#include "word_cache/stem_words.h"
#include "word_cache/word_automaton.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <stop_token>
#include <thread>
#include <unordered_map>

namespace kolo::core {
namespace {

constexpr uint64_t kMaxSongs = 4294967295;
constexpr uint64_t kCountLimit = 4294967295;
constexpr uint64_t kWordTableBytes = 134217728;
constexpr uint64_t kWordCostOverhead = 64;
constexpr uint64_t kKeptWordBytes = 524288;
constexpr uint64_t kMaxReferences = 8388608;
constexpr uint64_t kEntryOverhead = 56;
constexpr uint64_t kChunkSongs = 2048;

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using WordCounts = std::unordered_map<std::string, uint32_t, StringHash, std::equal_to<>>;

uint32_t saturatingCount(uint64_t a, uint64_t b) {
  return static_cast<uint32_t>(std::min(a + b, kCountLimit));
}

// Runs `work(k, stop)` on `workers` threads and joins them all. The first
// exception of a worker, or the failure to start one, is thrown after the
// others were asked to stop and joined.
void runWorkers(unsigned workers, const std::function<void(unsigned, std::stop_token)>& work) {
  std::stop_source stop;
  std::mutex failureMutex;
  std::exception_ptr failure;
  {
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    try {
      for (unsigned k = 0; k < workers; ++k) {
        threads.emplace_back([&, k] {
          try {
            work(k, stop.get_token());
          } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure) failure = std::current_exception();
            stop.request_stop();
          }
        });
      }
    } catch (...) {
      stop.request_stop();
      for (std::jthread& thread : threads) thread.join();
      throw;
    }
  }
  if (failure) std::rethrow_exception(failure);
}

// Step 2 for one range of songs; false when a name holds too many words or
// (with a byte budget) the distinct words cost too much.
bool countWords(std::span<const SongRecord> songs, WordCounts& counts, uint64_t* budgetBytes) {
  std::string lowered;
  std::vector<std::string_view> words;
  for (const SongRecord& song : songs) {
    if (!stemWords(song.path, lowered, words)) return false;
    for (const std::string_view word : words) {
      const auto it = counts.find(word);
      if (it != counts.end()) {
        it->second = saturatingCount(it->second, 1);
        continue;
      }
      if (budgetBytes != nullptr) {
        *budgetBytes += word.size() + kWordCostOverhead;
        if (*budgetBytes > kWordTableBytes) return false;
      }
      counts.emplace(word, 1);
    }
  }
  return true;
}

std::optional<WordCounts> countAllWords(std::span<const SongRecord> songs, unsigned workers) {
  uint64_t budget = 0;
  WordCounts merged;
  if (workers == 1) {
    if (!countWords(songs, merged, &budget)) return std::nullopt;
    return merged;
  }
  std::vector<WordCounts> tables(workers);
  std::atomic<uint64_t> cursor{0};
  std::atomic<bool> failed{false};
  runWorkers(workers, [&](unsigned k, std::stop_token stop) {
    for (;;) {
      if (failed.load() || stop.stop_requested()) return;
      const uint64_t start = cursor.fetch_add(kChunkSongs);
      if (start >= songs.size()) return;
      const uint64_t length = std::min<uint64_t>(kChunkSongs, songs.size() - start);
      if (!countWords(songs.subspan(start, length), tables[k], nullptr)) failed.store(true);
    }
  });
  if (failed.load()) return std::nullopt;
  for (WordCounts& table : tables) {
    for (auto& [word, count] : table) {
      const auto it = merged.find(word);
      if (it != merged.end()) {
        it->second = saturatingCount(it->second, count);
        continue;
      }
      budget += word.size() + kWordCostOverhead;
      if (budget > kWordTableBytes) return std::nullopt;
      merged.emplace(word, count);
    }
    table.clear();
  }
  return merged;
}

// Steps 3: the most common words, ties by word, within the entry and text limits.
std::vector<std::string> rankWords(WordCounts counts, uint64_t entryLimit) {
  std::vector<std::pair<std::string, uint32_t>> ranked;
  ranked.reserve(counts.size());
  for (auto& node : counts) ranked.emplace_back(node.first, node.second);
  counts.clear();
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::vector<std::string> words;
  uint64_t textBytes = 0;
  for (auto& pair : ranked) {
    if (words.size() == entryLimit) break;
    textBytes += pair.first.size() + 1;
    if (textBytes > kKeptWordBytes) break;
    words.push_back(std::move(pair.first));
  }
  return words;
}

// Slice k of W over n songs.
std::span<const SongRecord> slice(std::span<const SongRecord> songs, unsigned k, unsigned workers) {
  const uint64_t n = songs.size();
  const uint64_t begin = k * n / workers;
  const uint64_t end = (k + 1) * n / workers;
  return songs.subspan(begin, end - begin);
}

// Step 5: per worker, the number of songs of its slice containing each word.
std::vector<std::vector<uint32_t>> countContainingSongs(std::span<const SongRecord> songs,
                                                        std::span<const std::string> words,
                                                        unsigned workers) {
  const CommonWordAutomaton automaton(words);
  std::vector<std::vector<uint32_t>> counts(workers);
  auto work = [&](unsigned k, std::stop_token stop) {
    std::vector<uint32_t>& own = counts[k];
    own.assign(words.size(), 0);
    std::vector<int64_t> lastSeen(words.size(), -1);
    const std::span<const SongRecord> part = slice(songs, k, workers);
    const int64_t base = static_cast<int64_t>(k * songs.size() / workers);
    for (size_t i = 0; i < part.size(); ++i) {
      if (stop.stop_requested()) return;
      const int64_t position = base + static_cast<int64_t>(i);
      automaton.scan(commonCacheFileStem(part[i].path), [&](int32_t word) {
        const auto w = static_cast<size_t>(word);
        if (lastSeen[w] == position) return;
        lastSeen[w] = position;
        own[w] = saturatingCount(own[w], 1);
      });
    }
  };
  if (workers == 1) {
    work(0, std::stop_token());
  } else {
    runWorkers(workers, work);
  }
  return counts;
}

// Step 8: positions written at each worker's precomputed offsets.
void fillPositions(std::span<const SongRecord> songs, std::vector<CommonWordEntry>& entries,
                   const std::vector<std::vector<uint32_t>>& workerCounts, unsigned workers) {
  std::vector<std::string> words;
  words.reserve(entries.size());
  for (const CommonWordEntry& entry : entries) words.push_back(entry.word);
  const CommonWordAutomaton automaton(words);
  auto work = [&](unsigned k, std::stop_token stop) {
    std::vector<uint64_t> next(entries.size(), 0);
    for (unsigned j = 0; j < k; ++j) {
      for (size_t w = 0; w < entries.size(); ++w) next[w] += workerCounts[j][w];
    }
    std::vector<int64_t> lastSeen(entries.size(), -1);
    const std::span<const SongRecord> part = slice(songs, k, workers);
    const uint64_t base = k * songs.size() / workers;
    for (size_t i = 0; i < part.size(); ++i) {
      if (stop.stop_requested()) return;
      const uint64_t position = base + i;
      automaton.scan(commonCacheFileStem(part[i].path), [&](int32_t word) {
        const auto w = static_cast<size_t>(word);
        if (lastSeen[w] == static_cast<int64_t>(position)) return;
        lastSeen[w] = static_cast<int64_t>(position);
        std::vector<uint32_t>& positions = entries[w].songPositions;
        if (next[w] < positions.size()) positions[next[w]++] = static_cast<uint32_t>(position);
      });
    }
  };
  if (workers == 1) {
    work(0, std::stop_token());
  } else {
    runWorkers(workers, work);
  }
}

}  // namespace

SharedCommonWordCache buildCommonFilenameWordCache(std::span<const SongRecord> songs,
                                                   uint64_t entryLimit) {
  const auto start = std::chrono::steady_clock::now();
  if (songs.size() >= kMaxSongs) return nullptr;
  const uint64_t limit = std::clamp(entryLimit, kCommonCacheMinEntries, kCommonCacheMaxEntries);
  const unsigned workers = commonCacheWorkerCount(songs.size());

  std::optional<WordCounts> counts = countAllWords(songs, workers);
  if (!counts) return nullptr;
  std::vector<std::string> ranked = rankWords(std::move(*counts), limit);

  std::vector<CommonWordEntry> entries;
  uint64_t references = 0;
  if (!ranked.empty()) {
    std::vector<std::vector<uint32_t>> workerCounts = countContainingSongs(songs, ranked, workers);
    for (size_t w = 0; w < ranked.size(); ++w) {
      uint64_t df = 0;
      for (const auto& own : workerCounts) df = saturatingCount(df, own[w]);
      if (references + df > kMaxReferences) break;
      references += df;
      CommonWordEntry entry;
      entry.word = std::move(ranked[w]);
      entry.songPositions.resize(df);
      entries.push_back(std::move(entry));
    }
    fillPositions(songs, entries, workerCounts, workers);
    std::sort(entries.begin(), entries.end(),
              [](const CommonWordEntry& a, const CommonWordEntry& b) { return a.word < b.word; });
  }

  CommonFilenameWordCache::Totals totals;
  totals.entryLimit = limit;
  totals.songCount = songs.size();
  totals.referenceCount = references;
  for (const CommonWordEntry& entry : entries) {
    totals.entryBytes += kEntryOverhead + entry.word.size() + 4 * entry.songPositions.size();
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now() - start);
  totals.buildMs = static_cast<double>(elapsed.count()) / 1000000.0;
  return std::make_shared<const CommonFilenameWordCache>(std::move(entries), totals);
}

}  // namespace kolo::core
