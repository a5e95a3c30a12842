// The CAF reader and report must refuse or describe any stream; an Information
// chunk that parses keeps its entries inside the stream.
#include "caf/caf_fields.h"

#include "memory_stream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::fuzzing::MemoryStream memory{data, size};
  auto file = kolo::caf::read_chunks(memory.stream());
  if (!file) return 0;
  if (file->has_info && file->info_index >= file->chunks.size()) std::abort();
  for (const auto& chunk : file->chunks) {
    if (chunk.offset + 12 + chunk.size > size) std::abort();
  }
  (void)kolo::caf::report(*file);
  return 0;
}
