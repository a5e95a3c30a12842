// Reads arbitrary bytes as a song table file.
#include "index/tracks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    std::string dir = "/tmp/kolo-fuzz-tracks-XXXXXX";
    return std::string(::mkdtemp(dir.data())) + "/tracks.tsv";
  }();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  kolo::index::TrackReading reading;
  reading.media_root = "/media/root";
  kolo::index::AdmissionBudget budget;
  reading.budget = &budget;
  (void)kolo::index::parse_tracks(path, 4096, 1 << 20, reading);
  return 0;
}
