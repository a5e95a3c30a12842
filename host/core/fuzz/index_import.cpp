// One input holds a generation: the manifest, a form feed, then the track
// table. Staging either fails with a message and no songs or yields one song
// per row with distinct paths; it never throws.
#include "index_import/index_import.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {

// One scratch folder per process, removed at exit so runs leave nothing behind.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "kolo-fuzz-index-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder scratch;
  const fs::path& dir = scratch.path;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\f');
  const std::string_view manifest = input.substr(0, split);
  const std::string_view tracks = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  std::ofstream(dir / "manifest.json", std::ios::binary | std::ios::trunc).write(manifest.data(), manifest.size());
  std::ofstream(dir / "tracks.tsv", std::ios::binary | std::ios::trunc).write(tracks.data(), tracks.size());

  kolo::core::CoreRejectionCollector collector;
  const auto staged = kolo::core::stageIndexGeneration(dir.string(), collector);
  if (!staged.error.empty()) {
    if (!staged.songs.empty() || collector.rejected == 0) std::abort();
    return 0;
  }
  std::unordered_set<std::string> paths;
  for (const auto& song : staged.songs) {
    if (song.path.empty() || !paths.insert(song.path).second) std::abort();
  }
  return 0;
}
