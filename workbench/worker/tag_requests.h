// One road for requests to the tag library's flat entries that answer with
// a report only: the request map as structured bytes, the reply as a map.
#pragma once

#include "entry/tag_result.h"

#include <QVariantMap>

#include <cstdint>

namespace sonmill {

using StructuredEntry = void (*)(const uint8_t*, uint64_t, TagResultCallback, void*);

// The reply object; empty when the reply is no object. A request that cannot
// be encoded still goes, empty, and the entry refuses it.
QVariantMap askTagLibrary(StructuredEntry entry, const QVariantMap& request);

// Result callback of such entries: the reply object lands in the QVariantMap
// that `context` points to (empty when the reply is no object).
void structuredReplyToMap(const uint8_t* reply, uint64_t replyLength, const uint8_t* bytes, uint64_t bytesLength,
                          void* context);

}  // namespace sonmill
