#include "vault/vault_identity.h"

#include <sodium.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include "vault/vault_error.h"
#include "vault/vault_files.h"

namespace kolo::vault {
namespace {

constexpr qint64 kMaxIdentityBytes = 16384;

QJsonObject makeIdentity() {
  QByteArray boxKey(crypto_box_PUBLICKEYBYTES, '\0');
  QByteArray signKey(crypto_sign_PUBLICKEYBYTES, '\0');
  SecretBytes boxSecret(crypto_box_SECRETKEYBYTES);
  SecretBytes signSecret(crypto_sign_SECRETKEYBYTES);
  crypto_box_keypair(reinterpret_cast<unsigned char*>(boxKey.data()), boxSecret.data());
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(signKey.data()), signSecret.data());
  return QJsonObject{{QStringLiteral("boxKey"), encodeVaultBytes(boxKey)},
                     {QStringLiteral("boxSecret"), encodeVaultBytes(boxSecret.bytes())},
                     {QStringLiteral("id"), vaultDeviceId(boxKey, signKey)},
                     {QStringLiteral("signKey"), encodeVaultBytes(signKey)},
                     {QStringLiteral("signSecret"), encodeVaultBytes(signSecret.bytes())}};
}

}  // namespace

QString deviceIdentityPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("vault-device.json"));
}

QJsonObject loadDeviceIdentity(bool create) {
  const QString path = deviceIdentityPath();
  const QByteArray existing = QFileInfo::exists(path) ? readBoundedFile(path, kMaxIdentityBytes) : QByteArray();
  if (!existing.isEmpty()) return QJsonDocument::fromJson(existing).object();
  if (!create) failVault(QStringLiteral("Enroll this Sonmill installation first"));
  const QJsonObject identity = makeIdentity();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) failVault(QStringLiteral("Cannot create device directory"));
  SecretBytes bytes(QJsonDocument(identity).toJson(QJsonDocument::Compact));
  // An empty file left by an earlier attempt is replaced; anything else is kept.
  writePrivateFile(path, bytes.bytes(), QFileInfo(path).isFile() && QFileInfo(path).size() == 0);
  return identity;
}

QString vaultDeviceId(const QByteArray& boxKey, const QByteArray& signKey) { return sha256Hex(boxKey + signKey); }

QByteArray recipientFileBytes(const QJsonObject& device) {
  return QJsonDocument(QJsonObject{{QStringLiteral("boxKey"), device.value(QStringLiteral("boxKey"))},
                                   {QStringLiteral("deviceId"), device.value(QStringLiteral("id"))},
                                   {QStringLiteral("signKey"), device.value(QStringLiteral("signKey"))}})
      .toJson(QJsonDocument::Indented);
}

VaultRecipient readPinnedRecipient(const QString& path) {
  const QJsonObject recipient = QJsonDocument::fromJson(readBoundedFile(path, kMaxIdentityBytes)).object();
  const QByteArray boxKey = decodeVaultBytes(recipient.value(QStringLiteral("boxKey")).toString(), crypto_box_PUBLICKEYBYTES);
  const QByteArray signKey = decodeVaultBytes(recipient.value(QStringLiteral("signKey")).toString(), crypto_sign_PUBLICKEYBYTES);
  const QString deviceId = recipient.value(QStringLiteral("deviceId")).toString();
  if (vaultDeviceId(boxKey, signKey) != deviceId) failVault(QStringLiteral("Invalid pinned recipient"));
  return {deviceId, boxKey};
}

}  // namespace kolo::vault
