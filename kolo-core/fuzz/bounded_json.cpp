// The first byte picks the sought name length; the scanner must stay in bounds,
// agree with the member collection, and the token decoders must agree.
#include "bounded_json/bounded_json.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t name_length = std::min<size_t>(data[0] % 8, size - 1);
  const std::string_view name(reinterpret_cast<const char*>(data + 1), name_length);
  const std::string_view doc(reinterpret_cast<const char*>(data + 1 + name_length),
                             size - 1 - name_length);
  const auto* doc_bytes = reinterpret_cast<const uint8_t*>(doc.data());

  uint64_t offset = 0, length = 0;
  const NativeStatus scanned =
      kolo_json_scan_tokens(doc_bytes, doc.size(), reinterpret_cast<const uint8_t*>(name.data()),
                            name.size(), &offset, &length);
  const std::string_view wanted[] = {name};
  std::vector<kolo::bounded_json::Member> members;
  const NativeStatus collected = kolo::bounded_json::collect_members(doc, wanted, members);

  const bool scan_valid = scanned.kind == KOLO_STATUS_OK || scanned.kind == KOLO_STATUS_NOT_FOUND;
  if (scan_valid != (collected.kind == KOLO_STATUS_OK)) std::abort();
  if (scanned.kind == KOLO_STATUS_OK) {
    if (offset > doc.size() || length > doc.size() - offset || members.size() != 1) std::abort();
    if (members[0].start != offset || members[0].length != length) std::abort();
    const std::string_view value = doc.substr(offset, length);
    if (value.front() == '"') {
      uint64_t needed = 0;
      const auto* token = reinterpret_cast<const uint8_t*>(value.data());
      if (kolo_json_decode_token(token, value.size(), nullptr, 0, &needed).kind != 0) std::abort();
      std::vector<uint8_t> out(needed + 1);
      uint64_t written = 0;
      if (kolo_json_decode_token(token, value.size(), out.data(), needed, &written).kind != 0 ||
          written != needed) {
        std::abort();
      }
      auto decoded = kolo::bounded_json::decode_string(value);
      if (!decoded || decoded->size() != needed ||
          (needed && decoded->compare(0, needed, reinterpret_cast<const char*>(out.data()), needed))) {
        std::abort();
      }
    }
  } else if (scanned.kind == KOLO_STATUS_NOT_FOUND && !members.empty()) {
    std::abort();
  }

  uint64_t token_length = 0;
  const NativeStatus token = kolo_json_decode_token(doc_bytes, doc.size(), nullptr, 0, &token_length);
  if ((token.kind == KOLO_STATUS_OK) != kolo::bounded_json::decode_string(doc).has_value()) {
    std::abort();
  }
  return 0;
}
