// What an edit does to the native title and artist of a DSDIFF file.
#pragma once

#include "dff/dff_chunks.h"

namespace kolo::dff {

// One replacement of an edit: `old_length` bytes at `position` become `bytes`.
struct DffRewrite {
  Bytes bytes;
  uint64_t position = 0;
  uint64_t old_length = 0;
};
using DffNativeRewrite = DffRewrite;

// The new edited-master container under the policy ("sync", "preserve" or
// "remove"), or nullopt when the container stays as it is.
Result<std::optional<DffNativeRewrite>> native_text(const media::CallerStream& stream, const DffLayout& layout,
                                                    const Json& report, const Json& edited_view,
                                                    std::string_view policy, bool explicit_policy);

// Appends a DITI or DIAR chunk holding `text`; nothing for an empty text.
void append_native_chunk(Bytes& buffer, std::string_view id, std::string_view text);

}  // namespace kolo::dff
