#include "singer_store/singer_code_check.h"

#include "profile_security/profile_password.h"
#include "singer_store/remote_singer_text.h"

#include <QJsonValue>
#include <QMutex>
#include <QSet>

#include <sodium.h>

#include <algorithm>
#include <array>

namespace kolo::qtquick {
namespace {

constexpr int kMaximumIterations = 250000;
constexpr qsizetype kRememberedChecks = 4096;

struct RememberedChecks {
  QMutex lock;
  QSet<QByteArray> keys;
};

RememberedChecks& remembered() {
  static RememberedChecks checks;
  return checks;
}

// SHA-256(salt | iterations | hash | code): the record and the code together,
// so a changed record or another code never hits an earlier success.
QByteArray checkKey(const QByteArray& salt, int iterations, const QByteArray& hash, const QByteArray& code) {
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  const auto feed = [&state](const void* data, size_t size) {
    crypto_hash_sha256_update(&state, static_cast<const unsigned char*>(data), size);
  };
  feed(salt.constData(), static_cast<size_t>(salt.size()));
  const std::array<unsigned char, 4> rounds{static_cast<unsigned char>(iterations >> 24),
                                            static_cast<unsigned char>(iterations >> 16),
                                            static_cast<unsigned char>(iterations >> 8),
                                            static_cast<unsigned char>(iterations)};
  feed(rounds.data(), rounds.size());
  feed(hash.constData(), static_cast<size_t>(hash.size()));
  feed(code.constData(), static_cast<size_t>(code.size()));
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256_final(&state, digest.data());
  return QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(digest.size()));
}

bool sameText(const QByteArray& a, const QByteArray& b) {
  return !a.isEmpty() && a.size() == b.size() &&
         sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

int recordIterations(const QJsonValue& value) {
  if (!value.isDouble()) return kProfilePasswordIterations;
  // Clamped as a double first so huge or negative values cannot overflow.
  return static_cast<int>(std::clamp(value.toDouble(), 1.0, double(kMaximumIterations)));
}

bool verifyRecord(const QJsonObject& record, const QString& code) {
  if (record.value(QStringLiteral("algorithm")).toString() != QLatin1String("salted-sha256-v1")) return false;
  const auto salt = QByteArray::fromBase64Encoding(record.value(QStringLiteral("salt")).toString().toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
  const QByteArray hash = record.value(QStringLiteral("hash")).toString().toLower().toLatin1();
  if (!salt || hash.isEmpty()) return false;
  const int iterations = recordIterations(record.value(QStringLiteral("iterations")));
  const QByteArray key = checkKey(*salt, iterations, hash, code.toLatin1());
  RememberedChecks& checks = remembered();
  {
    QMutexLocker locker(&checks.lock);
    if (checks.keys.contains(key)) return true;
  }
  if (!sameText(hash, iteratedSaltedSha256(code, *salt, iterations).toLatin1())) return false;
  QMutexLocker locker(&checks.lock);
  if (checks.keys.size() >= kRememberedChecks) checks.keys.clear();
  checks.keys.insert(key);
  return true;
}

}  // namespace

QJsonObject singerCodeRecord(const QString& code) { return makeProfilePasswordHash(code); }

bool verifySingerCodeValue(const QJsonValue& stored, const QString& code) {
  if (!isSingerCode(code)) return false;
  if (stored.isString()) {
    const QString plain = stored.toString();
    return isSingerCode(plain) && sameText(plain.toLatin1(), code.toLatin1());
  }
  return stored.isObject() && verifyRecord(stored.toObject(), code);
}

void forgetSingerCodeChecks() {
  RememberedChecks& checks = remembered();
  QMutexLocker locker(&checks.lock);
  checks.keys.clear();
}

}  // namespace kolo::qtquick
