#include "profile_security/profile_password.h"

#include "../sealed_fixture.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using testing::sha256;

const QByteArray kSalt = QByteArray::fromHex("00112233445566778899aabbccddeeff");

QString reference(const QString& password, const QByteArray& salt, int rounds) {
  QByteArray digest = sha256(salt + password.toUtf8());
  for (int round = 1; round < rounds; ++round) digest = sha256(digest + salt + password.toUtf8());
  return QString::fromLatin1(digest.toHex());
}

QJsonObject saltedRecord(const QString& password, const QJsonValue& iterations, int roundsUsed) {
  QJsonObject record{{"algorithm", "salted-sha256-v1"},
                     {"salt", QString::fromLatin1(kSalt.toBase64())},
                     {"hash", reference(password, kSalt, roundsUsed)}};
  if (!iterations.isUndefined()) record.insert("iterations", iterations);
  return record;
}

QString plainSha256(const QString& password) { return QString::fromLatin1(sha256(password.toUtf8()).toHex()); }

TEST(IteratedDigest, ChainsTheRawDigestWithSaltAndPassword) {
  for (int rounds : {1, 2, 3, 50}) {
    EXPECT_EQ(iteratedSaltedSha256(QStringLiteral("pässword"), kSalt, rounds), reference("pässword", kSalt, rounds))
        << rounds;
  }
  EXPECT_EQ(iteratedSaltedSha256("secret", kSalt, 0), reference("secret", kSalt, 1));
  EXPECT_EQ(iteratedSaltedSha256("", kSalt, 10), "");
  EXPECT_EQ(iteratedSaltedSha256("secret", {}, 10), "");
}

TEST(PasswordRecords, NewRecordsAreSaltedAndVerify) {
  EXPECT_TRUE(makeProfilePasswordHash("").isEmpty());
  const QJsonObject first = makeProfilePasswordHash("secret");
  const QJsonObject second = makeProfilePasswordHash("secret");
  EXPECT_EQ(first.value("algorithm"), "salted-sha256-v1");
  EXPECT_EQ(first.value("iterations"), 50000);
  EXPECT_EQ(first.value("salt").toString().size(), 24);
  EXPECT_EQ(QByteArray::fromBase64(first.value("salt").toString().toLatin1()).size(), 16);
  EXPECT_EQ(first.value("hash").toString(), first.value("hash").toString().toLower());
  EXPECT_NE(first.value("salt"), second.value("salt"));
  EXPECT_NE(first.value("hash"), second.value("hash"));
  for (const QJsonObject& record : {first, second}) {
    EXPECT_TRUE(passwordRecordMatches(record, "secret"));
    EXPECT_FALSE(passwordRecordMatches(record, "Secret"));
    EXPECT_FALSE(passwordRecordMatches(record, ""));
  }
}

TEST(PasswordRecords, StoredIterationCountsAreReadAndClamped) {
  struct Case {
    const char* name;
    QJsonValue iterations;
    int roundsUsed;
  };
  const Case cases[] = {
      {"zero", 0, 1},           {"negative", -5, 1},          {"fraction", 1.5, 1},
      {"above", 1000000, 250000}, {"huge", 1e12, 250000},    {"missing", QJsonValue::Undefined, 50000},
      {"text", "7", 50000},     {"in range", 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(passwordRecordMatches(saltedRecord("secret", c.iterations, c.roundsUsed), "secret")) << c.name;
  }
}

TEST(PasswordRecords, DamagedOrForeignRecordsNeverMatch) {
  QJsonObject upper = saltedRecord("secret", 3, 3);
  upper.insert("hash", upper.value("hash").toString().toUpper());
  EXPECT_TRUE(passwordRecordMatches(upper, "secret"));

  auto with = [](QJsonObject record, const char* key, const QJsonValue& value) {
    record.insert(key, value);
    return record;
  };
  const QJsonObject good = saltedRecord("secret", 3, 3);
  const QJsonObject damaged[] = {
      with(good, "algorithm", "md5"),
      with(good, "algorithm", QJsonValue()),
      with(good, "hash", ""),
      with(good, "salt", "not base64!"),
      with(good, "salt", "ABEiM0RV ZneImaq7zN3u/w=="),
      with(good, "salt", ""),
      {},
  };
  for (const QJsonObject& record : damaged) {
    EXPECT_FALSE(passwordRecordMatches(record, "secret")) << QJsonDocument(record).toJson().constData();
  }
}

TEST(PasswordRecords, LegacyRecordsHoldThePlainDigest) {
  const QJsonObject legacy{{"algorithm", "legacy-sha256"}, {"hash", plainSha256("secret").toUpper()}};
  EXPECT_TRUE(isLegacyPasswordRecord(legacy));
  EXPECT_TRUE(passwordRecordMatches(legacy, "secret"));
  EXPECT_FALSE(passwordRecordMatches(legacy, "other"));
  EXPECT_FALSE(passwordRecordMatches({{"algorithm", "legacy-sha256"}, {"hash", plainSha256("")}}, ""));
  EXPECT_FALSE(passwordRecordMatches({{"algorithm", "legacy-sha256"}, {"hash", ""}}, ""));
}

TEST(ProfilePasswords, ProfilesWithoutARecordAreOpen) {
  const QJsonObject store = testing::storeWith(
      {{"locked", saltedRecord("secret", 2, 2)}, {"emptied", QJsonObject()}, {"odd", "text"}});
  for (const char* id : {"emptied", "absent"}) {
    EXPECT_TRUE(verifyProfilePassword(store, {{"id", id}}, "")) << id;
    EXPECT_TRUE(verifyProfilePassword(store, {{"id", id}}, "anything")) << id;
    EXPECT_FALSE(profileHasPassword(store, id)) << id;
  }
  EXPECT_TRUE(verifyProfilePassword(store, {{"id", "locked"}}, "secret"));
  EXPECT_FALSE(verifyProfilePassword(store, {{"id", "locked"}}, "wrong"));
  EXPECT_TRUE(profileHasPassword(store, "locked"));
  EXPECT_FALSE(profileHasPassword(store, "odd"));
  EXPECT_FALSE(profileHasPassword(store, ""));
}

TEST(OwnerPassword, AcceptsARecordOrABareDigest) {
  EXPECT_EQ(hashOwnerPassword(""), "");
  const QString record = hashOwnerPassword("owner");
  EXPECT_EQ(QJsonDocument::fromJson(record.toUtf8()).object().value("algorithm"), "salted-sha256-v1");
  EXPECT_FALSE(record.contains(' '));
  for (const QString& stored : {record, plainSha256("owner"), plainSha256("owner").toUpper()}) {
    EXPECT_TRUE(verifyOwnerPassword("owner", stored)) << stored.toStdString();
    EXPECT_FALSE(verifyOwnerPassword("other", stored));
    EXPECT_FALSE(verifyOwnerPassword("", stored));
  }
  EXPECT_FALSE(verifyOwnerPassword("", plainSha256("")));
  for (const QString& stored : {QString(), QStringLiteral("{}"), QStringLiteral("not json"),
                                plainSha256("owner").left(63) + "g"}) {
    EXPECT_FALSE(verifyOwnerPassword("owner", stored)) << stored.toStdString();
  }
}

}  // namespace
}  // namespace kolo::qtquick
