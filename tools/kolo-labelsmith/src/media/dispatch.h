// The media switchboard: bounds, kind recognition and hand-over to the editor
// that owns the file's kind.
#pragma once

#include "media/value_rules.h"
#include "stream/caller_stream.h"

namespace kolo::media {

inline constexpr uint64_t kAudioStreamLimit = uint64_t{1} << 32;

// `request` null means inspect only; the stream is then never written.
Result<Json> dispatch(kolo_stream_callback callback, void* context, const uint8_t* request,
                      uint64_t request_length);

}  // namespace kolo::media
