#include "shell/structured.h"

#include "automation/structured_convert.h"

namespace sonmill {
namespace {

int32_t replaceOutput(const uint8_t* data, uint64_t length, void* context) {
  *static_cast<QByteArray*>(context) = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
  return 0;
}

}  // namespace

QByteArray transcodeStructured(const QByteArray& bytes, int format) {
  QByteArray output;
  const bool ok = kolo_structured_convert(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                          static_cast<uint64_t>(bytes.size()), format, replaceOutput, &output);
  return ok ? output : QByteArray();
}

QByteArray encodeStructured(const kolo::json::Value& document, int format) {
  return transcodeStructured(QByteArray::fromStdString(kolo::json::dump_compact(document)), format);
}

}  // namespace sonmill
