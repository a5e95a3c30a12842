#include "media/media_request.h"

#include "media/dispatch.h"

extern "C" void kolo_media_request(kolo_stream_callback stream_callback, void* stream_context,
                                   const uint8_t* request, uint64_t request_length,
                                   TagResultCallback result_callback, void* result_context) {
  if (!stream_callback || !result_callback) return;
  const auto report = kolo::entry::contained_report("Labelsmith media adapter failed", [&] {
    auto outcome = kolo::media::dispatch(stream_callback, stream_context, request, request_length);
    return outcome ? std::move(*outcome) : kolo::entry::failure_report(outcome.error());
  });
  kolo::entry::answer(result_callback, result_context, report);
}
