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
    auto document = read_structured(*view, kStructuredByteLimit);
    if (!document) return false;
    const auto out =
        write_structured(*document.value, static_cast<StructuredFormat>(static_cast<uint32_t>(format)));
    if (!out) return false;
    callback(reinterpret_cast<const uint8_t*>(out.value->data()), out.value->size(), host);
    return true;
  });
}
