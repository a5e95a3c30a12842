#include "worker/tag_requests.h"

#include "shell/structured.h"
#include "worker/json_variant.h"

namespace sonmill {

void structuredReplyToMap(const uint8_t* reply, uint64_t replyLength, const uint8_t*, uint64_t, void* context) {
  *static_cast<QVariantMap*>(context) =
      toVariantMap(parseJsonObject(reinterpret_cast<const char*>(reply), static_cast<std::size_t>(replyLength)));
}

QVariantMap askTagLibrary(StructuredEntry entry, const QVariantMap& request) {
  static const uint8_t kEmpty = 0;
  const QByteArray bytes = encodeStructured(toJson(request), StructuredAuto);
  QVariantMap reply;
  entry(bytes.isEmpty() ? &kEmpty : reinterpret_cast<const uint8_t*>(bytes.constData()),
        static_cast<uint64_t>(bytes.size()), structuredReplyToMap, &reply);
  return reply;
}

}  // namespace sonmill
