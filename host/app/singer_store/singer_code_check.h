// Checks of six-digit singer codes against their stored records. A record
// costs 50,000 hash rounds, and the request rows check the same pending codes
// on every refresh, so successful checks are remembered in memory.
#pragma once

#include <QJsonObject>
#include <QString>

namespace kolo::qtquick {

// {"algorithm": "salted-sha256-v1", "iterations": 50000, "salt", "hash"};
// an empty object for an empty code.
QJsonObject singerCodeRecord(const QString& code);

// True when `code` is six ASCII digits and opens the account's "code": a
// salted record, or the plain six digits of older files.
bool verifySingerCodeValue(const QJsonValue& stored, const QString& code);

// Forgets every remembered check (tests and benchmarks measure cold checks).
void forgetSingerCodeChecks();

}  // namespace kolo::qtquick
