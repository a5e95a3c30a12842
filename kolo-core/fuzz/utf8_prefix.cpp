// The valid prefix must itself be valid, and cannot grow by dropping a byte.
#include "native/utf8.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t prefix = kolo::native::utf8_valid_prefix(text);
  if (prefix > size || !kolo::native::utf8_valid(text.substr(0, prefix))) std::abort();
  if (prefix < size && kolo::native::utf8_valid_prefix(text.substr(0, prefix + 1)) != prefix) {
    std::abort();
  }
  return 0;
}
