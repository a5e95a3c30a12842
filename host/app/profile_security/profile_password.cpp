#include "profile_security/profile_password.h"

#include "profile_security/profile_security_hex.h"

#include <QJsonDocument>

#include <sodium.h>

#include <algorithm>
#include <array>

namespace kolo::qtquick {
namespace {

constexpr int kMaximumIterations = 250000;
constexpr int kSaltBytes = 16;
const QString kSaltedAlgorithm = QStringLiteral("salted-sha256-v1");
const QString kLegacyAlgorithm = QStringLiteral("legacy-sha256");

QString sha256Hex(const QByteArray& bytes) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long long>(bytes.size()));
  return lowerHex(digest.data(), digest.size());
}

bool sameHash(const QString& stored, const QString& computed) {
  const QByteArray a = stored.toLower().toLatin1();
  const QByteArray b = computed.toLatin1();
  if (a.isEmpty() || b.isEmpty() || a.size() != b.size()) return false;
  return sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

int storedIterations(const QJsonValue& value) {
  if (!value.isDouble()) return kProfilePasswordIterations;
  // Clamped before the conversion so 1e12 or -5 cannot overflow an int.
  return static_cast<int>(std::clamp(value.toDouble(), 1.0, double(kMaximumIterations)));
}

}  // namespace

QString iteratedSaltedSha256(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray secret = password.toUtf8();
  if (secret.isEmpty() || salt.isEmpty()) return {};
  const int rounds = std::clamp(iterations, 1, kMaximumIterations);
  // One buffer D|S|P: the first round hashes S|P, every later one the whole buffer.
  QByteArray buffer(crypto_hash_sha256_BYTES, '\0');
  buffer += salt;
  buffer += secret;
  auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
  const auto total = static_cast<unsigned long long>(buffer.size());
  crypto_hash_sha256(bytes, bytes + crypto_hash_sha256_BYTES, total - crypto_hash_sha256_BYTES);
  for (int round = 1; round < rounds; ++round) crypto_hash_sha256(bytes, bytes, total);
  const QString hex = lowerHex(bytes, crypto_hash_sha256_BYTES);
  sodium_memzero(bytes, static_cast<size_t>(buffer.size()));
  return hex;
}

QJsonObject makeProfilePasswordHash(const QString& password) {
  if (password.isEmpty()) return {};
  if (sodium_init() < 0) return {};
  QByteArray salt(kSaltBytes, '\0');
  randombytes_buf(salt.data(), static_cast<size_t>(salt.size()));
  return {{QStringLiteral("algorithm"), kSaltedAlgorithm},
          {QStringLiteral("iterations"), kProfilePasswordIterations},
          {QStringLiteral("salt"), QString::fromLatin1(salt.toBase64())},
          {QStringLiteral("hash"), iteratedSaltedSha256(password, salt, kProfilePasswordIterations)}};
}

bool isLegacyPasswordRecord(const QJsonObject& record) {
  return record.value(QStringLiteral("algorithm")).toString() == kLegacyAlgorithm;
}

bool passwordRecordMatches(const QJsonObject& record, const QString& password) {
  const QString algorithm = record.value(QStringLiteral("algorithm")).toString();
  const QString stored = record.value(QStringLiteral("hash")).toString();
  if (algorithm == kLegacyAlgorithm) {
    return !password.isEmpty() && sameHash(stored, sha256Hex(password.toUtf8()));
  }
  if (algorithm == kSaltedAlgorithm) {
    const auto salt = QByteArray::fromBase64Encoding(record.value(QStringLiteral("salt")).toString().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt) return false;
    const int iterations = storedIterations(record.value(QStringLiteral("iterations")));
    return sameHash(stored, iteratedSaltedSha256(password, *salt, iterations));
  }
  return false;
}

bool verifyProfilePassword(const QJsonObject& store, const QJsonObject& profile, const QString& password) {
  const QString id = profile.value(QStringLiteral("id")).toString();
  const QJsonObject record =
      store.value(QStringLiteral("profiles")).toObject().value(id).toObject();
  return record.isEmpty() || passwordRecordMatches(record, password);
}

bool profileHasPassword(const QJsonObject& store, const QString& profileId) {
  if (profileId.isEmpty()) return false;
  const QJsonValue record = store.value(QStringLiteral("profiles")).toObject().value(profileId);
  return record.isObject() && !record.toObject().isEmpty();
}

QString hashOwnerPassword(const QString& password) {
  if (password.isEmpty()) return {};
  return QString::fromUtf8(QJsonDocument(makeProfilePasswordHash(password)).toJson(QJsonDocument::Compact));
}

bool verifyOwnerPassword(const QString& password, const QString& stored) {
  if (password.isEmpty()) return false;
  if (isStrictHex(stored.toLatin1(), crypto_hash_sha256_BYTES * 2)) {
    return sameHash(stored, sha256Hex(password.toUtf8()));
  }
  const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
  return document.isObject() && passwordRecordMatches(document.object(), password);
}

}  // namespace kolo::qtquick
