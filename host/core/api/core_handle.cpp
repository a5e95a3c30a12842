#include "api/core_handle.h"

#include "native_calls/utf8_text.h"
#include "rejection/admission.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

std::atomic<uint64_t> nextSerial{1};

// Per-thread state of the interface, keyed by handle serial so that a new
// handle at a reused address never meets an older handle's entries.
struct ThreadTables {
  std::string text;
  std::unordered_map<uint64_t, kolo::core::OperationResult> replies;
  std::unordered_map<uint64_t, kolo::core::CoreRejectionCollector> batchRejections;
  std::unordered_map<uint64_t, kolo::core::OperationParameters> batches;
};

ThreadTables& tables() {
  thread_local ThreadTables instance;
  return instance;
}

uint64_t saturatingSum(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

void advance(uint64_t& generation) {
  ++generation;
  if (generation == 0) generation = 1;
}

}  // namespace

kolo_core::kolo_core() : serial(nextSerial.fetch_add(1)) {}

namespace kolo::core::api {

std::optional<std::string_view> measureCallText(const char* text) {
  if (text == nullptr) return std::string_view();
  const size_t length = strnlen(text, kCallTextLimit + 1);
  if (length > kCallTextLimit) return std::nullopt;
  return std::string_view(text, length);
}

std::optional<std::string_view> admitCallText(kolo_core& core, const char* text) {
  const auto admitted = measureCallText(text);
  if (!admitted) core.lastError = kTextRefused;
  return admitted;
}

std::optional<std::string_view> admitCallPath(kolo_core& core, const char* path) {
  const auto admitted = measureCallText(path);
  if (!admitted || !isValidUtf8(*admitted)) {
    core.lastError = kPathRefused;
    return std::nullopt;
  }
  return admitted;
}

std::optional<std::string_view> admitParameterText(const char* text, uint64_t limit,
                                                   CoreRejectionCollector& batch) {
  if (text == nullptr) return std::string_view();
  const std::string_view measured(text, strnlen(text, limit + 1));
  CoreRejectionCollector fresh;
  bool admitted = false;
  {
    CoreRejectionScope scope(fresh);
    admitted = admitText(measured, limit);
  }
  if (admitted) return measured;
  if (batch.rejected == 0) batch = fresh;
  return std::nullopt;
}

const char* threadText(std::string_view text) {
  std::string& buffer = tables().text;
  buffer.assign(text);
  return buffer.c_str();
}

OperationResult& threadReply(const kolo_core& core) { return tables().replies[core.serial]; }

OperationParameters& threadBatch(const kolo_core& core) { return tables().batches[core.serial]; }

CoreRejectionCollector& threadBatchRejections(const kolo_core& core) {
  return tables().batchRejections[core.serial];
}

void forgetThreadEntries(const kolo_core& core) {
  ThreadTables& t = tables();
  t.batches.erase(core.serial);
  t.batchRejections.erase(core.serial);
  t.replies.erase(core.serial);
}

void noteLibraryChanged(kolo_core& core) {
  core.searchResults.clear();
  core.queryResults.clear();
  core.plainMatches.positions.clear();
  core.plainMatches.text.clear();
  core.plainMatches.songCount = core.state.songs().size();
  core.plainMatches.valid = false;
  core.filteredMatches.positions.clear();
  core.filteredMatches.valid = false;
  if (core.installedCache) {
    core.cacheHitTotal = saturatingSum(core.cacheHitTotal, core.installedCache->hits());
    core.cacheMissTotal = saturatingSum(core.cacheMissTotal, core.installedCache->misses());
    core.retiredCache = std::move(core.installedCache);
    core.installedCache.reset();
  }
  core.lastSearchUsedCache = false;
  advance(core.libraryGeneration);
  advance(core.cacheBuildGeneration);
}

void noteLibraryReplaced(kolo_core& core) {
  noteLibraryChanged(core);
  try {
    const uint64_t count = std::min<uint64_t>(core.state.songs().size(), 100);
    core.searchResults.reserve(count);
    for (uint64_t i = 0; i < count; ++i) core.searchResults.push_back(i);
  } catch (...) {
    core.searchResults.clear();
  }
}

}  // namespace kolo::core::api

using namespace kolo::core;
using namespace kolo::core::api;

extern "C" {

kolo_core* kolo_core_create(void) {
  try {
    return new kolo_core();
  } catch (...) {
    return nullptr;
  }
}

void kolo_core_destroy(kolo_core* core) {
  if (core == nullptr) return;
  forgetThreadEntries(*core);
  delete core;
}

const char* kolo_core_last_error(kolo_core* core) {
  if (core == nullptr) return "Invalid Kolo core";
  return guarded(core, "", [](kolo_core& c) { return threadText(c.lastError); });
}

const char* kolo_core_rejection_report(kolo_core* core) {
  return guarded(core, "{}", [](kolo_core& c) {
    return threadText(coreRejectionReportJson(c.importRejections));
  });
}

}  // extern "C"
