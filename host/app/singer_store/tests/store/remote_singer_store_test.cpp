// The singer account file: accounts per profile and venue, codes kept only as
// salted records, and files that cannot be used are never overwritten.
#include "singer_store/remote_singer_store.h"
#include "singer_store/singer_code_check.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

const KoloRemoteSingerScope kScope{"p1", "Friday DJ", "v1", "Main Room"};
const KoloRemoteSingerScope kOtherVenue{"p1", "Friday DJ", "v2", "Patio"};

class RemoteSingerStoreTest : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath(QStringLiteral("data/remote-singers.json")); }
  KoloRemoteSingerStore store() const { return KoloRemoteSingerStore(path()); }
  void writeRaw(const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray raw() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  mode_t mode(const QString& file) const {
    struct stat info {};
    ::stat(QFile::encodeName(file).constData(), &info);
    return info.st_mode & 0777;
  }
  QStringList setAside() const {
    return QDir(QFileInfo(path()).absolutePath())
        .entryList({QStringLiteral("remote-singers.json.unreadable-*")}, QDir::Files);
  }
  QTemporaryDir dir_;
};

TEST_F(RemoteSingerStoreTest, OneAccountPerKeyAndVenue) {
  ASSERT_TRUE(store().save(kScope, QStringLiteral("Mary Jane"), QStringLiteral("123456"), "remote", 0));
  const QByteArray first = raw();
  EXPECT_TRUE(store().save(kScope, QStringLiteral("  MARY   JANE "), QString(), "dj", 7));
  EXPECT_EQ(raw(), first) << "a second save of the same key writes nothing";
  const QJsonObject account = store().singerObject(kScope, QStringLiteral("mary jane"));
  EXPECT_EQ(account.value("name").toString(), QStringLiteral("Mary Jane"));
  EXPECT_EQ(account.value("source").toString(), QStringLiteral("remote"));
  EXPECT_FALSE(account.contains("liveSingerId"));
  EXPECT_TRUE(KoloRemoteSingerStore::verifySingerCode(account, QStringLiteral("123456")));

  ASSERT_TRUE(store().save(kOtherVenue, QStringLiteral("Mary Jane"), QString(), "dj", 3));
  const QJsonObject other = store().singerObject(kOtherVenue, QStringLiteral("Mary Jane"));
  EXPECT_FALSE(KoloRemoteSingerStore::singerHasCode(other));
  EXPECT_EQ(other.value("liveSingerId").toInt(), 3);
  const QJsonObject document = store().readDocument();
  EXPECT_EQ(document.value("schema").toString(), QStringLiteral("kolo-remote-singers-v1"));
  EXPECT_EQ(document["profiles"]["p1"]["venues"]["v2"]["name"].toString(), QStringLiteral("Patio"));
  EXPECT_EQ(document["profiles"]["p1"]["name"].toString(), QStringLiteral("Friday DJ"));
  EXPECT_TRUE(document.value("updatedAt").toString().endsWith(QLatin1Char('Z')));
}

TEST_F(RemoteSingerStoreTest, NothingIsWrittenForEmptyNamesOrMissingAccounts) {
  EXPECT_FALSE(store().save(kScope, QStringLiteral(" \x01\x02 \t"), QStringLiteral("123456"), "remote", 0));
  EXPECT_FALSE(store().updateSingerCode(kScope, QStringLiteral("nobody"), QStringLiteral("123456")));
  EXPECT_FALSE(store().removeSinger(kScope, QStringLiteral("nobody")));
  QJsonObject out{{"x", 1}};
  EXPECT_FALSE(store().importLiveSingers(kScope, {{1, "Ann"}, {2, "\x03"}}, &out));
  EXPECT_EQ(out, KoloRemoteSingerStore::emptyDocument());
  EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(RemoteSingerStoreTest, ImportAddsOnlyMissingSingersInOneWrite) {
  ASSERT_TRUE(store().save(kScope, QStringLiteral("Ann"), QStringLiteral("111111"), "remote", 0));
  QJsonObject out;
  ASSERT_TRUE(store().importLiveSingers(kScope, {{4, "ann"}, {5, "Bo"}, {0, "Cy"}}, &out));
  const QJsonObject singers = scopeSingers(out, "p1", "v1");
  EXPECT_EQ(singers.keys(), (QStringList{"ann", "bo", "cy"}));
  EXPECT_FALSE(singers["ann"].toObject().contains("liveSingerId")) << "existing accounts are left alone";
  EXPECT_EQ(singers["bo"]["liveSingerId"].toInt(), 5);
  EXPECT_FALSE(singers["cy"].toObject().contains("liveSingerId"));
  EXPECT_EQ(singers["cy"]["source"].toString(), QStringLiteral("dj"));
  EXPECT_EQ(out, store().readDocument());

  const QByteArray before = raw();
  ASSERT_TRUE(store().importLiveSingers(kScope, {{5, "BO"}}, &out));
  EXPECT_EQ(raw(), before);
  EXPECT_EQ(out, store().readDocument());
}

TEST_F(RemoteSingerStoreTest, UpdatesKeepUnknownMembersAndStamp) {
  writeRaw(R"({"schema":"other","extra":{"a":[1,2]},"profiles":{"p1":{"venues":{"v1":{"singers":{
             "ann":{"name":"Ann","code":"","mystery":true,"favorites":[{"songId":3}]}}}}}}})");
  ASSERT_TRUE(store().updateSingerTags(kScope, "ann", "x, y"));
  ASSERT_TRUE(store().updateSingerVenueRegular(kScope, "ann", true));
  const QJsonObject document = store().readDocument();
  EXPECT_EQ(document.value("schema").toString(), QStringLiteral("other"));
  EXPECT_EQ(document["extra"]["a"].toArray().size(), 2);
  const QJsonObject ann = store().singerObject(kScope, "Ann");
  EXPECT_TRUE(ann.value("mystery").toBool());
  EXPECT_EQ(ann.value("favorites").toArray().size(), 1);
  EXPECT_EQ(ann.value("tags").toArray(), QJsonArray({"x", "y"}));
  EXPECT_TRUE(ann.value("venueRegular").toBool());
  EXPECT_EQ(ann.value("code").toObject(), QJsonObject()) << "an empty plain code becomes an empty object";
  EXPECT_FALSE(ann.value("updatedAt").toString().isEmpty());
  ASSERT_TRUE(store().removeSinger(kScope, "ann"));
  EXPECT_TRUE(store().venueObject(kScope).value("singers").toObject().isEmpty());
}

TEST_F(RemoteSingerStoreTest, PlainCodesStillOpenAndAreHashedOnTheNextWrite) {
  writeRaw(R"({"profiles":{"p1":{"venues":{"v1":{"singers":{"ann":{"name":"Ann","code":"246810"},
             "bo":{"name":"Bo","code":"12345"}}}}}}})");
  EXPECT_TRUE(KoloRemoteSingerStore::verifySingerCode(store().singerObject(kScope, "Ann"), "246810"));
  EXPECT_FALSE(KoloRemoteSingerStore::singerHasCode(store().singerObject(kScope, "Bo")));
  ASSERT_TRUE(store().updateSingerTags(kScope, "bo", "a"));
  EXPECT_FALSE(raw().contains("246810"));
  const QJsonObject ann = store().singerObject(kScope, "Ann");
  EXPECT_EQ(ann["code"]["algorithm"].toString(), QStringLiteral("salted-sha256-v1"));
  EXPECT_EQ(ann["code"]["iterations"].toInt(), 50000);
  EXPECT_EQ(QByteArray::fromBase64(ann["code"]["salt"].toString().toLatin1()).size(), 16);
  EXPECT_TRUE(KoloRemoteSingerStore::verifySingerCode(ann, "246810"));
  EXPECT_FALSE(KoloRemoteSingerStore::verifySingerCode(ann, "246811"));
  EXPECT_FALSE(KoloRemoteSingerStore::verifySingerCode(ann, "2468100"));
}

TEST_F(RemoteSingerStoreTest, RememberedChecksFollowTheRecord) {
  forgetSingerCodeChecks();
  const QJsonObject first{{"code", singerCodeRecord("135790")}};
  EXPECT_TRUE(KoloRemoteSingerStore::verifySingerCode(first, "135790"));
  EXPECT_TRUE(KoloRemoteSingerStore::verifySingerCode(first, "135790"));
  EXPECT_FALSE(KoloRemoteSingerStore::verifySingerCode(first, "135791"));
  // A new record for another code must not accept the code remembered for the old one.
  const QJsonObject changed{{"code", singerCodeRecord("000000")}};
  EXPECT_FALSE(KoloRemoteSingerStore::verifySingerCode(changed, "135790"));
  QJsonObject tampered = first["code"].toObject();
  tampered.insert("hash", QString(64, u'0'));
  EXPECT_FALSE(KoloRemoteSingerStore::verifySingerCode({{"code", tampered}}, "135790"));
  tampered.insert("algorithm", "legacy-sha256");
  EXPECT_FALSE(KoloRemoteSingerStore::verifySingerCode({{"code", tampered}}, "135790"));
}

TEST_F(RemoteSingerStoreTest, FileIsOwnerOnlyEvenWhenItWasNot) {
  writeRaw(R"({"schema":"kolo-remote-singers-v1"})");
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
  ASSERT_TRUE(store().save(kScope, "Ann", "123456", "remote", 0));
  EXPECT_EQ(mode(path()), 0600u);
}

TEST_F(RemoteSingerStoreTest, UnusableFilesReadEmptyAndAreSetAsideBeforeAWrite) {
  QByteArray big = R"({"profiles":{},"pad":")";
  big += QByteArray(kRemoteSingerFileLimit - big.size() - 1, 'x') + "\"}";
  ASSERT_EQ(big.size(), kRemoteSingerFileLimit + 1);
  const QByteArray corpus[] = {"", "not json", "[1,2]", "\"text\"", big};
  for (const QByteArray& bytes : corpus) {
    QDir(QFileInfo(path()).absolutePath()).removeRecursively();
    writeRaw(bytes);
    EXPECT_EQ(store().readDocument(), KoloRemoteSingerStore::emptyDocument()) << bytes.left(20).toStdString();
    ASSERT_TRUE(store().save(kScope, "Ann", "", "dj", 0));
    const QStringList kept = setAside();
    ASSERT_EQ(kept.size(), 1);
    const QString keptPath = QFileInfo(path()).absolutePath() + QLatin1Char('/') + kept.first();
    QFile keptFile(keptPath);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), bytes);
    EXPECT_EQ(mode(keptPath), 0600u);
    EXPECT_FALSE(store().singerObject(kScope, "Ann").isEmpty());
  }
}

TEST_F(RemoteSingerStoreTest, WrongTypesOnTheWayDownAreEmptyAndReplacedByACreation) {
  const QByteArray corpus[] = {
      R"({"profiles":[]})",
      R"({"profiles":{"p1":5}})",
      R"({"profiles":{"p1":{"venues":"x"}}})",
      R"({"profiles":{"p1":{"venues":{"v1":{"singers":null}}}}})",
      R"({"profiles":{"p1":{"venues":{"v1":{"singers":{"ann":"Ann"}}}}}})",
  };
  for (const QByteArray& bytes : corpus) {
    writeRaw(bytes);
    EXPECT_TRUE(store().singerObject(kScope, "Ann").isEmpty()) << bytes.toStdString();
    EXPECT_FALSE(store().updateSingerTags(kScope, "ann", "x")) << bytes.toStdString();
    ASSERT_TRUE(store().save(kScope, "Ann", "", "dj", 0)) << bytes.toStdString();
    EXPECT_EQ(store().singerObject(kScope, "Ann").value("name").toString(), QStringLiteral("Ann"));
    QFile::remove(path());
  }
}

TEST_F(RemoteSingerStoreTest, AnotherWriterOfTheSameSizeIsSeenAtOnce) {
  writeRaw(R"({"profiles":{"p1":{"venues":{"v1":{"singers":{"ann":{"name":"Ann"}}}}}}})");
  EXPECT_EQ(store().singerObject(kScope, "ann").value("name").toString(), "Ann");
  writeRaw(R"({"profiles":{"p1":{"venues":{"v1":{"singers":{"ann":{"name":"Bob"}}}}}}})");
  EXPECT_EQ(store().singerObject(kScope, "ann").value("name").toString(), "Bob");
}

TEST_F(RemoteSingerStoreTest, AWriteTheReaderWouldDropIsRefused) {
  ASSERT_TRUE(store().save(kScope, "Ann", "", "dj", 0));
  const QByteArray before = raw();
  QJsonObject document = store().readDocument();
  document.insert("pad", QString(kRemoteSingerFileLimit, u'x'));
  EXPECT_FALSE(store().writeDocument(document));
  EXPECT_EQ(raw(), before);
}

}  // namespace
}  // namespace kolo::qtquick
