// The ASF reader and report must refuse or model any stream; a model written
// back unchanged reproduces the stored header byte for byte.
#include "asf/asf_edit.h"

#include "memory_stream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::fuzzing::MemoryStream memory{data, size};
  auto file = kolo::asf::read_file(memory.stream());
  if (!file) return 0;
  auto bytes = kolo::asf::write_header(file->header);
  if (!bytes || *bytes != file->header_bytes) std::abort();
  (void)kolo::asf::report(file->header);
  return 0;
}
