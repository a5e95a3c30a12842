// Targets: summary of 20,000 rows < 15 ms; sync record over 20,000 history
// entries read from the core < 30 ms; writing 500 snapshots < 300 ms; the
// owner password check (50,000 rounds) < 40 ms.
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "library/song_file_tags.h"
#include "private_files/atomic_file.h"
#include "profile_security/profile_password.h"
#include "statistics/audit_admin_lock.h"
#include "statistics/performance_sync_record.h"
#include "statistics/statistics_history_rows.h"
#include "statistics/statistics_snapshot_store.h"
#include "statistics/statistics_summary.h"

namespace {

using namespace kolo::statistics;

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "kolo_statistics_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(argc, argv);
  return app;
}

const double kNow = static_cast<double>(QDateTime::currentSecsSinceEpoch());

QList<StatisticsHistoryRow> historyRows(int count) {
  QList<StatisticsHistoryRow> rows;
  for (int i = 0; i < count; ++i)
    rows.append({QStringLiteral("Singer %1").arg(i % 300), QStringLiteral("Artist %1").arg(i % 900),
                 QStringLiteral("Song %1").arg(i % 5000), kNow - i * 1500.0});
  return rows;
}

using CoreHandle = std::unique_ptr<kolo_core, decltype(&kolo_core_destroy)>;

CoreHandle coreWithHistory(int count) {
  CoreHandle core(kolo_core_create(), &kolo_core_destroy);
  const qint32 singer = kolo_core_add_singer(core.get(), "Singer");
  for (int i = 0; i < count; ++i) {
    const QByteArray name = QStringLiteral("Singer %1").arg(i % 300).toUtf8();
    kolo_core_append_history_entry(core.get(), "/media/a.mp3", "Song", "Artist", singer, name.constData(),
                                   kNow - i * 1500.0);
  }
  return core;
}

QJsonArray snapshots(int count) {
  const QJsonObject summary = buildStatisticsSummary(historyRows(2000));
  QJsonArray list;
  const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-40);
  for (int i = 0; i < count; ++i) {
    QJsonObject snapshot = summary;
    snapshot.insert(QStringLiteral("id"), QString::number(i));
    snapshot.insert(QStringLiteral("createdAt"), start.addSecs(i * 4000).toString(Qt::ISODateWithMs));
    list.append(snapshot);
  }
  return list;
}

void BM_Summary20000(benchmark::State& state) {
  application();
  const auto rows = historyRows(20000);
  for (auto _ : state) benchmark::DoNotOptimize(buildStatisticsSummary(rows));
  state.SetLabel("target < 15 ms");
}
BENCHMARK(BM_Summary20000)->Unit(benchmark::kMillisecond);

void BM_Calendar20000(benchmark::State& state) {
  application();
  const auto rows = historyRows(20000);
  for (auto _ : state) benchmark::DoNotOptimize(buildPerformanceCalendar(rows, QString()));
}
BENCHMARK(BM_Calendar20000)->Unit(benchmark::kMillisecond);

void BM_TopListOf5000Ties(benchmark::State& state) {
  QHash<QString, qint32> counts;
  for (int i = 0; i < 5000; ++i) counts.insert(QStringLiteral("Artist %1 - Song %2").arg(i % 900).arg(i), 4);
  for (auto _ : state) benchmark::DoNotOptimize(buildStatisticsTopList(counts));
}
BENCHMARK(BM_TopListOf5000Ties)->Unit(benchmark::kMillisecond);

void BM_SyncRecordWithRead20000(benchmark::State& state) {
  application();
  const CoreHandle core = coreWithHistory(20000);
  PerformanceSyncContext context;
  context.profileId = context.venueId = QStringLiteral("default");
  for (auto _ : state)
    benchmark::DoNotOptimize(buildPerformanceSyncRecord(readPerformanceSyncRows(core.get()), context));
  state.SetLabel("target < 30 ms");
}
BENCHMARK(BM_SyncRecordWithRead20000)->Unit(benchmark::kMillisecond);

void BM_WriteFirst500Snapshots(benchmark::State& state) {
  application();
  const QJsonArray list = snapshots(500);
  QTemporaryDir dir;
  for (auto _ : state) {
    StatisticsMonthFiles files;
    benchmark::DoNotOptimize(writeStatisticsMonthFiles(dir.path(), list, files));
  }
  state.SetLabel("all months, compact calendars; target < 300 ms");
}
BENCHMARK(BM_WriteFirst500Snapshots)->Unit(benchmark::kMillisecond);

void BM_SaveAfterOneMoreSnapshot(benchmark::State& state) {
  application();
  QJsonArray list = snapshots(500);
  QTemporaryDir dir;
  StatisticsMonthFiles files;
  writeStatisticsMonthFiles(dir.path(), list, files);
  int next = 0;
  for (auto _ : state) {
    QJsonObject added = list.last().toObject();
    added.insert(QStringLiteral("id"), QStringLiteral("n%1").arg(++next));
    list.append(added);
    list.removeFirst();
    benchmark::DoNotOptimize(writeStatisticsMonthFiles(dir.path(), list, files));
  }
  state.SetLabel("the usual save: one changed month; target < 300 ms");
}
BENCHMARK(BM_SaveAfterOneMoreSnapshot)->Unit(benchmark::kMillisecond);

// For comparison: every month re-encoded with full 371-day calendars.
void BM_Write500FullCalendarsEveryMonth(benchmark::State& state) {
  application();
  const QJsonArray list = snapshots(500);
  QTemporaryDir dir;
  for (auto _ : state) {
    QMap<QString, QJsonArray> groups;
    for (const QJsonValue& item : list) groups[statisticsMonthKey(item.toObject())].append(item);
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
      const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                                        {QStringLiteral("month"), it.key()},
                                                        {QStringLiteral("snapshots"), it.value()}})
                                  .toJson(QJsonDocument::Compact);
      if (json.size() > kStatisticsMonthFileLimit) continue;  // refused as written
      kolo::private_files::writeFileAtomically(QDir(dir.path()).filePath(it.key() + QStringLiteral(".out")),
                                               kolo::qtquick::convertStructuredDocument(json, 2));
    }
  }
  state.SetLabel("as first specified, for comparison");
}
BENCHMARK(BM_Write500FullCalendarsEveryMonth)->Unit(benchmark::kMillisecond);

void BM_OwnerPasswordCheck(benchmark::State& state) {
  const AuditAdminLockState locked{false, false, false,
                                   kolo::qtquick::hashOwnerPassword(QStringLiteral("correct horse"))};
  for (auto _ : state) benchmark::DoNotOptimize(AuditAdminLock::unlock(locked, QStringLiteral("correct horse")));
  state.SetLabel("50,000 rounds; target < 40 ms");
}
BENCHMARK(BM_OwnerPasswordCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
