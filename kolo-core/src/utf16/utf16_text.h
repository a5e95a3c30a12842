// UTF-16 text views passed across the flat entries, and the cut and clean-up
// rules that the entries share.
#pragma once

#include "native/native_status.h"

#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A null pointer with count 0 is the empty text.
typedef struct kolo_utf16_text {
  const char16_t* units;
  uint64_t count;
} kolo_utf16_text;

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_utf16_text) == 16);
static_assert(offsetof(kolo_utf16_text, count) == 8);

#include <optional>
#include <string>
#include <string_view>

namespace kolo::utf16 {

// The checked text, or nullopt for a bad view (null with a count, odd, wrapping).
std::optional<std::u16string_view> checked(const kolo_utf16_text& text);

// A text already checked by the caller.
inline std::u16string_view view_of(const kolo_utf16_text& text) {
  return text.count ? std::u16string_view(text.units, static_cast<size_t>(text.count))
                    : std::u16string_view();
}

// Bytes the text occupies, for overlap tests.
inline uint64_t byte_size(const kolo_utf16_text& text) { return text.count * 2; }

// The first `limit` units, one fewer when the cut would split a surrogate pair.
std::u16string_view cut(std::u16string_view text, uint64_t limit);

// Cut to `limit`, C0 controls other than tab, line feed and carriage return
// and DEL removed, Unicode white space trimmed.
std::u16string clean(std::u16string_view text, uint64_t limit);

inline kolo_utf16_text text_of(const std::u16string& s) { return {s.data(), s.size()}; }

}  // namespace kolo::utf16
#endif
