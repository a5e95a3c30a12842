// The one mapping between the tag library's JSON and the QVariant maps the
// document and the window hold: null is QVariant::fromValue(nullptr), as QML
// hands it back, and integers travel as qint64.
#pragma once

#include "json/json.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>

namespace sonmill {

QVariant toVariant(const kolo::json::Value& value);
QVariantMap toVariantMap(const kolo::json::Value& object);  // empty unless an object
kolo::json::Value toJson(const QVariant& value);

// A JSON object from text; anything else gives an empty object.
kolo::json::Value parseJsonObject(const char* bytes, std::size_t length);

// Result callback of the tag library entries that answer with one JSON
// text: its top-level object lands in `target` (a kolo::json::Value).
void collectJsonResult(const uint8_t* bytes, uint64_t length, void* target);

// Reply of the entries that also hand back tag bytes.
struct TagReply {
  kolo::json::Value report = kolo::json::Value::object();
  QByteArray tag;
};
// TagResultCallback for a TagReply context.
void collectTagReply(const uint8_t* report, uint64_t reportLength, const uint8_t* tag, uint64_t tagLength,
                     void* context);

}  // namespace sonmill
