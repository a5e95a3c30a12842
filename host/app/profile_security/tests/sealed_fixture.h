// Envelopes built beside the code under test, with Qt's own SHA-256 and
// HMAC, so the tests pin the format rather than echo the implementation.
#pragma once

#include "profile_security/profile_security_key.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

namespace kolo::qtquick::testing {

inline QByteArray sha256(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

inline QByteArray keystream(const QByteArray& key, qsizetype length) {
  QByteArray stream;
  for (int block = 0; stream.size() < length; ++block) stream += sha256(key + QByteArray::number(block));
  return stream.left(length);
}

// An envelope around any inner text, as the v1 or v2 writer sealed it.
inline QJsonObject envelopeOf(const QByteArray& inner, bool earlierIdentity) {
  const QByteArray key = deriveProfileSecurityKey(earlierIdentity);
  const QByteArray stream = keystream(key, inner.size());
  QByteArray cipher = inner;
  for (qsizetype i = 0; i < cipher.size(); ++i) cipher[i] = static_cast<char>(cipher[i] ^ stream[i]);
  return {{"schema", earlierIdentity ? "kolo-profile-security-envelope-v1" : "kolo-profile-security-envelope-v2"},
          {"cipher", "xor-sha256-v1"},
          {"payload", QString::fromLatin1(cipher.toBase64())},
          {"mac", QString::fromLatin1(
                      QMessageAuthenticationCode::hash(cipher, key, QCryptographicHash::Sha256).toHex())}};
}

inline QJsonObject storeWith(const QJsonObject& profiles) {
  return {{"schema", "kolo-profile-security-v1"}, {"version", 1}, {"profiles", profiles}};
}

inline QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace kolo::qtquick::testing
