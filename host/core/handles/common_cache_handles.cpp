// The common filename word cache protocol: a snapshot of the song table is
// copied in batches under the API lock, built without any lock and installed
// only while the library is unchanged and no newer snapshot exists.
#include "handles/kolo_core_handles.h"

#include "api/core_handle.h"
#include "word_cache/common_word_cache.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace kolo::core;

struct kolo_common_cache_snapshot {
  std::vector<SongRecord> songs;
  SharedCommonWordCache built;
  SharedCommonWordCache replaced;
  SharedCommonWordCache retired;
  uint64_t libraryGeneration = 0;
  uint64_t cacheBuildGeneration = 0;
  uint64_t expectedSongCount = 0;
  bool ready = false;
  bool isBuilt = false;
  bool installed = false;
};

namespace {

constexpr int32_t kDefaultEntries = 25000;
constexpr int32_t kDefaultBatch = 500;
constexpr int32_t kMaxBatch = 16000;

uint64_t saturatingSum(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

bool current(const kolo_core& c, const kolo_common_cache_snapshot& s) {
  return c.libraryGeneration == s.libraryGeneration && c.cacheBuildGeneration == s.cacheBuildGeneration;
}

template <typename T, typename Read>
T installedFigure(kolo_core* core, Read&& read) {
  return api::guarded(core, T{0}, [&](kolo_core& c) { return c.installedCache ? read(*c.installedCache) : T{0}; });
}

}  // namespace

extern "C" {

kolo_common_cache_snapshot* kolo_common_cache_snapshot_create(kolo_core* core) {
  return api::guarded(core, static_cast<kolo_common_cache_snapshot*>(nullptr), [](kolo_core& c) {
    auto snapshot = std::make_unique<kolo_common_cache_snapshot>();
    snapshot->libraryGeneration = c.libraryGeneration;
    snapshot->expectedSongCount = c.state.songs().size();
    snapshot->retired = c.retiredCache;
    if (++c.cacheBuildGeneration == 0) c.cacheBuildGeneration = 1;
    snapshot->cacheBuildGeneration = c.cacheBuildGeneration;
    return snapshot.release();
  });
}

int kolo_common_cache_snapshot_prepare(kolo_common_cache_snapshot* snapshot) {
  if (snapshot == nullptr || snapshot->isBuilt) return 0;
  try {
    snapshot->songs.reserve(snapshot->expectedSongCount);
  } catch (...) {
    return 0;
  }
  snapshot->ready = true;
  return 1;
}

int32_t kolo_common_cache_snapshot_continue(kolo_core* core, kolo_common_cache_snapshot* snapshot,
                                            int32_t batch_size) {
  if (core == nullptr || snapshot == nullptr || !snapshot->ready || snapshot->isBuilt || snapshot->built) return -1;
  return api::guarded(core, int32_t{-1}, [&](kolo_core& c) -> int32_t {
    const auto songs = c.state.songs();
    if (!current(c, *snapshot) || songs.size() != snapshot->expectedSongCount) return -1;
    const size_t copied = snapshot->songs.size();
    if (copied > songs.size()) return -1;
    if (copied == songs.size()) return 0;
    const int32_t batch = std::min(batch_size < 1 ? kDefaultBatch : batch_size, kMaxBatch);
    const size_t take = std::min(static_cast<size_t>(batch), songs.size() - copied);
    for (size_t i = copied; i < copied + take; ++i) {
      SongRecord song;
      song.id = songs[i].id;
      song.path = songs[i].path;
      song.title = songs[i].title;
      song.artist = songs[i].artist;
      song.cdgPath = songs[i].cdgPath;
      snapshot->songs.push_back(std::move(song));
    }
    return static_cast<int32_t>(take);
  });
}

int kolo_common_cache_snapshot_build(kolo_common_cache_snapshot* snapshot, int32_t entry_limit) {
  if (snapshot == nullptr) return 0;
  const int64_t limit = std::clamp<int64_t>(entry_limit <= 0 ? kDefaultEntries : entry_limit,
                                            kCommonCacheMinEntries, kCommonCacheMaxEntries);
  if (snapshot->isBuilt) {
    return snapshot->built && snapshot->built->entryLimit() == static_cast<uint64_t>(limit) ? 1 : 0;
  }
  if (!snapshot->ready || snapshot->songs.size() < snapshot->expectedSongCount) return 0;
  try {
    snapshot->built = buildCommonFilenameWordCache(snapshot->songs, static_cast<uint64_t>(limit));
  } catch (...) {
    return 0;  // stays ready and unbuilt; may be asked again
  }
  std::vector<SongRecord>().swap(snapshot->songs);
  snapshot->isBuilt = true;
  return snapshot->built ? 1 : 0;
}

int kolo_common_cache_install(kolo_core* core, kolo_common_cache_snapshot* snapshot) {
  if (core == nullptr || snapshot == nullptr || !snapshot->built || snapshot->installed) return 0;
  return api::guarded(core, 0, [&](kolo_core& c) {
    if (!current(c, *snapshot) || c.state.songs().size() != snapshot->built->songCount()) return 0;
    if (c.installedCache) {
      c.cacheHitTotal = saturatingSum(c.cacheHitTotal, c.installedCache->hits());
      c.cacheMissTotal = saturatingSum(c.cacheMissTotal, c.installedCache->misses());
    }
    // The old cache dies with the snapshot's references, outside the lock.
    snapshot->replaced = std::move(c.installedCache);
    c.installedCache = snapshot->built;
    snapshot->installed = true;
    return 1;
  });
}

void kolo_common_cache_snapshot_release(kolo_common_cache_snapshot* snapshot) {
  if (snapshot == nullptr) return;
  snapshot->replaced.reset();
  snapshot->retired.reset();
}

void kolo_common_cache_snapshot_free(kolo_common_cache_snapshot* snapshot) { delete snapshot; }

int kolo_common_cache_is_ready(kolo_core* core) {
  return api::guarded(core, 0, [](kolo_core& c) { return c.installedCache ? 1 : 0; });
}

uint32_t kolo_common_cache_word_count(kolo_core* core) {
  return installedFigure<uint32_t>(core, [](const CommonFilenameWordCache& cache) {
    return static_cast<uint32_t>(std::min<uint64_t>(cache.wordCount(), UINT32_MAX));
  });
}

uint32_t kolo_common_cache_entry_limit(kolo_core* core) {
  return installedFigure<uint32_t>(core, [](const CommonFilenameWordCache& cache) {
    return static_cast<uint32_t>(std::min<uint64_t>(cache.entryLimit(), UINT32_MAX));
  });
}

uint64_t kolo_common_cache_reference_count(kolo_core* core) {
  return installedFigure<uint64_t>(core, [](const CommonFilenameWordCache& cache) { return cache.referenceCount(); });
}

uint64_t kolo_common_cache_entry_bytes(kolo_core* core) {
  return installedFigure<uint64_t>(core, [](const CommonFilenameWordCache& cache) { return cache.entryBytes(); });
}

double kolo_common_cache_build_ms(kolo_core* core) {
  return installedFigure<double>(core, [](const CommonFilenameWordCache& cache) { return cache.buildMs(); });
}

uint64_t kolo_common_cache_hit_count(kolo_core* core) {
  return api::guarded(core, uint64_t{0}, [](kolo_core& c) {
    return c.installedCache ? saturatingSum(c.cacheHitTotal, c.installedCache->hits()) : c.cacheHitTotal;
  });
}

uint64_t kolo_common_cache_miss_count(kolo_core* core) {
  return api::guarded(core, uint64_t{0}, [](kolo_core& c) {
    return c.installedCache ? saturatingSum(c.cacheMissTotal, c.installedCache->misses()) : c.cacheMissTotal;
  });
}

uint64_t kolo_core_library_generation(kolo_core* core) {
  return api::guarded(core, uint64_t{0}, [](kolo_core& c) { return c.libraryGeneration; });
}

int kolo_core_last_search_used_cache(kolo_core* core) {
  return api::guarded(core, 0, [](kolo_core& c) { return c.lastSearchUsedCache ? 1 : 0; });
}


}  // extern "C"
