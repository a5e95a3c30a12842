#include "generation/generation.h"

#include "native/entry.h"
#include "native/utf8.h"


namespace {

using namespace kolo::native;

// The byte a recognised escape stands for, or 0 when the pair stays as it is.
uint8_t decoded(uint8_t c) {
  switch (c) {
    case '\\': return '\\';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return 0;
  }
}

template <class Emit>
void decode(std::span<const uint8_t> in, Emit&& emit) {
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\\' && i + 1 < in.size()) {
      if (uint8_t d = decoded(in[i + 1])) {
        emit(d);
        ++i;
        continue;
      }
    }
    emit(in[i]);
  }
}

}  // namespace

extern "C" NativeStatus kolo_generation_decode_field(const void* input, uint64_t length,
                                                     void* buffer, uint64_t capacity,
                                                     uint64_t* written_out) {
  if (length > KOLO_GENERATION_FIELD_MAX) return too_large(KOLO_GENERATION_FIELD_MAX, length);
  if (!written_out) return invalid_argument();
  auto in = view(input, length);
  if (!in) return invalid_argument(length);

  uint64_t needed = 0;
  decode(*in, [&](uint8_t) { ++needed; });
  if ((capacity & kTopBit) || (!buffer && capacity != 0)) {
    return status(StatusKind::InvalidArgument, 0, needed, capacity);
  }
  if (buffer && wraps(buffer, capacity)) return invalid_argument(capacity);
  if (overlaps(in->data(), in->size(), written_out, sizeof *written_out) ||
      overlaps(in->data(), in->size(), buffer, capacity) ||
      overlaps(buffer, capacity, written_out, sizeof *written_out)) {
    return invalid_argument();
  }
  const std::string_view text(reinterpret_cast<const char*>(in->data()), in->size());
  if (!utf8_valid(text) || text.find('\0') != std::string_view::npos) return malformed(0);

  if (!buffer) {
    *written_out = needed;
    return ok();
  }
  if (capacity < needed) return buffer_too_small(needed, capacity);
  auto* out = static_cast<uint8_t*>(buffer);
  decode(*in, [&](uint8_t byte) { *out++ = byte; });
  *written_out = needed;
  return ok();
}
