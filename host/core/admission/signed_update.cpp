#include "admission/signed_update.h"

#include "signed_documents/signed_update.h"

#include <memory>
#include <stdexcept>

namespace kolo::core {
namespace {

const uint8_t* bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

std::vector<uint8_t> copyOf(const kolo_signed_bytes& view) {
  return std::vector<uint8_t>(view.data, view.data + view.length);
}

}  // namespace

SignedUpdate parseSignedUpdate(int32_t schemaVersion, std::string_view algorithm,
                               std::string_view publicKey, std::string_view signature,
                               std::string_view signedPayload) {
  const kolo_signed_update_input input{schemaVersion,    0,
                                       bytes(algorithm), algorithm.size(),
                                       bytes(publicKey), publicKey.size(),
                                       bytes(signature), signature.size(),
                                       bytes(signedPayload), signedPayload.size()};
  kolo_signed_update_views views{};
  std::unique_ptr<kolo_signed_update, decltype(&kolo_signed_document_free)> record(
      kolo_signed_update_parse(&input, &views), &kolo_signed_document_free);
  if (!record) throw std::runtime_error("Native signed update geometry is invalid");
  SignedUpdate out;
  out.status = views.status;
  if (out.status != 0) return out;
  if (views.payload.length > KOLO_SIGNED_PAYLOAD_MAX ||
      (views.payload.length != 0 && views.payload.data == nullptr)) {
    throw std::runtime_error("Native signed document view is invalid");
  }
  if (views.signature.length != KOLO_SIGNED_SIGNATURE_BYTES || views.signature.data == nullptr ||
      views.public_key.length != KOLO_SIGNED_KEY_BYTES || views.public_key.data == nullptr) {
    throw std::runtime_error("Native update signature view is invalid");
  }
  out.payload = copyOf(views.payload);
  out.signature = copyOf(views.signature);
  out.publicKey = copyOf(views.public_key);
  return out;
}

}  // namespace kolo::core
