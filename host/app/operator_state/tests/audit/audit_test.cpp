// Session History on the operator state: the owner lock against the real
// settings store, and the rows and reports of a fixture data root.
#include "operator_state/operator_state.h"

#include "profile_security/profile_password.h"
#include "testing/process_events.h"

#include "api/kolo_core.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void setArchives(const QVariantList& rows, const QStringList& folders) {
    state_.recoverySave_.archiveRows = rows;
    state_.recoverySave_.archivePaths = folders;
  }
  void readRecords() { state_.readAuditSessionRecords(); }
  void refreshPublishedState() { state_.refreshPublishedState(); }
  QString reportKey() const { return state_.audit_.reportKey; }
  int cachedTimelines() const { return static_cast<int>(state_.audit_.timelines.size()); }
  void setStoredPassword(const QString& value) {
    state_.settings_.layout.auditAdminPasswordHash = value;
  }
  QString storedPassword() const { return state_.settings_.layout.auditAdminPasswordHash; }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

QVariant storedOnDisk() {
  QSettings().sync();
  return QSettings().value("admin/passwordHash");
}

TEST(AuditLock, TransitionsAsAppliedToTheState) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  access.setStoredPassword(QString());  // another test of this program may have stored one
  QSignalSpy selection(&state, &KoloQtQuickOperatorState::auditSelectionChanged);

  state.showAuditAdmin();
  EXPECT_TRUE(state.auditAdminGateVisible());
  EXPECT_FALSE(state.auditAdminVisible());
  EXPECT_EQ(state.status(), "Session History requires owner password");
  EXPECT_EQ(selection.count(), 1);

  EXPECT_FALSE(state.setAuditAdminPassword("", "")) << "the lock is refused first";
  EXPECT_EQ(state.status(), "Unlock Session History before changing the password");

  EXPECT_TRUE(state.unlockAuditAdmin("")) << "with no password any text opens";
  EXPECT_TRUE(state.auditAdminVisible());
  EXPECT_FALSE(state.auditAdminGateVisible());
  EXPECT_EQ(state.status(), "Session History visible") << "the refresh's own status is replaced";
  EXPECT_EQ(state.auditSessionRows().size(), 1) << "the live row";

  struct Step {
    const char* password;
    const char* confirmation;
    bool accepted;
    const char* status;
  };
  const Step steps[] = {{"  ", "  ", false, "Owner password cannot be empty"},
                        {" secret ", "Secret", false, "Owner passwords do not match"},
                        {" secret ", "secret", true, "Owner password updated"}};
  for (const Step& s : steps) {
    EXPECT_EQ(state.setAuditAdminPassword(s.password, s.confirmation), s.accepted) << s.status;
    EXPECT_EQ(state.status(), s.status);
  }
  EXPECT_TRUE(state.auditAdminPasswordSet());
  EXPECT_TRUE(storedOnDisk().toString().contains("salted-sha256-v1"))
      << "persisted before the call returns";

  state.lockAuditAdmin();
  EXPECT_EQ(state.status(), "Session History locked");
  EXPECT_TRUE(state.auditSessionRows().isEmpty());
  EXPECT_TRUE(state.auditActionRows().isEmpty());
  EXPECT_TRUE(state.auditReportMatchRows().isEmpty());
  EXPECT_TRUE(state.auditAdminPasswordSet());

  EXPECT_FALSE(state.unlockAuditAdmin(""));
  EXPECT_FALSE(state.unlockAuditAdmin(" secret ")) << "checked as typed, stored trimmed";
  EXPECT_EQ(state.status(), "Owner password is incorrect");
  EXPECT_FALSE(state.clearAuditAdminPassword("secret"));
  EXPECT_EQ(state.status(), "Unlock Session History before clearing the password");
  EXPECT_TRUE(state.unlockAuditAdmin("secret"));
  EXPECT_FALSE(state.clearAuditAdminPassword("wrong"));
  EXPECT_TRUE(state.clearAuditAdminPassword("secret"));
  EXPECT_EQ(state.status(), "Owner password cleared");
  EXPECT_EQ(storedOnDisk().toString(), "");

  state.hideAuditAdmin();
  EXPECT_EQ(state.status(), "Admin hidden and locked");
  EXPECT_FALSE(state.auditAdminUnlocked());
}

TEST(AuditLock, LegacyDigestIsUpgradedAndStillOpens) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  const QString digest = QCryptographicHash::hash("owner", QCryptographicHash::Sha256).toHex();
  access.setStoredPassword(digest);
  EXPECT_FALSE(state.unlockAuditAdmin("Owner"));
  EXPECT_TRUE(state.unlockAuditAdmin("owner"));
  EXPECT_NE(access.storedPassword(), digest);
  EXPECT_TRUE(storedOnDisk().toString().contains("salted-sha256-v1"));
  state.lockAuditAdmin();
  EXPECT_TRUE(state.unlockAuditAdmin("owner"));
}

TEST(AuditLock, AStoredValueThatDoesNotParseKeepsTheLockClosed) {
  QSettings().setValue("admin/passwordHash", "not-a-digest");
  QSettings().sync();
  KoloQtQuickOperatorState state;
  EXPECT_TRUE(state.auditAdminPasswordSet());
  EXPECT_FALSE(state.unlockAuditAdmin(""));
  EXPECT_FALSE(state.unlockAuditAdmin("not-a-digest"));
  EXPECT_FALSE(state.auditAdminUnlocked());
  OperatorStateTestAccess(state).setStoredPassword(QString());
}

class AuditRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    OperatorStateTestAccess(state_).setStoredPassword(QString());
    ASSERT_TRUE(state_.unlockAuditAdmin(""));
  }
  QString record(const char* name, const QByteArray& bytes) {
    QDir(root_.path()).mkdir(name);
    QFile file(QDir(root_.filePath(name)).filePath("event-recovery.json"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return root_.filePath(name);
  }
  static QVariantMap archive(bool valid, const char* date, int singers, int history) {
    return {{"valid", valid},
            {"date", date},
            {"source", "Session History"},
            {"singers", singers},
            {"queue", 0},
            {"history", history},
            {"coverage", "Snapshot-only"},
            {"preview", "Ann"},
            {"snapshotAt", "2026-10-13T21:15:00.000"},
            {"searchIndex", QStringLiteral("Ann Hit %1").arg(date)}};
  }
  void loadFixture() {
    const QString good =
        record("good", R"({"history":[{"singer":"Ann","title":"Hit","playedAt":1700000000},
                                                      {"singer":"Bo","title":"Miss","status":"STOPPED","playedAt":1700000600}]})");
    const QString broken = record("broken", "{not json");
    const QString invalid = record("invalid", "{}");
    OperatorStateTestAccess(state_).setArchives(
        {archive(true, "good", 2, 2), archive(true, "broken", 1, 3),
         archive(false, "invalid", 0, 0)},
        {good, broken, invalid});
    state_.clearAuditSessionFilters();
  }

  QTemporaryDir root_;
  KoloQtQuickOperatorState state_;
};

TEST_F(AuditRecords, RowsOfLiveValidUnreadableAndInvalidRecords) {
  loadFixture();
  const QVariantList rows = state_.auditSessionRows();
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].toMap().value("date"), "Live");
  const QVariantMap good = rows[1].toMap();
  EXPECT_EQ(good.value("summary"), "2 singers, 0 queued, 1 performed, 1 failed");
  EXPECT_EQ(good.value("sessionEnd"),
            QDateTime::fromSecsSinceEpoch(1700000600).toString("yyyy-MM-dd h:mm AP"));
  const QVariantMap broken = rows[2].toMap();
  EXPECT_EQ(broken.value("summary"), "1 singers, 0 queued, 3 performed, 0 failed")
      << "archive counts, nothing failed";
  EXPECT_EQ(broken.value("sessionStart"), "2026-10-13 9:15 PM") << "the snapshot time";
  EXPECT_EQ(rows[3].toMap().value("summary"), "Needs attention");

  state_.selectAuditSession(1);
  EXPECT_EQ(state_.auditActionRows().size(), 2);
  state_.selectAuditSession(2);
  EXPECT_TRUE(state_.auditActionRows().isEmpty()) << "an unreadable record has no report";
  state_.selectAuditSession(99);
  EXPECT_EQ(state_.selectedAuditSessionIndex(), 3);
  ASSERT_EQ(state_.auditActionRows().size(), 1);
  EXPECT_EQ(state_.auditActionRows()[0].toMap().value("when"), "Needs attention");
  EXPECT_EQ(OperatorStateTestAccess(state_).reportKey(), "issue|3");
  state_.selectAuditSession(-1);
  EXPECT_EQ(state_.selectedAuditSessionIndex(), 0);
}

TEST_F(AuditRecords, FiltersKeepTheSelectionAndClampTheirValues) {
  loadFixture();
  state_.selectAuditSession(1);
  state_.setAuditSessionFilters("ann hit good", "nonsense", -3, 200000);
  EXPECT_EQ(state_.auditSessionDatePreset(), "all");
  EXPECT_EQ(state_.auditSessionMinimumSingers(), 0);
  EXPECT_EQ(state_.auditSessionMinimumSongs(), 100000);
  EXPECT_TRUE(state_.auditSessionRows().isEmpty());

  state_.setAuditSessionFilters("ann hit good", "all");
  ASSERT_EQ(state_.auditSessionRows().size(), 1) << "one substring, not words";
  EXPECT_EQ(state_.auditSessionRows()[0].toMap().value("sourceIndex"), 1);
  EXPECT_EQ(state_.selectedAuditSessionIndex(), 0) << "the selected record stays selected";
  EXPECT_EQ(state_.auditSessionProfileFilter(), "all");

  state_.setAuditSessionFilters("", "today", 1, 1, "  other ");
  EXPECT_EQ(state_.auditSessionProfileFilter(), "other");
  EXPECT_EQ(state_.auditSessionFromDate(), QDate::currentDate().toString("yyyy-MM-dd"));
  EXPECT_TRUE(state_.auditSessionRows().isEmpty());

  state_.setAuditSessionFilters("", "all", 1);
  EXPECT_EQ(state_.auditSessionRows().size(), 2) << "counts of — read as 0; the live row has none";

  state_.lockAuditAdmin();
  state_.setAuditSessionFilters("x", "today");
  EXPECT_EQ(state_.auditSessionSearchText(), "") << "locked filters do not change";
}

TEST_F(AuditRecords, SearchMatchesAreMarkedAndCached) {
  loadFixture();
  state_.setAuditSessionFilters("MISS zzz", "all");
  EXPECT_TRUE(state_.auditSessionRows().isEmpty()) << "rows need the whole text";
  EXPECT_TRUE(state_.auditActionRows().isEmpty());
  state_.setAuditSessionFilters("good", "all");
  ASSERT_EQ(state_.auditSessionRows().size(), 1);
  EXPECT_EQ(OperatorStateTestAccess(state_).cachedTimelines(), 1);
  state_.setAuditSessionFilters("Ann Hit good", "all");
  EXPECT_EQ(state_.auditReportMatchRows(), (QVariantList{0})) << "either word of the report search";
}

TEST_F(AuditRecords, RefreshWhileLockedEmptiesEverything) {
  loadFixture();
  state_.lockAuditAdmin();
  state_.refreshAuditSessions();
  EXPECT_EQ(state_.status(), "Unlock Session History to review sessions");
  EXPECT_TRUE(state_.auditSessionRows().isEmpty());
}

TEST(AuditDataRoot, ScannedRecordsBesideTheLiveShow) {
  QTemporaryDir root;
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
  const auto write = [&](const char* folder, const QByteArray& bytes) {
    const QString dir = QDir(root.filePath("session-history")).filePath(folder);
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath("event-recovery.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  const QJsonObject show{{"schemaVersion", 2},
                         {"singers", QJsonArray{QJsonObject{{"id", 1}, {"name", "Ann"}}}},
                         {"queue", QJsonArray{}},
                         {"history", QJsonArray{QJsonObject{{"singer", "Ann"},
                                                            {"singerId", 1},
                                                            {"songId", 1},
                                                            {"path", "/media/Hit.mp3"},
                                                            {"title", "Hit"},
                                                            {"artist", "Band"},
                                                            {"playedAt", 1700000000},
                                                            {"durationMs", 65400}}}},
                         {"current", QJsonObject{}}};
  write("2026/10/friday", QJsonDocument(show).toJson(QJsonDocument::Compact));
  write("2026/10/broken", "{not json");
  {
    KoloQtQuickOperatorState state;
    OperatorStateTestAccess access(state);
    access.setStoredPassword(QString());
    ASSERT_GT(kolo_core_add_singer(state.coreHandle(), "Bo"), 0);
    access.refreshPublishedState();
    ASSERT_TRUE(state.unlockAuditAdmin(""));
    ASSERT_TRUE(
        kolo::testing::processEventsUntil([&] { return state.auditSessionRows().size() == 3; }));
    const QVariantList rows = state.auditSessionRows();
    EXPECT_EQ(rows[0].toMap().value("summary"), "1 singers, 0 queued, 0 performed, 0 failed");
    QStringList summaries;
    for (const QVariant& row : rows.mid(1)) summaries << row.toMap().value("summary").toString();
    summaries.sort();
    EXPECT_EQ(summaries,
              (QStringList{"1 singers, 0 queued, 1 performed, 0 failed", "Needs attention"}));

    state.selectAuditSession(0);
    EXPECT_EQ(state.auditActionRows()[0].toMap().value("action"), "Added 'Bo'.");
    state.setAuditSessionFilters("ann hit", "all");
    ASSERT_EQ(state.auditSessionRows().size(), 1);
    const QVariantList report = state.auditActionRows();
    ASSERT_EQ(report.size(), 2);
    EXPECT_EQ(report[1].toMap().value("action"), "Ann sang 'Hit - Band' successfully for 1:05.");
    EXPECT_EQ(state.auditReportMatchRows(), (QVariantList{0, 1}));
  }
  qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
}

}  // namespace
}  // namespace kolo::qtquick
