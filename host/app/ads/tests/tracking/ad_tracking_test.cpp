#include "ads/ad_tracking.h"

#include "ads/ad_tracking_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {

class KoloAdTrackingTestAccess {
 public:
  static void persist(KoloAdTracking& t, bool wait) { t.persist(wait); }
  static QJsonArray allSlots(const KoloAdTracking& t) { return t.allSlots(); }
  static QJsonObject currentSlot(const KoloAdTracking& t) { return t.currentSlot_; }
};

namespace {

using Access = KoloAdTrackingTestAccess;

const QString kUnavailable = QStringLiteral("Tracking unavailable: another process owns the metrics file.");
const QString kEnabled = QStringLiteral("Local tracking \u00b7 latest 2,000 observed slots");
const QString kRetrying = QStringLiteral("Metrics could not be saved. Retrying\u2026");

QVariantMap card(const QString& text = QStringLiteral("Two for one")) {
  return {{QStringLiteral("id"), QStringLiteral("ad-1")}, {QStringLiteral("title"), QStringLiteral("Happy hour")},
          {QStringLiteral("text"), text}, {QStringLiteral("durationSeconds"), 30}};
}

qint64 utc(const char* iso) { return QDateTime::fromString(QLatin1String(iso), Qt::ISODateWithMs).toMSecsSinceEpoch(); }

class AdTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = dir_.filePath(QStringLiteral("data/ad-delivery.json")); }

  std::unique_ptr<KoloAdTracking> make() {
    return std::make_unique<KoloAdTracking>(
        path_, AdTrackingClocks{[this] { return wall_; }, [this] { return monotonic_; }});
  }
  void advance(qint64 ms) {
    wall_ += ms;
    monotonic_ += ms;
  }
  void observe(KoloAdTracking& t, const QVariantMap& c, const QString& block = {}) {
    t.observeSchedule({true, c}, 60, QDateTime::fromMSecsSinceEpoch(wall_, QTimeZone::utc()), block,
                      QStringLiteral("2024-01-01T20:00:00 \u00b7 Friday"), {{QStringLiteral("venueId"), QString()}});
  }
  static qint64 value(const QJsonObject& slot, const char* key) { return slot.value(QLatin1String(key)).toInteger(); }

  QTemporaryDir dir_;
  QString path_;
  qint64 wall_ = utc("2024-01-01T12:00:30.500Z");
  qint64 monotonic_ = 5000;
};

TEST_F(AdTrackingTest, WindowsAreAlignedToTheEpochAndEndAtTheWindowEnd) {
  auto t = make();
  EXPECT_EQ(t->status(), kEnabled);
  observe(*t, card());
  QJsonObject slot = Access::currentSlot(*t);
  EXPECT_EQ(value(slot, "scheduledAt"), utc("2024-01-01T12:00:00.000Z"));
  EXPECT_EQ(value(slot, "observedRemainingMs"), 29500);
  EXPECT_EQ(value(slot, "displayDeadline"), utc("2024-01-01T12:00:30.000Z"));
  EXPECT_EQ(slot.value(QStringLiteral("state")).toString(), QStringLiteral("idle"));
  EXPECT_TRUE(t->currentToken().endsWith(QString::number(utc("2024-01-01T12:00:00.000Z"))));

  advance(34500);  // 12:01:05, the next window
  observe(*t, card());
  const QJsonArray records = Access::allSlots(*t);
  ASSERT_EQ(records.size(), 2);
  const QJsonObject closed = records[0].toObject();
  EXPECT_EQ(closed.value(QStringLiteral("reason")).toString(), QStringLiteral("Slot ended"));
  EXPECT_EQ(closed.value(QStringLiteral("outcome")).toString(), QStringLiteral("skipped"));
  EXPECT_EQ(value(closed, "endedAt"), utc("2024-01-01T12:01:00.000Z"));
  EXPECT_EQ(value(closed, "observedMs"), 2000);
  EXPECT_EQ(value(closed, "unobservedMs"), 27500);
}

TEST_F(AdTrackingTest, RendererReportsDrivePlaysOnlyForTheCurrentTokenAndWhileNotBlocked) {
  wall_ = utc("2024-01-01T12:00:01.000Z");
  auto t = make();
  observe(*t, card(), QStringLiteral("hidden"));
  const QString token = t->currentToken();
  t->reportRenderer(token, true, QString());
  EXPECT_EQ(Access::currentSlot(*t).value(QStringLiteral("state")).toString(), QStringLiteral("hidden"));
  advance(1000);
  observe(*t, card());
  EXPECT_EQ(value(Access::currentSlot(*t), "plays"), 1);

  t->reportRenderer(QStringLiteral("stale"), false, QStringLiteral("late"));
  EXPECT_FALSE(Access::currentSlot(*t).contains(QStringLiteral("error")));
  advance(1000);
  t->reportRenderer(token, false, QString(1 << 20, u'x'));
  const QJsonObject slot = Access::currentSlot(*t);
  EXPECT_EQ(slot.value(QStringLiteral("error")).toString().size(), 512);
  EXPECT_TRUE(slot.value(QStringLiteral("failed")).toBool());
  EXPECT_EQ(value(slot, "displayMs"), 1000);
}

TEST_F(AdTrackingTest, EditingTheCardMidWindowOpensANewSlot) {
  auto t = make();
  observe(*t, card());
  const QString first = t->currentToken();
  QSignalSpy tokenChanges(t.get(), &KoloAdTracking::currentTokenChanged);
  advance(2000);
  observe(*t, card(QStringLiteral("Three for two")));
  EXPECT_NE(t->currentToken(), first);
  EXPECT_EQ(tokenChanges.count(), 1);
  const QJsonArray records = Access::allSlots(*t);
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(records[0].toObject().value(QStringLiteral("reason")).toString(),
            QStringLiteral("Schedule or session changed"));
  EXPECT_EQ(value(records[1].toObject(), "observedAt"), wall_);
}

TEST_F(AdTrackingTest, ClosingWritesTheLastSlotAndTheNextRunReadsIt) {
  make().reset();
  EXPECT_FALSE(QFile::exists(path_)) << "nothing changed, nothing written";
  {
    auto t = make();
    observe(*t, card());
    advance(500);
  }
  auto next = make();
  const QJsonArray records = Access::allSlots(*next);
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].toObject().value(QStringLiteral("reason")).toString(), QStringLiteral("Application closed"));
  EXPECT_EQ(value(records[0].toObject(), "observedMs"), 500);
  EXPECT_EQ(QFile::permissions(path_) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(AdTrackingTest, ASecondInstanceShowsTheFileButNeverWritesIt) {
  auto first = make();
  observe(*first, card());
  Access::persist(*first, true);
  const QByteArray saved = [&] {
    QFile f(path_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  {
    auto second = make();
    EXPECT_EQ(second->status(), kUnavailable);
    EXPECT_EQ(Access::allSlots(*second).size(), 1);
    advance(60000);
    observe(*second, card());
    EXPECT_TRUE(second->currentToken().isEmpty());
  }
  QFile f(path_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), saved);
}

TEST_F(AdTrackingTest, BadFilesSurviveTheRunUnchanged) {
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const QByteArray bad = R"({"schemaVersion":"1","slots":[]})";
  QFile file(path_);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bad);
  file.close();
  {
    auto t = make();
    EXPECT_EQ(t->status(), QStringLiteral("Tracking file is invalid; existing data preserved."));
    observe(*t, card());
    EXPECT_TRUE(t->currentToken().isEmpty());
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bad);
}

TEST_F(AdTrackingTest, AFailedSaveIsReportedAndASuccessfulOneClearsTheNotice) {
  auto t = make();
  observe(*t, card());
  QDir().mkpath(path_);  // a folder in the file's place makes the save fail
  Access::persist(*t, true);
  QSignalSpy metrics(t.get(), &KoloAdTracking::metricsChanged);
  Access::persist(*t, false);
  EXPECT_EQ(t->status(), kRetrying);
  Access::persist(*t, true);  // the retry fails too while the folder is there
  QDir().rmdir(path_);
  Access::persist(*t, true);  // reports the failed retry, then saves
  EXPECT_EQ(t->status(), kRetrying);
  Access::persist(*t, false);
  EXPECT_EQ(t->status(), kEnabled);
  EXPECT_GE(metrics.count(), 2);
  EXPECT_TRUE(QFile::exists(path_));
}

TEST_F(AdTrackingTest, ExportWritesLocalFilesAndIncludesTheOpenSlot) {
  auto t = make();
  observe(*t, card());
  advance(60000);
  observe(*t, card());
  EXPECT_EQ(t->history().size(), 2);
  EXPECT_EQ(t->history().first().toMap().value(QStringLiteral("outcome")).toString(), QStringLiteral("observing"));
  EXPECT_EQ(t->totals().first().toMap().value(QStringLiteral("slots")).toInt(), 2);

  const QString out = dir_.filePath(QStringLiteral("slots.csv"));
  EXPECT_TRUE(t->exportCsv(QUrl::fromLocalFile(out), false));
  EXPECT_EQ(t->status(), QStringLiteral("CSV exported."));
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 4);  // header, two rows, the empty tail
  EXPECT_TRUE(lines[2].contains("\"observing\""));

  for (const QUrl& bad : {QUrl(QStringLiteral("https://example.invalid/a.csv")),
                          QUrl::fromLocalFile(dir_.filePath(QStringLiteral("missing/a.csv")))}) {
    EXPECT_FALSE(t->exportCsv(bad, true));
    EXPECT_EQ(t->status(), QStringLiteral("CSV export failed. Choose a writable local file."));
  }
}

}  // namespace
}  // namespace kolo::qtquick
