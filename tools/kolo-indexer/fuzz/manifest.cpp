// Reads arbitrary bytes as a generation manifest.
#include "index/manifest.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)kolo::index::read_manifest(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
