#include "handles/kolo_core_handles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct CoreFree {
  void operator()(kolo_core* c) const { kolo_core_destroy(c); }
};
struct SnapshotFree {
  void operator()(kolo_common_cache_snapshot* s) const { kolo_common_cache_snapshot_free(s); }
};
using Core = std::unique_ptr<kolo_core, CoreFree>;
using CacheSnapshot = std::unique_ptr<kolo_common_cache_snapshot, SnapshotFree>;

Core library(int songs) {
  Core core(kolo_core_create());
  for (int i = 0; i < songs; ++i) {
    const std::string path = "/m/Artist " + std::to_string(i % 7) + " - Night Song " + std::to_string(i) + ".mp3";
    kolo_core_add_song(core.get(), path.c_str(), "", "", "");
  }
  return core;
}

// The same library loaded in one step from an index generation: adding songs
// one at a time is far too slow under the sanitizers at this size.
Core importedLibrary(int songs) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kolo-cache-library-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "manifest.json") << R"({"mediaRoot":"/m","schema":"kolo.fst-index.v1","tracks":)" << songs << "}";
  std::ofstream tracks(dir / "tracks.tsv");
  tracks << "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider\n";
  for (int i = 0; i < songs; ++i) {
    tracks << i << "\tArtist " << i % 7 << " - Night Song " << i << ".mp3\t\t\t\t\n";
  }
  tracks.close();
  Core core(kolo_core_create());
  const int32_t imported = kolo_core_import_index(core.get(), dir.c_str());
  fs::remove_all(dir);
  EXPECT_EQ(imported, songs) << kolo_core_last_error(core.get());
  return core;
}

// Copies everything with the given batch size; the sizes of each call.
std::vector<int32_t> copyAll(kolo_core* core, kolo_common_cache_snapshot* snapshot, int32_t batch) {
  std::vector<int32_t> sizes;
  for (;;) {
    const int32_t copied = kolo_common_cache_snapshot_continue(core, snapshot, batch);
    sizes.push_back(copied);
    if (copied <= 0) return sizes;
  }
}

TEST(CommonCacheHandles, FullProtocolInstallsTheCache) {
  const Core core = library(1200);
  CacheSnapshot snapshot(kolo_common_cache_snapshot_create(core.get()));
  ASSERT_NE(snapshot, nullptr);
  EXPECT_EQ(kolo_common_cache_snapshot_continue(core.get(), snapshot.get(), 10), -1);  // not prepared
  ASSERT_EQ(kolo_common_cache_snapshot_prepare(snapshot.get()), 1);
  EXPECT_EQ(kolo_common_cache_snapshot_build(snapshot.get(), 0), 0);  // copy incomplete
  EXPECT_EQ(copyAll(core.get(), snapshot.get(), 0), (std::vector<int32_t>{500, 500, 200, 0}));
  ASSERT_EQ(kolo_common_cache_snapshot_build(snapshot.get(), 0), 1);
  EXPECT_EQ(kolo_common_cache_snapshot_build(snapshot.get(), 25000), 1);
  EXPECT_EQ(kolo_common_cache_snapshot_build(snapshot.get(), 100), 0);
  EXPECT_EQ(kolo_common_cache_is_ready(core.get()), 0);
  ASSERT_EQ(kolo_common_cache_install(core.get(), snapshot.get()), 1);
  EXPECT_EQ(kolo_common_cache_install(core.get(), snapshot.get()), 0);
  EXPECT_EQ(kolo_common_cache_is_ready(core.get()), 1);
  EXPECT_EQ(kolo_common_cache_entry_limit(core.get()), 25000u);
  EXPECT_GT(kolo_common_cache_word_count(core.get()), 0u);
  EXPECT_GT(kolo_common_cache_reference_count(core.get()), 0u);
  kolo_common_cache_snapshot_release(snapshot.get());

  const uint64_t generation = kolo_core_library_generation(core.get());
  kolo_core_add_song(core.get(), "/m/new.mp3", "", "", "");
  EXPECT_GT(kolo_core_library_generation(core.get()), generation);
  EXPECT_EQ(kolo_common_cache_is_ready(core.get()), 0);
}

TEST(CommonCacheHandles, StaleSnapshotsNeverInstall) {
  const Core core = library(300);
  CacheSnapshot older(kolo_common_cache_snapshot_create(core.get()));
  kolo_common_cache_snapshot_prepare(older.get());
  CacheSnapshot newer(kolo_common_cache_snapshot_create(core.get()));
  EXPECT_EQ(kolo_common_cache_snapshot_continue(core.get(), older.get(), 0), -1);

  kolo_common_cache_snapshot_prepare(newer.get());
  copyAll(core.get(), newer.get(), 20000);
  ASSERT_EQ(kolo_common_cache_snapshot_build(newer.get(), 50), 1);
  kolo_core_add_song(core.get(), "/m/late.mp3", "", "", "");
  EXPECT_EQ(kolo_common_cache_install(core.get(), newer.get()), 0);
  EXPECT_EQ(kolo_common_cache_is_ready(core.get()), 0);
}

TEST(CommonCacheHandles, BatchAndLimitClamps) {
  const Core core = importedLibrary(17000);
  CacheSnapshot snapshot(kolo_common_cache_snapshot_create(core.get()));
  kolo_common_cache_snapshot_prepare(snapshot.get());
  EXPECT_EQ(kolo_common_cache_snapshot_continue(core.get(), snapshot.get(), 20000), 16000);
  EXPECT_EQ(kolo_common_cache_snapshot_continue(core.get(), snapshot.get(), 20000), 1000);
  EXPECT_EQ(kolo_common_cache_snapshot_continue(core.get(), snapshot.get(), 20000), 0);
  ASSERT_EQ(kolo_common_cache_snapshot_build(snapshot.get(), 60000), 1);
  ASSERT_EQ(kolo_common_cache_install(core.get(), snapshot.get()), 1);
  EXPECT_EQ(kolo_common_cache_entry_limit(core.get()), 50000u);
}

TEST(CommonCacheHandles, NullArguments) {
  EXPECT_EQ(kolo_common_cache_snapshot_create(nullptr), nullptr);
  EXPECT_EQ(kolo_common_cache_snapshot_prepare(nullptr), 0);
  EXPECT_EQ(kolo_common_cache_snapshot_continue(nullptr, nullptr, 1), -1);
  EXPECT_EQ(kolo_common_cache_snapshot_build(nullptr, 1), 0);
  EXPECT_EQ(kolo_common_cache_install(nullptr, nullptr), 0);
  kolo_common_cache_snapshot_release(nullptr);
  kolo_common_cache_snapshot_free(nullptr);
  EXPECT_EQ(kolo_common_cache_hit_count(nullptr), 0u);
}

}  // namespace
