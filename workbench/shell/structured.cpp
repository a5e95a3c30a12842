#include "shell/structured.h"

#include "automation/structured.h"

namespace sonmill {

QByteArray transcodeStructured(const QByteArray& bytes, int format) {
  return QByteArray::fromStdString(
      kolo::automation::convert_structured(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                           static_cast<kolo::automation::StructuredFormat>(format))
          .value_or(std::string()));
}

QByteArray encodeStructured(const kolo::json::Value& document, int format) {
  return transcodeStructured(QByteArray::fromStdString(kolo::json::dump_compact(document)), format);
}

}  // namespace sonmill
