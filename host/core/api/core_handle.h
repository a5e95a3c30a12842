// The handle behind the flat interface and the call frame every flat
// function follows: null check, the handle's API lock, a guarded body whose
// exceptions become the failure value.
#pragma once

#include "api/kolo_core.h"
#include "dispatch/operation.h"
#include "event/event_state.h"
#include "history/operator_history.h"
#include "rejection/rejection.h"
#include "word_cache/common_word_cache.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Kept song-table positions of the last plain (unfiltered) query.
struct KoloPlainMatchList {
  std::vector<uint64_t> positions;
  std::string text;  // the normalised query
  uint64_t songCount = 0;
  bool valid = false;
};

// The key a filtered query's kept list was built for.
struct KoloFilteredQueryKey {
  std::string text;
  std::string provider;
  int32_t fieldMode = 0;
  int32_t anyWord = 0;
  bool recent = false;
  bool venue = false;
  std::vector<int32_t> recentIds;  // sorted

  friend bool operator==(const KoloFilteredQueryKey&, const KoloFilteredQueryKey&) = default;
};

struct KoloFilteredMatchList {
  std::vector<uint64_t> positions;
  KoloFilteredQueryKey key;
  bool valid = false;
};

struct kolo_core {
  std::recursive_mutex apiLock;
  std::mutex indexImportLock;
  kolo::core::EventState state;
  std::unique_ptr<kolo::core::OperatorHistory> history =
      std::make_unique<kolo::core::OperatorHistory>(512);
  std::vector<uint64_t> searchResults;
  std::vector<uint64_t> queryResults;
  KoloPlainMatchList plainMatches;
  KoloFilteredMatchList filteredMatches;
  std::shared_ptr<const std::vector<kolo::core::HistoryEntry>> historyShare;
  uint64_t historyShareRevision = 0;
  kolo::core::CoreRejectionCollector importRejections;
  std::string lastError;
  kolo::core::SharedCommonWordCache installedCache;
  kolo::core::SharedCommonWordCache retiredCache;
  uint64_t cacheHitTotal = 0;
  uint64_t cacheMissTotal = 0;
  uint64_t libraryGeneration = 1;
  uint64_t cacheBuildGeneration = 1;
  bool lastSearchUsedCache = false;
  // Keys this handle's per-thread entries; never reused within the process.
  const uint64_t serial;

  kolo_core();
};

struct kolo_archive_identity {
  kolo::core::SharedZipIdentity identity;
};

namespace kolo::core::api {

inline constexpr const char* kTextRefused = "Text input is unterminated or longer than 32 KiB";
inline constexpr const char* kPathRefused = "Path is missing, unterminated, or longer than 32 KiB";
inline constexpr size_t kCallTextLimit = 32768;

// Null is the empty text; otherwise a NUL within 32769 bytes. Sets no error.
std::optional<std::string_view> measureCallText(const char* text);
// As measureCallText; a refusal sets kTextRefused.
std::optional<std::string_view> admitCallText(kolo_core& core, const char* text);
// As measureCallText plus valid UTF-8; a refusal sets kPathRefused.
std::optional<std::string_view> admitCallPath(kolo_core& core, const char* path);

// A parameter text (null is empty) within `limit` bytes, or nothing; `batch`
// keeps the first refusal of its texts.
std::optional<std::string_view> admitParameterText(const char* text, uint64_t limit,
                                                   CoreRejectionCollector& batch);

// Copies the text into the calling thread's text buffer.
const char* threadText(std::string_view text);

// This thread's reply, parameter batch and batch collector for the handle.
OperationResult& threadReply(const kolo_core& core);
OperationParameters& threadBatch(const kolo_core& core);
CoreRejectionCollector& threadBatchRejections(const kolo_core& core);
// Drops this thread's entries for the handle.
void forgetThreadEntries(const kolo_core& core);

// Empties the search and query lists and the match lists, retires the
// installed cache, and advances the library generations. Under the lock.
void noteLibraryChanged(kolo_core& core);
// noteLibraryChanged, then the first 100 songs as the search result list.
void noteLibraryReplaced(kolo_core& core);

// The call frame: `failure` for a null handle or when the body throws.
template <typename T, typename Body>
T guarded(kolo_core* core, T failure, Body&& body) {
  if (core == nullptr) return failure;
  try {
    const std::lock_guard lock(core->apiLock);
    return body(*core);
  } catch (...) {
    return failure;
  }
}

// The frame of functions without a result.
template <typename Body>
void guardedVoid(kolo_core* core, Body&& body) {
  guarded(core, 0, [&](kolo_core& c) {
    body(c);
    return 0;
  });
}

}  // namespace kolo::core::api
