// The DSDIFF reader and report must refuse or describe any stream; chunks and
// DST frames found lie inside it.
#include "dff/dff_edit.h"

#include "memory_stream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::fuzzing::MemoryStream memory{data, size};
  auto layout = kolo::dff::read_chunks(memory.stream());
  if (!layout) return 0;
  for (const auto& chunk : layout->chunks) {
    if (chunk.position + chunk.span() > size) std::abort();
  }
  for (const auto& frame : layout->dst_frames) {
    if (frame.position + frame.size > size) std::abort();
  }
  (void)kolo::dff::inspect(*layout);
  return 0;
}
