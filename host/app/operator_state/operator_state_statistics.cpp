// Statistics of the show history on the operator state: the summary computed
// off the GUI thread once per history, the kept snapshots and their month
// files, the five settings and the statistics dialog.
#include "operator_state/operator_state.h"

#include "statistics/statistics_history_rows.h"
#include "statistics/statistics_snapshot_store.h"
#include "statistics/statistics_summary.h"

#include "api/kolo_core.h"
#include "settings/settings_values.h"

#include <QDir>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QUuid>

#include <cmath>

namespace kolo::qtquick {
namespace {

QVariantList listRows(const QJsonObject& object, const char* key) {
  return kolo::statistics::buildStatisticsListRows(object.value(QLatin1String(key)).toArray());
}

kolo::statistics::StatisticsSnapshotStore& storeOf(StatisticsValues& values) {
  if (!values.store) values.store = std::make_shared<kolo::statistics::StatisticsSnapshotStore>();
  return *values.store;
}

}  // namespace

StatisticsHistoryKey KoloQtQuickOperatorState::statisticsHistoryKey() const {
  kolo_core* core = core_.get();
  const qint32 count = core ? kolo_core_history_count(core) : 0;
  if (count <= 0) return {};
  return {count, kolo_core_history_entry_id(core, 0), kolo_core_history_entry_id(core, count - 1)};
}

QString KoloQtQuickOperatorState::statisticsDirectory() const {
  const QString root = QString::fromLocal8Bit(qgetenv("KOLO_UI_SMOKE_DATA_ROOT")).trimmed();
  const QString base =
      root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : root;
  return QDir(base).filePath(QStringLiteral("statistics"));
}

int KoloQtQuickOperatorState::statisticsPlayCount() const {
  return statistics_.published.value(QStringLiteral("historyCount")).toInt();
}
int KoloQtQuickOperatorState::statisticsUniqueSingerCount() const {
  return statistics_.published.value(QStringLiteral("uniqueSingers")).toInt();
}
int KoloQtQuickOperatorState::statisticsUniqueSongCount() const {
  return statistics_.published.value(QStringLiteral("uniqueSongs")).toInt();
}
int KoloQtQuickOperatorState::statisticsUniqueArtistCount() const {
  return statistics_.published.value(QStringLiteral("uniqueArtists")).toInt();
}
QVariantList KoloQtQuickOperatorState::statisticsTopSingerRows() const {
  return listRows(statistics_.published, "topSingers");
}
QVariantList KoloQtQuickOperatorState::statisticsTopSongRows() const {
  return listRows(statistics_.published, "topSongs");
}
QVariantList KoloQtQuickOperatorState::statisticsTopArtistRows() const {
  return listRows(statistics_.published, "topArtists");
}
QVariantMap KoloQtQuickOperatorState::statisticsPerformanceCalendar() const {
  return statistics_.published.value(QStringLiteral("performanceCalendar"))
      .toObject()
      .toVariantMap();
}

void KoloQtQuickOperatorState::rebuildStatisticsRows() {
  const StatisticsHistoryKey key = statisticsHistoryKey();
  const bool current = !statistics_.summary.isEmpty() && statistics_.summaryKey == key;
  if (!current && !statistics_.computing) {
    const QList<kolo::statistics::StatisticsHistoryRow> rows =
        kolo::statistics::readStatisticsHistoryRows(core_.get());
    statistics_.computing = true;
    statistics_.computingKey = key;
    runMediaCheck(
        [rows] {
          const QJsonObject summary = kolo::statistics::buildStatisticsSummary(rows);
          return QVariantMap{
              {QStringLiteral("snapshot"), QJsonDocument(summary).toJson(QJsonDocument::Compact)}};
        },
        [this, key](const QVariantMap& result) { finishStatisticsSummary(key, result); },
        KoloMediaWorkQueue::GeneralLane);
  }
  // Published as is: the unchanged case costs a key comparison and a copy.
  statistics_.published =
      current ? statistics_.summary : QJsonObject{{QStringLiteral("historyCount"), key.count}};
  if (std::exchange(statistics_.snapshotRowsStale, false))
    statistics_.snapshotRows = kolo::statistics::buildStatisticsSnapshotRows(statistics_.snapshots);
}

void KoloQtQuickOperatorState::finishStatisticsSummary(const StatisticsHistoryKey& key,
                                                       const QVariantMap& result) {
  statistics_.computing = false;
  if (statisticsHistoryKey() != key) return;
  const QJsonDocument document =
      QJsonDocument::fromJson(result.value(QStringLiteral("snapshot")).toByteArray());
  if (!document.isObject()) return;
  statistics_.summary = document.object();
  statistics_.summaryKey = key;
  offerAutomaticStatisticsSnapshot();
  rebuildStatisticsRows();
  emit changed();
}

QJsonObject KoloQtQuickOperatorState::currentStatisticsSnapshot(bool applyPrivacy) {
  const StatisticsHistoryKey key = statisticsHistoryKey();
  if (statistics_.summary.isEmpty() || statistics_.summaryKey != key) {
    statistics_.summary = kolo::statistics::buildStatisticsSummary(
        kolo::statistics::readStatisticsHistoryRows(core_.get()));
    statistics_.summaryKey = key;
  }
  QJsonObject snapshot = statistics_.summary;
  snapshot.insert(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
  snapshot.insert(QStringLiteral("createdAt"),
                  QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
  if (applyPrivacy) {
    const std::pair<bool, const char*> lists[] = {{statisticsSaveSingers(), "topSingers"},
                                                  {statisticsSaveSongs(), "topSongs"},
                                                  {statisticsSaveArtists(), "topArtists"}};
    for (const auto& [kept, member] : lists)
      if (!kept) snapshot.insert(QLatin1String(member), QJsonArray());
  }
  return snapshot;
}

void KoloQtQuickOperatorState::pruneStatisticsSnapshots() {
  statistics_.snapshotRowsStale = true;
  while (statistics_.snapshots.size() > statisticsSnapshotLimit())
    statistics_.snapshots.removeFirst();
}

void KoloQtQuickOperatorState::offerAutomaticStatisticsSnapshot() {
  if (!statisticsPersistenceEnabled() || statistics_.summary.isEmpty()) return;
  const StatisticsHistoryKey key = statisticsHistoryKey();
  if (key.count <= 0 || statistics_.summaryKey != key) return;
  const QJsonObject snapshot = currentStatisticsSnapshot(true);
  if (!statistics_.snapshots.isEmpty()) {
    const QJsonObject last = statistics_.snapshots.last().toObject();
    const double lastAt = last.value(QStringLiteral("lastPlayedAt")).toDouble();
    const double nowAt = snapshot.value(QStringLiteral("lastPlayedAt")).toDouble();
    if (last.value(QStringLiteral("historyCount")).toInteger() ==
            snapshot.value(QStringLiteral("historyCount")).toInteger() &&
        std::abs(lastAt - nowAt) <= 0.001)
      return;
  }
  statistics_.snapshots.append(snapshot);
  pruneStatisticsSnapshots();
  saveStatisticsSnapshots();
}

void KoloQtQuickOperatorState::saveStatisticsSnapshots() {
  if (!statisticsPersistenceEnabled()) return;
  writeStatisticsMonthFiles(statistics_.snapshots);
}

// Also the clearing path: an empty list removes the month files.
void KoloQtQuickOperatorState::writeStatisticsMonthFiles(const QJsonArray& snapshots) {
  if (!statistics_.loaded) {
    statistics_.saveHeld = true;
    return;
  }
  if (statistics_.writing) {
    statistics_.waitingWrite = snapshots;
    return;
  }
  statistics_.writing = true;
  storeOf(statistics_);
  const auto store = statistics_.store;
  const quint64 generation = store->requestSave();
  runMediaCheck([store, folder = statisticsDirectory(), snapshots,
                 generation] { return store->save(folder, snapshots, generation); },
                [this](const QVariantMap&) {
                  statistics_.writing = false;
                  if (!statistics_.waitingWrite) return;
                  const QJsonArray next = *std::exchange(statistics_.waitingWrite, std::nullopt);
                  writeStatisticsMonthFiles(next);
                },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::loadStatisticsSnapshots() {
  storeOf(statistics_);
  runMediaCheck([store = statistics_.store, folder = statisticsDirectory(),
                 limit = statisticsSnapshotLimit()] { return store->load(folder, limit); },
                [this](const QVariantMap& result) { finishStatisticsSnapshotLoad(result); },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::finishStatisticsSnapshotLoad(const QVariantMap& result) {
  const QJsonDocument document =
      QJsonDocument::fromJson(result.value(QStringLiteral("snapshots")).toByteArray());
  const QJsonArray loaded =
      document.isArray() && !statistics_.clearHeld ? document.array() : QJsonArray();
  // Snapshots taken before the load are kept beside the stored ones.
  statistics_.snapshots = kolo::statistics::mergeStatisticsSnapshots(loaded, statistics_.snapshots,
                                                                     statisticsSnapshotLimit());
  statistics_.loaded = true;
  statistics_.snapshotRowsStale = true;
  offerAutomaticStatisticsSnapshot();
  const bool saveHeld = std::exchange(statistics_.saveHeld, false);
  if (std::exchange(statistics_.clearHeld, false))
    writeStatisticsMonthFiles(statistics_.snapshots);
  else if (saveHeld)
    saveStatisticsSnapshots();
  rebuildStatisticsRows();
  emit changed();
}

void KoloQtQuickOperatorState::captureStatisticsSnapshotNow() {
  if (!statisticsPersistenceEnabled()) {
    status_.status = QStringLiteral("Statistics persistence is disabled");
  } else if (statisticsHistoryKey().count >= 1) {
    statistics_.snapshots.append(currentStatisticsSnapshot(true));
    pruneStatisticsSnapshots();
    saveStatisticsSnapshots();
    rebuildStatisticsRows();
    status_.status = QStringLiteral("Statistics snapshot saved");
  } else {
    status_.status = QStringLiteral("No history to capture");
  }
  emit changed();
}

void KoloQtQuickOperatorState::clearStatisticsSnapshots() {
  statistics_.snapshots = {};
  statistics_.snapshotRowsStale = true;
  if (!statistics_.loaded) statistics_.clearHeld = true;
  // Through the one writer, so a write in flight cannot bring files back.
  writeStatisticsMonthFiles({});
  rebuildStatisticsRows();
  status_.status = QStringLiteral("Statistics snapshots cleared");
  emit changed();
}

void KoloQtQuickOperatorState::setStatisticsPersistenceEnabled(bool enabled) {
  if (enabled == statisticsPersistenceEnabled()) return;
  settings_.layout.statisticsPersistenceEnabled = enabled;
  if (enabled) saveStatisticsSnapshots();
  status_.status = enabled ? QStringLiteral("Statistics persistence enabled")
                           : QStringLiteral("Statistics persistence disabled");
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setStatisticsPrivacy(bool LayoutSettings::*member, bool value) {
  if (settings_.layout.*member == value) return;
  settings_.layout.*member = value;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setStatisticsSaveSingers(bool save) {
  setStatisticsPrivacy(&LayoutSettings::statisticsSaveSingers, save);
}
void KoloQtQuickOperatorState::setStatisticsSaveSongs(bool save) {
  setStatisticsPrivacy(&LayoutSettings::statisticsSaveSongs, save);
}
void KoloQtQuickOperatorState::setStatisticsSaveArtists(bool save) {
  setStatisticsPrivacy(&LayoutSettings::statisticsSaveArtists, save);
}

void KoloQtQuickOperatorState::setStatisticsSnapshotLimit(int limit) {
  const int clamped = kolo_settings_clamp_statistics_snapshot_limit(limit);
  if (clamped == statisticsSnapshotLimit()) return;
  settings_.layout.statisticsSnapshotLimit = clamped;
  pruneStatisticsSnapshots();
  saveStatisticsSnapshots();
  rebuildStatisticsRows();
  status_.status = QStringLiteral("Statistics snapshot limit set to %1").arg(clamped);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::showStatisticsDialog() {
  rebuildStatisticsRows();
  statisticsDialogVisible_ = true;
  status_.status = QStringLiteral("Statistics visible");
  emit changed();
}

void KoloQtQuickOperatorState::hideStatisticsDialog() {
  statisticsDialogVisible_ = false;
  status_.status = QStringLiteral("Statistics hidden");
  emit changed();
}

}  // namespace kolo::qtquick
