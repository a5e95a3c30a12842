#include "media/media_request.h"

#include "media/dispatch.h"
#include "native/entry.h"

namespace {

constexpr const char* kAdapterFault = "Labelsmith media adapter failed";

kolo::media::Json failure_reply(const std::string& message) {
  kolo::media::Json reply = kolo::media::Json::object();
  reply["ok"] = false;
  reply["error"] = message;
  return reply;
}

}  // namespace

extern "C" void kolo_media_request(kolo_stream_callback stream_callback, void* stream_context,
                                   const uint8_t* request, uint64_t request_length,
                                   kolo_media_result_callback result_callback,
                                   void* result_context) {
  if (!stream_callback || !result_callback) return;
  const std::string text = kolo::native::contained(std::string(), [&] {
    std::string out;
    try {
      auto outcome = kolo::media::dispatch(stream_callback, stream_context, request, request_length);
      out = kolo::json::dump_compact(outcome ? *outcome : failure_reply(outcome.error()));
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      out = kolo::json::dump_compact(failure_reply(kAdapterFault));
    }
    return out;
  });
  result_callback(reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr, 0,
                  result_context);
}
