#include "word_cache/common_word_cache.h"

#include "native_calls/numeric.h"
#include "rejection/rejection.h"
#include "word_cache/stem_words.h"
#include "word_cache/word_automaton.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <thread>

namespace kolo::core {
namespace {

constexpr uint64_t kThreadedFromSongs = 4096;
constexpr uint64_t kSongsPerWorker = 2048;
constexpr unsigned kMaxWorkers = 8;
constexpr uint64_t kWorkerVariableMax = 4294967295;

void countOnce(std::atomic<uint64_t>& counter) {
  uint64_t value = counter.load(std::memory_order_relaxed);
  while (value != std::numeric_limits<uint64_t>::max() &&
         !counter.compare_exchange_weak(value, value + 1, std::memory_order_relaxed)) {
  }
}

uint64_t configuredWorkers() {
  const char* text = std::getenv("KOLO_COMMON_CACHE_WORKERS");
  if (text != nullptr && text[0] != '\0') {
    const std::string_view view(text);
    const Parsed<uint64_t> parsed = parseUnsignedText(view);
    if (parsed.ok && parsed.value >= 1 && parsed.value <= kWorkerVariableMax) return parsed.value;
    if (parsed.ok) {
      recordCoreRejection(CoreRejection{kRejectUnsignedText, kReasonTooLarge, 0, view.size(),
                                        kWorkerVariableMax, parsed.value, 0});
    }
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

std::string_view commonCacheFileStem(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

bool stemWords(std::string_view path, std::string& lowered, std::vector<std::string_view>& words) {
  const std::string_view stem = commonCacheFileStem(path);
  lowered.assign(stem);
  words.clear();
  size_t taken = 0;
  size_t i = 0;
  while (i < lowered.size()) {
    if (wordCharacterClass(static_cast<unsigned char>(lowered[i])) < 0) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < lowered.size() && wordCharacterClass(static_cast<unsigned char>(lowered[i])) >= 0) {
      char& c = lowered[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      ++i;
    }
    if (i - start > kCommonWordMaxLength) continue;
    if (taken == kCommonWordsPerName) return false;
    ++taken;
    words.emplace_back(lowered.data() + start, i - start);
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return true;
}

std::optional<std::vector<std::string>> commonCacheFileWords(std::string_view path) {
  std::string lowered;
  std::vector<std::string_view> views;
  if (!stemWords(path, lowered, views)) return std::nullopt;
  return std::vector<std::string>(views.begin(), views.end());
}

unsigned commonCacheWorkerCount(uint64_t songCount) {
  if (songCount < kThreadedFromSongs) return 1;
  const uint64_t workers = std::min<uint64_t>({songCount / kSongsPerWorker, kMaxWorkers, configuredWorkers()});
  return static_cast<unsigned>(workers);
}

std::optional<std::span<const uint32_t>> CommonFilenameWordCache::lookup(std::string_view word) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                                   [](const CommonWordEntry& entry, std::string_view w) {
                                     return std::string_view(entry.word) < w;
                                   });
  if (it == entries_.end() || it->word != word) {
    countOnce(misses_);
    return std::nullopt;
  }
  countOnce(hits_);
  return std::span<const uint32_t>(it->songPositions);
}

}  // namespace kolo::core
