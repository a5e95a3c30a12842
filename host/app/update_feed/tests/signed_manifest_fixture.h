// Two signing keys, "stable-key" and "private-key", each allowed one channel,
// and envelopes signed with them.
#pragma once

#include "json/json.h"
#include "base64url.h"

#include <sodium.h>

#include <array>
#include <string>

namespace kolo::update_feed::testing {

using Value = kolo::json::Value;

struct SigningKey {
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
};

class SignedManifestFixture {
 public:
  SignedManifestFixture() {
    if (sodium_init() < 0) std::abort();
    crypto_sign_keypair(stable_.publicKey.data(), stable_.secretKey.data());
    crypto_sign_keypair(private_.publicKey.data(), private_.secretKey.data());
    trustedKeys = Value::object();
    trustedKeys["stable-key"] = {{"publicKey", base64url(stable_.publicKey.data(), 32)}, {"channels", {"stable"}}};
    trustedKeys["private-key"] = {{"publicKey", base64url(private_.publicKey.data(), 32)}, {"channels", {"private"}}};
  }

  static Value payload(const std::string& channel = "stable", const std::string& version = "1.4.0") {
    return Value{{"schemaVersion", 2},
                 {"product", "kolo"},
                 {"channel", channel},
                 {"version", version},
                 {"minimumCompatibleVersion", "1.0.0"},
                 {"expiresAt", "2099-01-01T00:00:00Z"},
                 {"artifacts",
                  {{{"platform", "linux"},
                    {"architecture", "x64"},
                    {"fileName", "kolo-1.4.0.tar.gz"},
                    {"packageType", "tarball"},
                    {"sizeBytes", 4},
                    {"sha256", std::string(64, 'a')},
                    {"url", "https://feed.example/kolo-1.4.0.tar.gz"}}}}};
  }

  // The envelope of exactly these payload bytes, its clear members parsed
  // from them.
  Value envelopeOf(const std::string& payloadText, const std::string& keyId = "stable-key") const {
    const SigningKey& key = keyId == "private-key" ? private_ : stable_;
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(payloadText.data()),
                         payloadText.size(), key.secretKey.data());
    Value envelope = Value::parse(payloadText);
    if (!envelope.is_object()) envelope = {{"schemaVersion", 2}};
    envelope["signature"] = {{"keyId", keyId}, {"algorithm", "ed25519"}, {"value", base64url(signature, 64)}};
    envelope["signedPayload"] = base64url(reinterpret_cast<const unsigned char*>(payloadText.data()), payloadText.size());
    return envelope;
  }
  Value envelope(const Value& payload, const std::string& keyId = "stable-key") const {
    return envelopeOf(payload.dump(), keyId);
  }

  Value trustedKeys;

 private:
  SigningKey stable_;
  SigningKey private_;
};

}  // namespace kolo::update_feed::testing
