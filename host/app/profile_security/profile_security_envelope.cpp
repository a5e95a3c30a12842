#include "profile_security/profile_security_envelope.h"

#include "profile_security/profile_security_hex.h"
#include "profile_security/profile_security_key.h"

#include <QDir>
#include <QJsonDocument>
#include <QSysInfo>

#include <sodium.h>

#include <array>

namespace kolo::qtquick {
namespace {

constexpr char kEnvelopeV1[] = "kolo-profile-security-envelope-v1";
constexpr char kEnvelopeV2[] = "kolo-profile-security-envelope-v2";
constexpr char kCipher[] = "xor-sha256-v1";

using Digest = std::array<unsigned char, crypto_hash_sha256_BYTES>;

const unsigned char* bytesOf(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

Digest macOf(const QByteArray& data, const QByteArray& key) {
  Digest mac{};
  crypto_auth_hmacsha256(mac.data(), bytesOf(data), static_cast<unsigned long long>(data.size()), bytesOf(key));
  return mac;
}

void forget(QByteArray& key) { sodium_memzero(key.data(), static_cast<size_t>(key.size())); }

}  // namespace

QByteArray deriveProfileSecurityKey(bool earlierIdentity) {
  const std::string_view identity = earlierIdentity ? kProfileSecurityEarlierIdentity : kProfileSecurityIdentity;
  QByteArray material(kProfileSecurityKeyLabel.data(), static_cast<qsizetype>(kProfileSecurityKeyLabel.size()));
  material += QSysInfo::machineUniqueId();
  material += '\n';
  material += QDir::homePath().toUtf8();
  material += '\n';
  material.append(identity.data(), static_cast<qsizetype>(identity.size()));
  QByteArray key(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(key.data()), bytesOf(material),
                     static_cast<unsigned long long>(material.size()));
  forget(material);
  return key;
}

QByteArray xorSha256Transform(const QByteArray& data, bool earlierIdentity) {
  QByteArray output = data;
  QByteArray block = deriveProfileSecurityKey(earlierIdentity);
  const qsizetype keySize = block.size();
  Digest stream{};
  for (qsizetype offset = 0; offset < output.size(); offset += stream.size()) {
    block.resize(keySize);
    block += QByteArray::number(offset / static_cast<qsizetype>(stream.size()));
    crypto_hash_sha256(stream.data(), bytesOf(block), static_cast<unsigned long long>(block.size()));
    const qsizetype end = std::min(output.size(), offset + static_cast<qsizetype>(stream.size()));
    for (qsizetype i = offset; i < end; ++i) output[i] = static_cast<char>(output[i] ^ stream[size_t(i - offset)]);
  }
  forget(block);
  sodium_memzero(stream.data(), stream.size());
  return output;
}

QJsonObject normalizedProfileSecurityStore(QJsonObject store) {
  if (store.value(QStringLiteral("schema")).toString() != QLatin1String(kProfileSecurityStoreSchema)) {
    store.insert(QStringLiteral("schema"), QLatin1String(kProfileSecurityStoreSchema));
    store.insert(QStringLiteral("version"), 1);
  }
  if (!store.value(QStringLiteral("profiles")).isObject()) store.insert(QStringLiteral("profiles"), QJsonObject());
  return store;
}

QJsonObject sealProfileSecurityEnvelope(const QJsonObject& store) {
  const QByteArray text = QJsonDocument(store).toJson(QJsonDocument::Compact);
  const QByteArray cipherText = xorSha256Transform(text, false);
  QByteArray key = deriveProfileSecurityKey(false);
  const Digest mac = macOf(cipherText, key);
  forget(key);
  return {{QStringLiteral("schema"), QLatin1String(kEnvelopeV2)},
          {QStringLiteral("cipher"), QLatin1String(kCipher)},
          {QStringLiteral("payload"), QString::fromLatin1(cipherText.toBase64())},
          {QStringLiteral("mac"), lowerHex(mac.data(), mac.size())}};
}

QJsonObject openProfileSecurityEnvelope(const QJsonObject& envelope, bool& opened, bool* earlierIdentity) {
  opened = false;
  const QString schema = envelope.value(QStringLiteral("schema")).toString();
  if (schema != QLatin1String(kEnvelopeV1) && schema != QLatin1String(kEnvelopeV2)) return {};
  const bool earlier = schema == QLatin1String(kEnvelopeV1);
  if (envelope.value(QStringLiteral("cipher")).toString() != QLatin1String(kCipher)) return {};

  const auto cipherText = QByteArray::fromBase64Encoding(
      envelope.value(QStringLiteral("payload")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto mac = decodeStrictHex(envelope.value(QStringLiteral("mac")).toString().toLatin1(), 2 * sizeof(Digest));
  if (!cipherText || cipherText.decoded.isEmpty() || !mac) return {};

  QByteArray key = deriveProfileSecurityKey(earlier);
  const Digest expected = macOf(*cipherText, key);
  forget(key);
  if (crypto_verify_32(expected.data(), bytesOf(*mac)) != 0) return {};

  const QJsonDocument document = QJsonDocument::fromJson(xorSha256Transform(*cipherText, earlier));
  if (!document.isObject()) return {};
  const QJsonObject store = document.object();
  if (store.value(QStringLiteral("schema")).toString() != QLatin1String(kProfileSecurityStoreSchema)) return {};
  opened = true;
  if (earlierIdentity) *earlierIdentity = earlier;
  return store;
}

}  // namespace kolo::qtquick
