#include "profile_security/profile_password.h"
#include "profile_security/profile_security_envelope.h"
#include "profile_security/profile_security_file.h"
#include "profile_security/profile_security_store.h"

#include "../sealed_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kolo::qtquick {
namespace {

using testing::compact;
using testing::envelopeOf;
using testing::readBytes;
using testing::storeWith;
using testing::writeBytes;

const QJsonObject kLegacyA{{"algorithm", "legacy-sha256"},
                           {"hash", QString::fromLatin1(testing::sha256("alpha").toHex())}};

mode_t modeOf(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

class StoreFile : public ::testing::Test {
 protected:
  QString path() const { return folder.filePath("data/profile-security.kolo"); }

  void seal(const QJsonObject& envelope, mode_t mode = 0600) {
    QDir().mkpath(folder.filePath("data"));
    ASSERT_TRUE(writeBytes(path(), QJsonDocument(envelope).toJson()));
    ::chmod(QFile::encodeName(path()).constData(), mode);
  }

  // What the file holds now, opened as the next start would.
  QJsonObject onDisk(bool* earlier = nullptr) const {
    bool opened = false;
    return openProfileSecurityEnvelope(QJsonDocument::fromJson(readBytes(path())).object(), opened, earlier);
  }

  bool load(const QJsonObject& legacy, bool initialized, bool savedProfiles) {
    return store.loadProfileSecurityStore(path(), legacy, initialized, savedProfiles);
  }

  void expectLocked(const char* text) {
    EXPECT_TRUE(store.locked());
    EXPECT_EQ(store.lockText(), QString::fromLatin1(text));
  }

  QTemporaryDir folder;
  ProfileSecurityStore store;
};

TEST_F(StoreFile, FirstStartCreatesAnOwnerOnlyStoreWithTheLegacyRecords) {
  EXPECT_TRUE(load({{"a", kLegacyA}}, false, true));
  EXPECT_FALSE(store.locked());
  EXPECT_EQ(store.lockText(), "");
  EXPECT_EQ(onDisk(), storeWith({{"a", kLegacyA}}));
  EXPECT_EQ(modeOf(path()) & 07777, 0600u);
  EXPECT_EQ(modeOf(folder.filePath("data")) & 07777, 0700u);
  EXPECT_EQ(QDir(folder.filePath("data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"profile-security.kolo"});
}

TEST_F(StoreFile, MissingStoreLocksOnlyWhenProfilesDependOnIt) {
  const struct {
    bool initialized;
    bool savedProfiles;
    bool created;
  } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
  for (const auto& c : cases) {
    QFile::remove(path());
    ProfileSecurityStore fresh;
    EXPECT_EQ(fresh.loadProfileSecurityStore(path(), {}, c.initialized, c.savedProfiles), c.created);
    EXPECT_EQ(QFile::exists(path()), c.created);
    EXPECT_EQ(fresh.locked(), !c.created);
  }
  QFile::remove(path());
  ASSERT_FALSE(load({}, true, true));
  expectLocked(kProfileSecurityMissingText);
}

TEST_F(StoreFile, UnreadableStoresLockAndStayUntouched) {
  const QJsonObject sealed = sealProfileSecurityEnvelope(storeWith({}));
  const QByteArray huge = QJsonDocument(sealed).toJson().leftJustified(kProfileSecurityReadLimit + 1, ' ');
  const struct {
    const char* name;
    QByteArray content;
  } cases[] = {
      {"not json", "profile"},
      {"json array", "[]"},
      {"envelope over 1 MiB", huge},
      {"foreign envelope", QJsonDocument(QJsonObject{{"schema", "other"}}).toJson()},
  };
  for (const auto& c : cases) {
    QDir().mkpath(folder.filePath("data"));
    ASSERT_TRUE(writeBytes(path(), c.content));
    ProfileSecurityStore fresh;
    EXPECT_FALSE(fresh.loadProfileSecurityStore(path(), {{"a", kLegacyA}}, false, false)) << c.name;
    EXPECT_EQ(fresh.lockText(), kProfileSecurityUnreadableText) << c.name;
    EXPECT_FALSE(fresh.saveProfileSecurityStore()) << c.name;
    EXPECT_EQ(readBytes(path()), c.content) << c.name;
  }
}

TEST_F(StoreFile, AnotherHomeFolderCannotOpenTheStore) {
  ASSERT_TRUE(load({}, false, false));
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", home + "/elsewhere");
  ProfileSecurityStore moved;
  EXPECT_FALSE(moved.loadProfileSecurityStore(path(), {}, true, true));
  EXPECT_EQ(moved.lockText(), kProfileSecurityUnreadableText);
  qputenv("HOME", home);
}

TEST_F(StoreFile, LegacyRecordsJoinAnOpenedStoreWithoutReplacingRecords) {
  const QJsonObject kept = makeProfilePasswordHash("kept");
  seal(sealProfileSecurityEnvelope(storeWith({{"a", kept}})));
  EXPECT_TRUE(load({{"a", kLegacyA}, {"b", kLegacyA}, {"c", "not a record"}}, true, true));
  EXPECT_EQ(onDisk(), storeWith({{"a", kept}, {"b", kLegacyA}}));
  EXPECT_EQ(store.store(), onDisk());
}

TEST_F(StoreFile, AV1StoreIsRewrittenAsV2OnTheNextStart) {
  seal(envelopeOf(compact(storeWith({{"a", kLegacyA}})), true), 0644);
  EXPECT_TRUE(load({}, true, true));
  bool earlier = true;
  EXPECT_EQ(onDisk(&earlier), storeWith({{"a", kLegacyA}}));
  EXPECT_FALSE(earlier);
  EXPECT_EQ(modeOf(path()) & 07777, 0600u);
}

TEST_F(StoreFile, AnOpenedStoreIsNarrowedToTheOwnerButNotRewritten) {
  const QJsonObject envelope = sealProfileSecurityEnvelope(storeWith({}));
  seal(envelope, 0644);
  const QByteArray before = readBytes(path());
  EXPECT_TRUE(load({}, true, true));
  EXPECT_EQ(modeOf(path()) & 07777, 0600u);
  EXPECT_EQ(readBytes(path()), before);
}

TEST_F(StoreFile, SavesWriteTheRecordsAndALockedStoreWritesNothing) {
  ASSERT_TRUE(load({}, false, false));
  store.setPasswordRecord("a", makeProfilePasswordHash("alpha"));
  const QByteArray content = store.content();
  ASSERT_TRUE(store.saveProfileSecurityStore());
  EXPECT_EQ(compact(onDisk()), content);
  EXPECT_TRUE(ProfileSecurityStore().loadProfileSecurityStore(path(), {}, true, true));
  store.setPasswordRecord("a", {});
  EXPECT_FALSE(store.hasPassword("a"));

  ProfileSecurityStore locked;
  locked.loadProfileSecurityStore(QDir(folder.path()).filePath("absent/profile-security.kolo"), {}, true, true);
  ASSERT_TRUE(locked.locked());
  locked.setPasswordRecord("z", makeProfilePasswordHash("z"));
  EXPECT_FALSE(locked.saveProfileSecurityStore());
  EXPECT_FALSE(QFile::exists(folder.filePath("absent")));
}

TEST_F(StoreFile, AMatchingLegacyPasswordIsUpgradedOnDisk) {
  ASSERT_TRUE(load({{"a", kLegacyA}}, false, true));
  EXPECT_FALSE(store.checkProfilePassword({{"id", "a"}}, "wrong"));
  EXPECT_TRUE(isLegacyPasswordRecord(onDisk().value("profiles").toObject().value("a").toObject()));
  EXPECT_TRUE(store.checkProfilePassword({{"id", "a"}}, "alpha"));
  const QJsonObject upgraded = onDisk().value("profiles").toObject().value("a").toObject();
  EXPECT_EQ(upgraded.value("algorithm"), "salted-sha256-v1");
  EXPECT_TRUE(passwordRecordMatches(upgraded, "alpha"));
  EXPECT_EQ(store.store(), onDisk());
}

TEST_F(StoreFile, OddThingsAtThePathAreMissingAndReplacedNeverFollowed) {
  QDir().mkpath(folder.filePath("data"));
  const QString outside = folder.filePath("outside.txt");
  ASSERT_TRUE(writeBytes(outside, "outside"));
  const struct {
    const char* name;
    std::function<void()> plant;
  } cases[] = {
      {"link to a file outside", [&] { QFile::link(outside, path()); }},
      {"dangling link", [&] { QFile::link(folder.filePath("nowhere"), path()); }},
      {"fifo", [&] { ::mkfifo(QFile::encodeName(path()).constData(), 0600); }},
  };
  for (const auto& c : cases) {
    QFile::remove(path());
    c.plant();
    EXPECT_EQ(readProfileSecurityFile(path()).state, ProfileSecurityFileRead::State::Missing) << c.name;
    ProfileSecurityStore locked;
    EXPECT_FALSE(locked.loadProfileSecurityStore(path(), {}, true, true)) << c.name;
    EXPECT_EQ(locked.lockText(), kProfileSecurityMissingText) << c.name;

    ProfileSecurityStore created;
    EXPECT_TRUE(created.loadProfileSecurityStore(path(), {}, false, false)) << c.name;
    EXPECT_TRUE(S_ISREG(modeOf(path()))) << c.name;
    EXPECT_EQ(onDisk(), storeWith({})) << c.name;
    EXPECT_EQ(readBytes(outside), "outside") << c.name;
    EXPECT_FALSE(QFile::exists(folder.filePath("nowhere"))) << c.name;
  }
}

TEST_F(StoreFile, AStoreThatCannotBeCreatedLocks) {
  QDir().mkpath(path());  // a folder where the file belongs
  EXPECT_FALSE(load({}, false, false));
  expectLocked(kProfileSecurityNotCreatedText);
  ASSERT_TRUE(writeBytes(folder.filePath("file"), "x"));
  ProfileSecurityStore underAFile;
  EXPECT_FALSE(underAFile.loadProfileSecurityStore(folder.filePath("file/data/profile-security.kolo"), {}, false, false));
  EXPECT_EQ(underAFile.lockText(), kProfileSecurityNotCreatedText);
}

TEST_F(StoreFile, TheMigrationFormIsCompact) {
  ASSERT_TRUE(writeProfileSecurityEnvelope(path(), storeWith({}), QJsonDocument::Compact));
  EXPECT_FALSE(readBytes(path()).contains('\n'));
  EXPECT_EQ(onDisk(), storeWith({}));
  EXPECT_EQ(modeOf(path()) & 07777, 0600u);
}

}  // namespace
}  // namespace kolo::qtquick
