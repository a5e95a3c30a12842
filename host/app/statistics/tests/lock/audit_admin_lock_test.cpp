#include "statistics/audit_admin_lock.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

#include "profile_security/profile_password.h"

namespace kolo::statistics {
namespace {

using namespace AuditAdminLock;

QString legacyDigest(const QString& password) {
  return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

AuditAdminLockState locked(const QString& password) { return {false, false, false, password}; }
AuditAdminLockState unlockedWith(const QString& password) { return {false, true, true, password}; }

bool isSaltedRecord(const QString& stored) {
  const QJsonObject record = QJsonDocument::fromJson(stored.toUtf8()).object();
  return record.value(QStringLiteral("algorithm")).toString() == QStringLiteral("salted-sha256-v1") &&
         record.value(QStringLiteral("iterations")).toInt() == 50000 &&
         !record.value(QStringLiteral("salt")).toString().isEmpty();
}

TEST(AuditAdminLock, ShowHideAndLockMoveTheThreeFlags) {
  struct Case {
    const char* name;
    AuditAdminLockResult result;
    AuditAdminLockState expected;
    QString message;
    bool refresh, clear;
  };
  const QString stored = kolo::qtquick::hashOwnerPassword(QStringLiteral("pw"));
  const QList<Case> cases{
      {"show locked", show(locked(stored)), {true, false, false, stored}, "Session History requires owner password",
       false, true},
      {"show unlocked", show({true, false, true, stored}), {false, true, true, stored}, "Session History visible", true,
       false},
      {"hide and lock", hideAndLock(unlockedWith(stored)), locked(stored), "Admin hidden and locked", false, true},
      {"lock", lock({true, true, true, stored}), locked(stored), "Session History locked", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.state, c.expected) << c.name;
    EXPECT_EQ(c.result.message, c.message) << c.name;
    EXPECT_EQ(c.result.refreshSessions, c.refresh) << c.name;
    EXPECT_EQ(c.result.clearAuditData, c.clear) << c.name;
    EXPECT_EQ(c.result.selectionChanged, c.clear) << c.name;
    EXPECT_FALSE(c.result.persistSettings) << c.name;
  }
  const AuditAdminLockState loaded = profileLoaded({false, true, true, stored});
  EXPECT_EQ(loaded, (AuditAdminLockState{false, true, false, stored}));
}

TEST(AuditAdminLock, UnlockAgainstEachStoredForm) {
  const QString salted = kolo::qtquick::hashOwnerPassword(QStringLiteral("secret"));
  const QString wrongAlgorithm = QStringLiteral("{\"algorithm\":\"md5\",\"hash\":\"%1\"}").arg(legacyDigest("secret"));
  struct Case {
    const char* name;
    QString stored;
    QString entered;
    bool opens;
    bool upgraded;
  };
  const QList<Case> cases{
      {"none set, empty text", QString(), QString(), true, false},
      {"none set, any text", QString(), QStringLiteral("x"), true, false},
      {"salted", salted, QStringLiteral("secret"), true, false},
      {"salted, blanks kept as typed", salted, QStringLiteral(" secret"), false, false},
      {"salted, wrong", salted, QStringLiteral("Secret"), false, false},
      {"salted, empty text", salted, QString(), false, false},
      {"legacy digest", legacyDigest("secret"), QStringLiteral("secret"), true, true},
      {"legacy digest upper case", legacyDigest("secret").toUpper(), QStringLiteral("secret"), true, true},
      {"legacy digest, empty text", legacyDigest(QString()), QString(), false, false},
      {"63 hex digits", legacyDigest("secret").left(63), QStringLiteral("secret"), false, false},
      {"unknown algorithm", wrongAlgorithm, QStringLiteral("secret"), false, false},
      {"blanks only", QStringLiteral("   "), QStringLiteral("   "), false, false},
  };
  for (const Case& c : cases) {
    const AuditAdminLockResult result = unlock(locked(c.stored), c.entered);
    EXPECT_EQ(result.ok, c.opens) << c.name;
    EXPECT_EQ(result.state.unlocked, c.opens) << c.name;
    EXPECT_EQ(result.state.visible, c.opens) << c.name;
    EXPECT_EQ(result.refreshSessions, c.opens) << c.name;
    EXPECT_EQ(result.message, c.opens ? QStringLiteral("Session History visible")
                                      : QStringLiteral("Owner password is incorrect"))
        << c.name;
    EXPECT_EQ(result.persistSettings, c.upgraded) << c.name;
    if (c.upgraded) {
      EXPECT_TRUE(isSaltedRecord(result.state.password)) << c.name;
      EXPECT_TRUE(unlock(locked(result.state.password), c.entered).ok) << c.name;
    } else {
      EXPECT_EQ(result.state.password, c.stored) << c.name;
    }
    EXPECT_EQ(passwordSet(locked(c.stored)), !c.stored.isEmpty()) << c.name;
  }
}

TEST(AuditAdminLock, SetAndClearPassword) {
  const QString stored = kolo::qtquick::hashOwnerPassword(QStringLiteral("old"));
  struct Case {
    const char* name;
    AuditAdminLockResult result;
    QString message;
    bool ok;
  };
  const QList<Case> cases{
      {"set while locked", setPassword(locked(stored), QStringLiteral("a"), QStringLiteral("a")),
       "Unlock Session History before changing the password", false},
      {"set blanks", setPassword(unlockedWith(stored), QStringLiteral("  "), QStringLiteral("  ")),
       "Owner password cannot be empty", false},
      {"set letter case differs", setPassword(unlockedWith(stored), QStringLiteral("Abc"), QStringLiteral("abc")),
       "Owner passwords do not match", false},
      {"set", setPassword(unlockedWith(stored), QStringLiteral(" new "), QStringLiteral("new  ")),
       "Owner password updated", true},
      {"clear while locked", clearPassword(locked(stored), QStringLiteral("old")),
       "Unlock Session History before clearing the password", false},
      {"clear wrong", clearPassword(unlockedWith(stored), QStringLiteral("new")), "Owner password is incorrect", false},
      {"clear", clearPassword(unlockedWith(stored), QStringLiteral("old")), "Owner password cleared", true},
      {"clear none set", clearPassword(unlockedWith(QString()), QStringLiteral("x")), "Owner password cleared", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.message, c.message) << c.name;
    EXPECT_EQ(c.result.ok, c.ok) << c.name;
    EXPECT_EQ(c.result.persistSettings, c.ok) << c.name;
    EXPECT_FALSE(c.result.clearAuditData || c.result.refreshSessions || c.result.selectionChanged) << c.name;
    if (!c.ok) {
      EXPECT_EQ(c.result.state.password, stored) << c.name;
    }
  }
  const AuditAdminLockState set = cases[3].result.state;
  EXPECT_TRUE(set.unlocked && set.visible);
  EXPECT_TRUE(isSaltedRecord(set.password));
  EXPECT_TRUE(unlock(locked(set.password), QStringLiteral("new")).ok);
  EXPECT_FALSE(unlock(locked(set.password), QStringLiteral(" new ")).ok);
  EXPECT_TRUE(cases[6].result.state.password.isEmpty());
  EXPECT_TRUE(cases[6].result.state.unlocked);
}

}  // namespace
}  // namespace kolo::statistics
