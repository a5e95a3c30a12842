// The media request entry over arbitrary file bytes, with an edit document or
// none (inspect): exactly one non-empty reply, never a crash.
#pragma once

#include "media/media_request.h"
#include "stream/hosts.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace kolo::fuzzing {

inline void expect_one_media_reply(const uint8_t* data, size_t size, std::string_view edit) {
  media::BufferHost host(std::vector<uint8_t>(data, data + size), uint64_t{64} << 20);
  int replies = 0;
  const auto count = [](const uint8_t*, uint64_t length, const uint8_t*, uint64_t, void* context) {
    if (length == 0) std::abort();
    ++*static_cast<int*>(context);
  };
  kolo_media_request(&media::BufferHost::callback, &host, reinterpret_cast<const uint8_t*>(edit.data()), edit.size(),
                     +count, &replies);
  if (replies != 1) std::abort();
}

}  // namespace kolo::fuzzing
