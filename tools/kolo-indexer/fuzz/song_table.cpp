// Reads arbitrary bytes as a song table file.
#include "index/tracks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One scratch folder per process, removed at exit so runs leave nothing behind.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kolo-fuzz-tracks-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder folder;
  const std::string path = (folder.path / "tracks.tsv").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  kolo::index::TrackReading reading;
  reading.media_root = "/media/root";
  kolo::index::AdmissionBudget budget;
  reading.budget = &budget;
  (void)kolo::index::parse_tracks(path, 4096, 1 << 20, reading);
  return 0;
}
