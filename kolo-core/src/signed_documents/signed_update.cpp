#include "signed_documents/signed_update.h"

#include "native/entry.h"

#include <sodium.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct kolo_signed_update {
  std::vector<uint8_t> payload;
  std::vector<uint8_t> reserved1;
  std::vector<uint8_t> reserved2;
  std::vector<uint8_t> signature;
  std::vector<uint8_t> public_key;
  uint32_t status = KOLO_SIGNED_PARSED;
};

namespace {

using namespace kolo::native;

// Base64url without padding, at most `limit` bytes out. The length rules are
// checked here; the alphabet, the byte limit and zero unused bits by sodium.
std::optional<std::vector<uint8_t>> decode_base64url(std::string_view text, size_t limit) {
  if (text.empty() || text.size() % 4 == 1 || text.size() > (4 * limit + 2) / 3 + 3) {
    return std::nullopt;
  }
  std::vector<uint8_t> out(limit);
  size_t length = 0;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

void decode_material(const kolo_signed_update_input& in, std::string_view algorithm,
                     std::string_view key, std::string_view signature, std::string_view payload,
                     kolo_signed_update& record) {
  if (in.schema_version != 2) {
    record.status = KOLO_SIGNED_NOT_SCHEMA_2;
    return;
  }
  auto key_bytes = decode_base64url(key, KOLO_SIGNED_KEY_BYTES);
  auto signature_bytes = decode_base64url(signature, KOLO_SIGNED_SIGNATURE_BYTES);
  auto payload_bytes = decode_base64url(payload, KOLO_SIGNED_PAYLOAD_MAX);
  if (!key_bytes || !signature_bytes || !payload_bytes || algorithm != "ed25519" ||
      key_bytes->size() != KOLO_SIGNED_KEY_BYTES ||
      signature_bytes->size() != KOLO_SIGNED_SIGNATURE_BYTES || payload_bytes->empty()) {
    record.status = KOLO_SIGNED_BAD_MATERIAL;
    return;
  }
  record.payload = std::move(*payload_bytes);
  record.signature = std::move(*signature_bytes);
  record.public_key = std::move(*key_bytes);
}

kolo_signed_bytes bytes_of(const std::vector<uint8_t>& v) { return {v.data(), v.size()}; }

}  // namespace

extern "C" kolo_signed_update* kolo_signed_update_parse(const kolo_signed_update_input* input,
                                                        kolo_signed_update_views* output) {
  constexpr uint64_t in_size = sizeof(kolo_signed_update_input);
  constexpr uint64_t out_size = sizeof(kolo_signed_update_views);
  if (!input || !output || !aligned(input, 8) || !aligned(output, 8) || wraps(input, in_size) ||
      wraps(output, out_size) || overlaps(input, in_size, output, out_size)) {
    return nullptr;
  }
  const kolo_signed_update_input in = *input;
  std::string_view texts[4];
  const std::pair<const uint8_t*, uint64_t> given[4] = {{in.algorithm, in.algorithm_length},
                                                        {in.public_key, in.public_key_length},
                                                        {in.signature, in.signature_length},
                                                        {in.payload, in.payload_length}};
  for (int i = 0; i < 4; ++i) {
    auto text = text_view(given[i].first, given[i].second);
    if (!text || overlaps(text->data(), text->size(), output, out_size)) return nullptr;
    texts[i] = *text;
  }
  return contained<kolo_signed_update*>(nullptr, [&] {
    auto record = std::make_unique<kolo_signed_update>();
    decode_material(in, texts[0], texts[1], texts[2], texts[3], *record);
    *output = kolo_signed_update_views{bytes_of(record->payload),   bytes_of(record->reserved1),
                                       bytes_of(record->reserved2), bytes_of(record->signature),
                                       bytes_of(record->public_key), record->status, 0};
    return record.release();
  });
}

extern "C" void kolo_signed_document_free(kolo_signed_update* record) { delete record; }

extern "C" uint8_t kolo_verify_detached_signature(const uint8_t* public_key,
                                                  const uint8_t* signature, const uint8_t* message,
                                                  uint64_t message_length) {
  if (!public_key || !signature || !message || message_length > KOLO_SIGNED_PAYLOAD_MAX) return 0;
  if (sodium_init() < 0) return 0;
  return crypto_sign_verify_detached(signature, message, message_length, public_key) == 0 ? 1 : 0;
}

extern "C" int32_t kolo_update_signature_status(uint32_t check_bits, int32_t payload_schema_version,
                                                const uint8_t* channel_flags,
                                                uint64_t channel_count) {
  if (!(check_bits & KOLO_SIGNATURE_VERIFIER_PRESENT)) return KOLO_SIGNATURE_NO_VERIFIER;
  if (!(check_bits & KOLO_SIGNATURE_VALID)) return KOLO_SIGNATURE_FAILED;
  if (payload_schema_version != 2 || !(check_bits & KOLO_SIGNATURE_PAYLOAD_OBJECT)) {
    return KOLO_SIGNATURE_PAYLOAD_INVALID;
  }
  if (!(check_bits & KOLO_SIGNATURE_ENVELOPE_MATCHES)) return KOLO_SIGNATURE_ENVELOPE_MISMATCH;
  auto flags = view(channel_flags, channel_count);
  if (!flags) return KOLO_SIGNATURE_KEY_NOT_AUTHORIZED;
  for (uint8_t f : *flags) {
    if (f != 0) return KOLO_SIGNATURE_ACCEPTED;
  }
  return KOLO_SIGNATURE_KEY_NOT_AUTHORIZED;
}
