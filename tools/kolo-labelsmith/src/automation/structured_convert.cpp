#include "automation/structured_convert.h"

#include "automation/structured.h"
#include "native/entry.h"

extern "C" bool kolo_structured_convert(const uint8_t* input, uint64_t length, int32_t format,
                                        kolo_result_callback callback, void* host) {
  using namespace kolo::automation;
  if (!callback || !input || length == 0 || length > kStructuredByteLimit) return false;
  return kolo::native::contained(false, [&] {
    const auto view = kolo::native::view(input, length);
    if (!view) return false;
    const std::string_view text(reinterpret_cast<const char*>(view->data()), view->size());
    const auto out = convert_structured(text, static_cast<StructuredFormat>(static_cast<uint32_t>(format)));
    if (!out) return false;
    callback(reinterpret_cast<const uint8_t*>(out->data()), out->size(), host);
    return true;
  });
}
