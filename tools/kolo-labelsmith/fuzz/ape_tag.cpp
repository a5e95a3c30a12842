// The trailing APEv2 reader and report must refuse or report any stream; a
// tag that parses serialises to bytes that parse to the same items.
#include "ape/ape_edit.h"

#include "memory_stream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::fuzzing::MemoryStream memory{data, size};
  auto stream = memory.stream();
  auto report = kolo::ape::edit(stream, kolo::ape::FileKind{"WavPack"}, nullptr);
  if (!report) return 0;
  auto placed = kolo::ape::read_tag_before(stream, size);
  if (!placed) return 0;
  const auto bytes = kolo::ape::serialise(placed->tag);
  if (bytes.empty()) return 0;
  auto items = kolo::ape::parse_items(std::span(bytes).subspan(32, bytes.size() - 64),
                                      static_cast<uint32_t>(placed->tag.items.size()));
  if (!items || *items != placed->tag.items) std::abort();
  return 0;
}
