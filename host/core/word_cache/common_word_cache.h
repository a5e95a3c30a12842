// The common filename word cache: for the most common words of the library's
// file names, the ascending positions of the songs whose file-name stem
// contains the word (ASCII case ignored). Built once from a copy of the song
// table, read-only afterwards apart from its hit and miss counters, and shared
// by whoever holds it.
#pragma once

#include "event/records.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

inline constexpr uint64_t kCommonCacheMinEntries = 100;
inline constexpr uint64_t kCommonCacheMaxEntries = 50000;
inline constexpr size_t kCommonWordMaxLength = 48;
inline constexpr size_t kCommonWordsPerName = 128;

struct CommonWordEntry {
  std::string word;                    // 1..48 lower-case ASCII letters and digits
  std::vector<uint32_t> songPositions;  // strictly ascending
};

class CommonFilenameWordCache {
 public:
  struct Totals {
    uint64_t entryLimit = 0;
    uint64_t songCount = 0;
    uint64_t referenceCount = 0;
    uint64_t entryBytes = 0;
    double buildMs = 0.0;
  };

  CommonFilenameWordCache(std::vector<CommonWordEntry> entries, Totals totals)
      : entries_(std::move(entries)), totals_(totals) {}

  // The positions of the songs holding `word` (compared byte for byte, no case
  // folding), valid while the cache is held; nothing on a miss.
  std::optional<std::span<const uint32_t>> lookup(std::string_view word) const;

  uint64_t entryLimit() const { return totals_.entryLimit; }
  uint64_t wordCount() const { return entries_.size(); }
  uint64_t songCount() const { return totals_.songCount; }
  uint64_t referenceCount() const { return totals_.referenceCount; }
  uint64_t entryBytes() const { return totals_.entryBytes; }
  double buildMs() const { return totals_.buildMs; }
  uint64_t hits() const { return hits_.load(std::memory_order_relaxed); }
  uint64_t misses() const { return misses_.load(std::memory_order_relaxed); }
  std::span<const CommonWordEntry> entries() const { return entries_; }

 private:
  std::vector<CommonWordEntry> entries_;  // by word, ascending bytes
  Totals totals_;
  mutable std::atomic<uint64_t> hits_{0};
  mutable std::atomic<uint64_t> misses_{0};
};

using SharedCommonWordCache = std::shared_ptr<const CommonFilenameWordCache>;

// The file name of the path without its last extension.
std::string_view commonCacheFileStem(std::string_view path);

// The distinct lower-cased words of the path's stem, ascending; nothing when
// the name holds more than 128 words.
std::optional<std::vector<std::string>> commonCacheFileWords(std::string_view path);

// Worker threads for a build over `songCount` songs: 1 below 4096 songs, else
// the smallest of songCount / 2048, 8 and KOLO_COMMON_CACHE_WORKERS (or the
// hardware concurrency).
unsigned commonCacheWorkerCount(uint64_t songCount);

// Nothing when a name holds too many words, the distinct words cost too much
// or the list is too long. Throws when a worker cannot start or fails.
SharedCommonWordCache buildCommonFilenameWordCache(std::span<const SongRecord> songs,
                                                   uint64_t entryLimit);

}  // namespace kolo::core
