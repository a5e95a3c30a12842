#include "structured_text/structured_text.h"

#include "automation/structured_convert.h"

namespace kolo::structured_text {
namespace {

int32_t keepOutput(const uint8_t* data, uint64_t length, void* context) {
  *static_cast<QByteArray*>(context) = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
  return 0;
}

}  // namespace

QByteArray convertStructuredText(const QByteArray& document, StructuredFormat format) {
  QByteArray output;
  if (document.isEmpty()) return output;
  if (!kolo_structured_convert(reinterpret_cast<const uint8_t*>(document.constData()),
                               static_cast<uint64_t>(document.size()), static_cast<int32_t>(format), keepOutput, &output))
    return {};
  return output;
}

}  // namespace kolo::structured_text
