#pragma once
// The download device's identity ("vault-device.json": box and signing key
// pairs) and its public half, the recipient file uploaders pin.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kolo::vault {

// "vault-device.json" in the running program's per-user data folder.
QString deviceIdentityPath();
// Makes and saves a new identity only when none exists and `create` is set.
QJsonObject loadDeviceIdentity(bool create);

// Lowercase hexadecimal SHA-256 of the box key followed by the signing key.
QString vaultDeviceId(const QByteArray& boxKey, const QByteArray& signKey);
// The recipient file's exact bytes for an identity.
QByteArray recipientFileBytes(const QJsonObject& device);

struct VaultRecipient {
  QString deviceId;
  QByteArray boxKey;
};
// Reads a recipient file and checks that its id matches its keys.
VaultRecipient readPinnedRecipient(const QString& path);

}  // namespace kolo::vault
