// The DSF reader and report must refuse or describe any stream; a tag found
// lies inside the metadata that was read.
#include "dsf/dsf_file.h"

#include "memory_stream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::fuzzing::MemoryStream memory{data, size};
  auto chunks = kolo::dsf::read_chunks(memory.stream());
  if (!chunks) return 0;
  if (chunks->tag_length > chunks->metadata.size() || chunks->metadata_offset > size) std::abort();
  (void)kolo::dsf::inspect(*chunks);
  return 0;
}
