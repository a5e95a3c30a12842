#include "host/index_entries.h"

#include "automation/structured.h"
#include "index/generation_store.h"
#include "index/key_forms.h"
#include "index/open_generation.h"
#include "index/search.h"
#include "native/entry.h"
#include "native/utf8.h"
#include "walk/provider_tag.h"
#include "white_space/white_space.h"

#include <climits>
#include <cstring>

struct kolo_index_handle {
  std::unique_ptr<kolo::index::OpenGeneration> generation;
};

namespace {

using namespace kolo::index;

constexpr size_t kMaxPathBytes = 32768;
constexpr uint32_t kMaxRows = 4096;

enum Stage : uint32_t { kNormalising = 9, kMatching = 10, kDelivering = 11, kDone = 12, kPruning = 13 };

// The path argument rule shared by open, prune and the provider code entry.
std::optional<std::string> path_argument(const char* path) {
  if (!path) return std::nullopt;
  const size_t length = ::strnlen(path, kMaxPathBytes + 1);
  if (length > kMaxPathBytes) {
    last_operation().outcome = kAdmission;
    return std::nullopt;
  }
  const std::string_view text(path, length);
  if (!kolo::native::utf8_valid(text) || kolo::white_space::trim(text).empty()) return std::nullopt;
  return std::string(text);
}

void record_contained_failure(uint32_t operation) {
  auto& record = last_operation();
  if (operation == kSearch && record.operation != kSearch) record.stage = kDelivering;
  record.operation = operation;
  record.outcome = kContained;
  record.inspected_entries = 0;
  record.skipped_entries = 0;
}

int32_t search_rows(const kolo_index_handle* handle, const char* query, int32_t max_distance, uint64_t limit,
                    kolo_index_row_callback callback, void* user_data) {
  auto& record = last_operation();
  if (limit == 0 || !handle || !callback) return -1;
  if (limit > kMaxRows) {
    record.outcome = kAdmission;
    return -1;
  }
  if (!query) return -1;
  const size_t length = ::strnlen(query, kMaxQueryBytes + 1);
  if (length > kMaxQueryBytes) {
    record.outcome = kAdmission;
    return -1;
  }
  const std::string_view text(query, length);
  if (!kolo::native::utf8_valid(text)) return -1;
  const OpenGeneration& generation = *handle->generation;

  record.stage = kNormalising;
  const std::string normalized = normalize_key(text);
  std::vector<uint32_t> candidates;
  record.stage = kMatching;
  if (!normalized.empty()) {
    auto numbers = search_core(generation, normalized, static_cast<uint32_t>(max_distance), true, true);
    if (!numbers) return -1;
    auto ordinals = collect_ordinals(generation, *numbers, static_cast<size_t>(limit));
    if (!ordinals) return -1;
    candidates = std::move(*ordinals);
  }

  record.stage = kDelivering;
  uint64_t delivered = 0, inspected = 0, skipped = 0;
  for (uint32_t ordinal : candidates) {
    if (ordinal >= generation.songs.size()) return -1;
    ++inspected;
    const SongView song = generation.songs[ordinal];  // every text ends in NUL
    bool has_nul = false;
    for (const std::string_view text : {song.media_path, song.cdg_path, song.artist, song.title}) {
      has_nul |= text.find('\0') != std::string_view::npos;
    }
    if (has_nul) {
      ++skipped;
      continue;
    }
    const char* provider = song.provider.find('\0') == std::string_view::npos ? song.provider.data() : "";
    const kolo_index_row row{ordinal, song.media_path.data(), song.cdg_path.data(), song.artist.data(),
                             song.title.data(), provider};
    callback(&row, user_data);
    if (++delivered >= limit) break;
  }
  record = {kSearch, skipped ? uint32_t{kDelivering} : uint32_t{kDone}, skipped ? uint32_t{kSkipped} : uint32_t{kSucceeded},
            0, inspected, skipped};
  return static_cast<int32_t>(std::min<uint64_t>(delivered, INT32_MAX));
}

}  // namespace

extern "C" kolo_index_handle* kolo_index_generation_open(const char* path) {
  start_operation(kOpen);
  return kolo::native::contained<kolo_index_handle*>(nullptr, [&]() -> kolo_index_handle* {
    auto root = path_argument(path);
    if (!root) return nullptr;
    auto opened = open_index(*root);
    if (!opened) return nullptr;
    return new kolo_index_handle{std::move(*opened)};
  });
}

extern "C" void kolo_index_handle_free(kolo_index_handle* handle) { delete handle; }

extern "C" const char* kolo_index_generation_name(const kolo_index_handle* handle) {
  return handle ? handle->generation->identity.c_str() : nullptr;
}

extern "C" uint64_t kolo_index_reserved_bytes(void) { return reserved_counter().load(); }

extern "C" kolo_index_operation_record* kolo_index_last_operation(kolo_index_operation_record* record) {
  *record = last_operation();
  return record;
}

extern "C" uint32_t kolo_index_max_query_length(void) { return kMaxQueryBytes; }

extern "C" uint32_t kolo_index_max_rows(void) { return kMaxRows; }

extern "C" int32_t kolo_index_search(const kolo_index_handle* handle, const char* query, int32_t max_distance,
                                     uint64_t row_limit, kolo_index_row_callback callback, void* user_data) {
  start_operation(kSearch);
  const int32_t result = kolo::native::contained<int32_t>(INT32_MIN, [&] {
    return search_rows(handle, query, max_distance, row_limit, callback, user_data);
  });
  if (result == INT32_MIN) {
    record_contained_failure(kSearch);
    return -1;
  }
  return result;
}

extern "C" int32_t kolo_index_generations_prune(const char* root) {
  start_operation(kPrune);
  const int32_t result = kolo::native::contained<int32_t>(INT32_MIN, [&]() -> int32_t {
    auto path = path_argument(root);
    if (!path) return -1;
    last_operation().stage = kPruning;
    auto lock = acquire_writer_lock(*path);
    if (!lock) return -1;
    if (!prune_generations(*lock)) return -1;
    last_operation() = {kPrune, kDone, kSucceeded, 0, 0, 0};
    return 0;
  });
  if (result == INT32_MIN) {
    record_contained_failure(kPrune);
    return -1;
  }
  last_operation().operation = kPrune;
  return result;
}

extern "C" int32_t kolo_media_provider_code(const char* path, char* buffer, uint64_t capacity) {
  if (!buffer || capacity < 4) return -1;
  buffer[0] = '\0';
  return kolo::native::contained<int32_t>(-1, [&]() -> int32_t {
    auto file = path_argument(path);
    if (!file) return -1;
    const auto tag = kolo::indexer::read_provider_tag(*file);
    if (tag.kind == kolo::indexer::ProviderTag::Absent) return 0;
    if (tag.kind == kolo::indexer::ProviderTag::Refused || tag.code.size() > 3) return -1;
    std::memcpy(buffer, tag.code.c_str(), tag.code.size() + 1);
    return 1;
  });
}

extern "C" bool kolo_index_structured_convert(const uint8_t* input, uint64_t length, kolo_result_callback callback,
                                              void* host) {
  using namespace kolo::automation;
  if (!callback || !input || length == 0 || length > kStructuredByteLimit) return false;
  return kolo::native::contained(false, [&] {
    auto document = read_structured(std::span<const uint8_t>(input, length), kStructuredByteLimit);
    if (!document) return false;
    const auto text = write_structured(*document.value, StructuredFormat::Gcf);
    if (!text || !kolo::native::utf8_valid(*text.value)) return false;
    callback(reinterpret_cast<const uint8_t*>(text.value->data()), text.value->size(), host);
    return true;
  });
}
