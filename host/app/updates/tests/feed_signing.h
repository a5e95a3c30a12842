// Manifests signed with the build-time test keys ("stable-test",
// "private-test"), whose secret halves never leave the build tree.
#pragma once

#include "json/json.h"
#include "update_feed/tests/base64url.h"

#include <QByteArray>
#include <QFile>

#include <sodium.h>

#include <string>
#include <vector>

namespace kolo::update_tests {

inline std::vector<unsigned char> testSecretKey(const std::string& keyId) {
  std::vector<unsigned char> key(crypto_sign_SECRETKEYBYTES);
  QFile file(QStringLiteral(KOLO_UPDATE_TEST_SECRETS));
  if (!file.open(QIODevice::ReadOnly)) return key;
  const kolo::json::Value secrets = kolo::json::Value::parse(file.readAll().toStdString());
  const std::string text = secrets.value(keyId, "");
  size_t length = 0;
  sodium_base642bin(key.data(), key.size(), text.data(), text.size(), nullptr, &length, nullptr,
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return key;
}

// The envelope of `payload` signed with the test key of `channel`.
inline QByteArray signedTestManifest(const kolo::json::Value& payload, const std::string& channel) {
  const std::string text = payload.dump();
  const std::string keyId = channel + "-test";
  unsigned char signature[crypto_sign_BYTES];
  const auto secret = testSecretKey(keyId);
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       secret.data());
  kolo::json::Value envelope = payload;
  envelope["signature"] = {{"keyId", keyId},
                           {"algorithm", "ed25519"},
                           {"value", update_feed::testing::base64url(signature, sizeof signature)}};
  envelope["signedPayload"] =
      update_feed::testing::base64url(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return QByteArray::fromStdString(envelope.dump());
}

}  // namespace kolo::update_tests
