// The workbench's one road from a JSON document to the bytes the tag library
// reads: compact JSON re-encoded as JSON (0), GCF (1) or the shorter (2).
#pragma once

#include "json/json.h"

#include <QByteArray>

namespace sonmill {

enum StructuredFormat : int { StructuredJson = 0, StructuredGcf = 1, StructuredAuto = 2 };

// Empty when the tag library refuses; it gives no reason.
QByteArray transcodeStructured(const QByteArray& bytes, int format);
QByteArray encodeStructured(const kolo::json::Value& document, int format);

}  // namespace sonmill
