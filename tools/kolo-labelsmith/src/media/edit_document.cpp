#include "media/edit_document.h"

#include "native/utf8.h"

namespace kolo::media {

Result<Json> decode_edit_document(std::span<const uint8_t> bytes) {
  if (bytes.size() > kEditDocumentLimit) return fail("Structured input exceeds byte limit");
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!native::utf8_valid(text)) return fail("Structured input is not valid UTF-8");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    return fail(e.what());
  }
}

Result<const Json*> object_member(const Json& document, const char* name, const char* message) {
  auto it = document.find(name);
  if (it == document.end()) return static_cast<const Json*>(nullptr);
  if (!it->is_object()) return fail(message);
  return &*it;
}

}  // namespace kolo::media
