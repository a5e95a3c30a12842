#include "media/edit_document.h"

#include "automation/structured.h"

namespace kolo::media {

Result<Json> decode_edit_document(std::span<const uint8_t> bytes) {
  auto decoded = automation::read_structured(bytes, kEditDocumentLimit);
  if (!decoded) return fail(decoded.error);
  return std::move(*decoded.value);
}

Result<const Json*> object_member(const Json& document, const char* name, const char* message) {
  auto it = document.find(name);
  if (it == document.end()) return static_cast<const Json*>(nullptr);
  if (!it->is_object()) return fail(message);
  return &*it;
}

}  // namespace kolo::media
