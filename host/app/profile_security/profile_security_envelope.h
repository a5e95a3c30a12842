// The envelope that seals the store to this machine and home folder: the
// store text enciphered with a keystream and authenticated with HMAC-SHA-256.
#pragma once

#include <QJsonObject>

namespace kolo::qtquick {

inline constexpr char kProfileSecurityStoreSchema[] = "kolo-profile-security-v1";

// A v2 envelope of `store` as compact JSON.
QJsonObject sealProfileSecurityEnvelope(const QJsonObject& store);

// The store, or an empty object with `opened` false. `earlierIdentity`
// tells a v1 envelope, which the next write turns into v2.
QJsonObject openProfileSecurityEnvelope(const QJsonObject& envelope, bool& opened, bool* earlierIdentity = nullptr);

// The copy every writer seals: the store schema and an object of profiles.
QJsonObject normalizedProfileSecurityStore(QJsonObject store);

}  // namespace kolo::qtquick
