// A read-only caller stream over the fuzzer's input.
#pragma once

#include "stream/caller_stream.h"

#include <algorithm>
#include <cstring>

namespace kolo::fuzzing {

struct MemoryStream {
  const uint8_t* data;
  size_t size;
  uint64_t position = 0;

  static int64_t callback(void* context, uint32_t op, int64_t offset, uint8_t* buffer, int64_t arg) {
    auto* self = static_cast<MemoryStream*>(context);
    switch (op) {
      case 0: {
        const uint64_t left = self->position < self->size ? self->size - self->position : 0;
        const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(arg), left);
        if (n) std::memcpy(buffer, self->data + self->position, n);
        self->position += n;
        return static_cast<int64_t>(n);
      }
      case 2: {
        const int64_t base = arg == 0 ? 0 : arg == 1 ? static_cast<int64_t>(self->size)
                                                     : static_cast<int64_t>(self->position);
        if (offset < 0 || base > INT64_MAX - offset) return -1;
        self->position = static_cast<uint64_t>(base + offset);
        return static_cast<int64_t>(self->position);
      }
      case 3:
        return static_cast<int64_t>(self->size);
      default:
        return -1;
    }
  }

  media::CallerStream stream() { return media::CallerStream{&MemoryStream::callback, this, false}; }
};

}  // namespace kolo::fuzzing
