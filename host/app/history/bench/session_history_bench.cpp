// Targets: a Session History filter change over 200 saved records of 2,000
// performances each < 5 ms once the records were read; a timeline over
// 10,000 performances < 30 ms.
#include "history/session_timeline.h"
#include "operator_state/operator_state.h"
#include "testing/bench_application.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void setArchives(const QVariantList& rows, const QStringList& folders) {
    state_.recoverySave_.archiveRows = rows;
    state_.recoverySave_.archivePaths = folders;
  }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

QJsonObject sessionOf(int performances) {
  QJsonArray history;
  for (int i = 0; i < performances; ++i)
    history.append(QJsonObject{{"singer", QStringLiteral("Singer %1").arg(i % 40)},
                               {"title", QStringLiteral("Song %1").arg(i)},
                               {"artist", QStringLiteral("Artist %1").arg(i % 300)},
                               {"playedAt", 1700000000.0 + i * 240},
                               {"status", i % 17 == 0 ? "stopped" : "done"},
                               {"durationMs", 180000 + i}});
  return {{"singers", QJsonArray{}}, {"queue", QJsonArray{}}, {"history", history}};
}

void BM_FilterChangeOver200SavedRecords(benchmark::State& state) {
  ensureBenchApplication();
  const QByteArray bytes = QJsonDocument(sessionOf(2000)).toJson(QJsonDocument::Compact);
  QVariantList rows;
  QStringList folders;
  for (int i = 0; i < 200; ++i) {
    const QString folder = QDir(benchHome().path()).filePath(QStringLiteral("records/r%1").arg(i));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath("event-recovery.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      state.SkipWithError("fixture");
    rows.append(QVariantMap{{"valid", true},
                            {"date", QStringLiteral("record %1").arg(i)},
                            {"source", "Session History"},
                            {"singers", 40},
                            {"queue", 0},
                            {"history", 2000},
                            {"snapshotAt", "2026-10-13T21:15:00.000"},
                            {"searchIndex", "Singer Song Artist"}});
    folders.append(folder);
  }
  KoloQtQuickOperatorState operatorState;
  operatorState.unlockAuditAdmin(QString());
  OperatorStateTestAccess(operatorState).setArchives(rows, folders);
  operatorState.setAuditSessionFilters(QString(), QStringLiteral("all"));  // the first read
  // Keystrokes of a search every record passes: the selection stays put.
  const QString typed = QStringLiteral("singer song");
  int round = 0;
  for (auto _ : state)
    operatorState.setAuditSessionFilters(typed.left(1 + ++round % typed.size()),
                                         QStringLiteral("all"));
}
BENCHMARK(BM_FilterChangeOver200SavedRecords)->Unit(benchmark::kMillisecond);

void BM_TimelineOf10000Performances(benchmark::State& state) {
  ensureBenchApplication();
  const QJsonObject document = sessionOf(10000);
  const QDateTime reference = QDateTime::currentDateTime();
  for (auto _ : state)
    benchmark::DoNotOptimize(kolo::history::buildSessionTimeline(document, false, reference));
}
BENCHMARK(BM_TimelineOf10000Performances)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
