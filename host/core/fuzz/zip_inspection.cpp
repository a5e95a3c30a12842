// Inspection over an in-memory stream must either name a pair inside the
// package or refuse with a text; it never reads past the bytes given.
#include "media/zip_inspection.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    const auto result = kolo::core::inspectZipArchive(stream, size, {});
    if (result.audio.name == result.graphics.name) std::abort();
    for (const auto& member : result.members)
      if (member.dataOffset > size || size - member.dataOffset < member.compressedSize) std::abort();
  } catch (const std::invalid_argument&) {
  } catch (const std::runtime_error&) {
  }
  return 0;
}
