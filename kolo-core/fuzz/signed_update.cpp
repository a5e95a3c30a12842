// Splits the input at newlines into algorithm, key, signature and payload
// texts; a parsed record must hold material of exactly the decoded sizes.
#include "signed_documents/signed_update.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view parts[4];
  for (auto& part : parts) {
    const size_t cut = rest.find('\n');
    part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  auto bytes = [](std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); };
  const kolo_signed_update_input in{size % 3 == 0 ? 1 : 2, 0,
                                    bytes(parts[0]),        parts[0].size(),
                                    bytes(parts[1]),        parts[1].size(),
                                    bytes(parts[2]),        parts[2].size(),
                                    bytes(parts[3]),        parts[3].size()};
  kolo_signed_update_views out{};
  kolo_signed_update* record = kolo_signed_update_parse(&in, &out);
  if (!record) std::abort();
  const uint64_t material = out.payload.length + out.signature.length + out.public_key.length;
  if (out.status == KOLO_SIGNED_PARSED) {
    if (out.public_key.length != 32 || out.signature.length != 64 || out.payload.length == 0 ||
        out.payload.length > KOLO_SIGNED_PAYLOAD_MAX) {
      std::abort();
    }
    (void)kolo_verify_detached_signature(out.public_key.data, out.signature.data,
                                         out.payload.data, out.payload.length);
  } else if (material != 0 || out.status > KOLO_SIGNED_BAD_MATERIAL) {
    std::abort();
  }
  kolo_signed_document_free(record);
  return 0;
}
