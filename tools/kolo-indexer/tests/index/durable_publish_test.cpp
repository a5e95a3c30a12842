// Publication must leave nothing named by "current.txt" that is not on disk:
// this program replaces fsync to see which files and folders reach the disk.
#include "index/generation_store.h"

#include "support/generation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {
std::mutex g_mutex;
bool g_recording = false;
std::vector<std::string> g_synced;
}  // namespace

extern "C" int fsync(int fd) {
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    if (g_recording) {
      char target[PATH_MAX] = {};
      const std::string link = "/proc/self/fd/" + std::to_string(fd);
      const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
      g_synced.emplace_back(target, n > 0 ? static_cast<size_t>(n) : 0);
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace kolo::index {
namespace {

size_t position(const std::vector<std::string>& synced, const std::string& path) {
  for (size_t i = 0; i < synced.size(); ++i) {
    if (synced[i] == path) return i;
  }
  ADD_FAILURE() << path << " was never synchronised";
  return SIZE_MAX;
}

TEST(DurablePublish, EveryFileAndFolderReachesTheDiskBeforeThePointerNamesIt) {
  test::TempDir dir;
  char real[PATH_MAX];
  ASSERT_NE(::realpath(dir.path().c_str(), real), nullptr);
  const std::string root = real;
  auto lock = acquire_writer_lock(root);
  ASSERT_TRUE(lock);
  auto staging = begin_staging(*lock, "5");
  ASSERT_TRUE(staging);
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    g_recording = true;
  }
  test::make_generation(*staging, {test::song("/m/a.mp3", "A", "Song")});
  ASSERT_TRUE(publish_generation(*lock, *staging, "5"));
  std::vector<std::string> synced;
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    g_recording = false;
    synced.swap(g_synced);
  }
  const size_t pointer = position(synced, root + "/current.txt.tmp");
  // Files are synchronised under their temporary names, before they replace anything.
  for (const char* file : {"tracks.tsv.tmp", "postings.tsv.tmp", "keys.fst.tmp", "manifest.json.tmp", ""}) {
    std::string path = root + "/.staging/5";
    if (*file) path += std::string("/") + file;
    EXPECT_LT(position(synced, path), pointer) << path;
  }
  EXPECT_LT(position(synced, root + "/generations"), pointer);
  // The rename of the pointer is made durable after it happened.
  EXPECT_GT(position(synced, root), pointer);
}

}  // namespace
}  // namespace kolo::index
