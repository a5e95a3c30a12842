// Password records: salted, iterated SHA-256 ("salted-sha256-v1") and the
// unsalted digests older settings kept ("legacy-sha256"). Profile passwords
// and the owner password share them.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kolo::qtquick {

inline constexpr int kProfilePasswordIterations = 50000;

// 64 lower-case hex digits; empty when the password or the salt is empty.
// The count is clamped into 1..250000.
QString iteratedSaltedSha256(const QString& password, const QByteArray& salt, int iterations);

// A new salted record with a fresh salt; an empty object for an empty password.
QJsonObject makeProfilePasswordHash(const QString& password);

// Whether `password` matches `record`; false for an empty object or an
// unknown algorithm.
bool passwordRecordMatches(const QJsonObject& record, const QString& password);
bool isLegacyPasswordRecord(const QJsonObject& record);

// True when the profile (by its "id") has no record or the password matches it.
bool verifyProfilePassword(const QJsonObject& store, const QJsonObject& profile, const QString& password);
bool profileHasPassword(const QJsonObject& store, const QString& profileId);

// The owner password kept as the compact JSON of a record; empty for an empty password.
QString hashOwnerPassword(const QString& password);
// Accepts a stored record or a bare 64-digit SHA-256 of earlier versions.
bool verifyOwnerPassword(const QString& password, const QString& stored);

}  // namespace kolo::qtquick
