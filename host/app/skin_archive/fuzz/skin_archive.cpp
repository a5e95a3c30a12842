#include "skin_archive/skin_archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::skin::readSkinArchiveBytes({data, size});
  return 0;
}
