// Decoding the edit document of a media request.
#pragma once

#include "media/value_rules.h"

#include <span>

namespace kolo::media {

inline constexpr uint64_t kEditDocumentLimit = 33554432;

Result<Json> decode_edit_document(std::span<const uint8_t> bytes);

// The member `name` of an object edit document: absent is null, present but
// not an object is `message`.
Result<const Json*> object_member(const Json& document, const char* name, const char* message);

}  // namespace kolo::media
