#include "stability/escape.h"

#include "native/entry.h"

#include <span>

namespace {

using namespace kolo::native;

enum class Mode { Json, FieldEscape, FieldUnescape };

// The escape sequence letter of a byte with a short form, or 0.
char json_short_form(uint8_t c) {
  switch (c) {
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\f': return 'f';
    case '\r': return 'r';
    case '"': return '"';
    case '\\': return '\\';
    default: return 0;
  }
}

char field_short_form(uint8_t c) {
  switch (c) {
    case '\t': return 't';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\\': return '\\';
    default: return 0;
  }
}

uint8_t field_unescaped(uint8_t c) {
  switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;
  }
}

// Walks the input once, handing every output byte and the input offset it
// comes from to `emit`; stops with false as soon as `emit` refuses one.
template <class Emit>
bool convert(Mode mode, std::span<const uint8_t> in, Emit&& emit) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < in.size(); ++i) {
    const uint8_t c = in[i];
    bool ok = true;
    switch (mode) {
      case Mode::Json:
        if (char s = json_short_form(c)) {
          ok = emit(i, '\\') && emit(i, s);
        } else if (c < 0x20) {
          ok = emit(i, '\\') && emit(i, 'u') && emit(i, '0') && emit(i, '0') &&
               emit(i, kHex[c >> 4]) && emit(i, kHex[c & 0xF]);
        } else {
          ok = emit(i, c);
        }
        break;
      case Mode::FieldEscape:
        if (char s = field_short_form(c)) {
          ok = emit(i, '\\') && emit(i, s);
        } else {
          ok = emit(i, c);
        }
        break;
      case Mode::FieldUnescape:
        if (c == '\\' && i + 1 < in.size()) {
          const size_t pair = i++;
          ok = emit(pair, field_unescaped(in[i]));
        } else {
          ok = emit(i, c);
        }
        break;
    }
    if (!ok) return false;
  }
  return true;
}

NativeStatus escape_entry(Mode mode, const void* input, uint64_t length, void* buffer,
                          uint64_t capacity, uint64_t* written_out) {
  if (!written_out) return invalid_argument();
  auto in = view(input, length);
  if (!in) return invalid_argument(length);

  uint64_t needed = 0, overflow_at = 0;
  const bool sized = convert(mode, *in, [&](size_t at, uint8_t) {
    if (needed == UINT64_MAX) {
      overflow_at = at;
      return false;
    }
    ++needed;
    return true;
  });
  if (!sized) return status(static_cast<StatusKind>(KOLO_ESCAPE_LENGTH_OVERFLOW), overflow_at);

  if ((capacity & kTopBit) || (!buffer && capacity != 0)) {
    return status(StatusKind::InvalidArgument, 0, needed, capacity);
  }
  if (!buffer) {
    *written_out = needed;
    return ok();
  }
  if (capacity < needed) return buffer_too_small(needed, capacity);
  auto* out = static_cast<uint8_t*>(buffer);
  uint64_t written = 0;
  convert(mode, *in, [&](size_t, uint8_t byte) {
    out[written++] = byte;
    return true;
  });
  *written_out = written;
  return ok();
}

}  // namespace

extern "C" NativeStatus kolo_json_string_escape(const void* input, uint64_t length, void* buffer,
                                                uint64_t capacity, uint64_t* written_out) {
  return escape_entry(Mode::Json, input, length, buffer, capacity, written_out);
}

extern "C" NativeStatus kolo_text_field_escape(const void* input, uint64_t length, void* buffer,
                                               uint64_t capacity, uint64_t* written_out) {
  return escape_entry(Mode::FieldEscape, input, length, buffer, capacity, written_out);
}

extern "C" NativeStatus kolo_text_field_unescape(const void* input, uint64_t length, void* buffer,
                                                 uint64_t capacity, uint64_t* written_out) {
  return escape_entry(Mode::FieldUnescape, input, length, buffer, capacity, written_out);
}
