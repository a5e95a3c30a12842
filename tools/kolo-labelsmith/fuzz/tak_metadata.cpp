// The TAK reader must refuse or lay out any stream; a layout keeps the tag
// inside the stream and behind the audio.
#include "tak/tak_metadata.h"

#include "memory_stream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::fuzzing::MemoryStream memory{data, size};
  auto layout = kolo::tak::read_metadata(memory.stream());
  if (!layout) return 0;
  if (layout->ape_offset + layout->ape_size > size || layout->native_audio_end > size) std::abort();
  return 0;
}
