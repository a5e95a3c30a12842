// Manifest acceptance under a fixed trust file. Odd first bytes feed the rest
// as the reply body; even ones sign the rest as the payload with the trusted
// key, so the checks after the signature are reached too.
#include "update_feed/update_manifest.h"

#include "../tests/base64url.h"

#include <sodium.h>

#include <cstdlib>
#include <string>

namespace {

using kolo::update_feed::testing::base64url;

struct Trust {
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  kolo::update_feed::Value keys;
  kolo::update_feed::UpdateManifestContext context;

  Trust() {
    if (sodium_init() < 0) std::abort();
    unsigned char seed[crypto_sign_SEEDBYTES] = {7};
    crypto_sign_seed_keypair(publicKey, secretKey, seed);
    keys = {{"fuzz", {{"publicKey", base64url(publicKey, sizeof publicKey)}, {"channels", {"stable"}}}}};
    context.checkedChannel = "stable";
    context.applicationVersion = "1.3.6";
    context.hostArchitecture = "x64";
    context.expiry = [](std::string_view text) {
      return kolo::update_feed::UpdateExpiry{!text.empty(), !text.empty() && text.front() == '2'};
    };
    context.artifactAddress = [](std::string_view url) {
      kolo::update_feed::UpdateArtifactAddress address;
      address.valid = address.https = address.sameHost = address.samePort = address.noUserInfo = !url.empty();
      address.decodedPath = std::string(url);
      return address;
    };
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Trust trust;
  if (size < 1) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string body;
  if (data[0] & 1) {
    body.assign(rest);
  } else {
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(rest.data()), rest.size(),
                         trust.secretKey);
    kolo::update_feed::Value envelope = kolo::update_feed::Value::object();
    auto payload = kolo::json::read_document(rest);
    if (payload && payload.value->is_object()) envelope = *payload.value;
    envelope["schemaVersion"] = 2;
    envelope["signature"] = {{"keyId", "fuzz"}, {"algorithm", "ed25519"}, {"value", base64url(signature, sizeof signature)}};
    envelope["signedPayload"] = base64url(reinterpret_cast<const unsigned char*>(rest.data()), rest.size());
    body = envelope.dump(-1, ' ', false, kolo::update_feed::Value::error_handler_t::replace);
  }
  const auto verdict = kolo::update_feed::acceptUpdateManifest(body, trust.keys, trust.context);
  if (verdict.status.empty()) std::abort();
  if (!verdict.offer.fileName.empty() &&
      (verdict.offer.fileName.find('/') != std::string::npos || verdict.offer.fileName == ".." ||
       verdict.offer.fileName == "."))
    std::abort();
  return 0;
}
