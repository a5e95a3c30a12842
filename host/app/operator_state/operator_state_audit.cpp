// Session History: the live show and the saved session records as rows,
// their filters and selection, and the selected session's report.
#include "operator_state/operator_state.h"

#include "history/audit_session_rows.h"
#include "history/session_history_rows.h"
#include "history/session_timeline.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QTimer>

#include <algorithm>

namespace kolo::qtquick {
namespace {

constexpr int kWarmAttemptLimit = 64;

QJsonArray jsonRows(const QVariantList& rows, std::initializer_list<const char*> keys) {
  QJsonArray out;
  for (const QVariant& value : rows) {
    const QVariantMap row = value.toMap();
    QJsonObject entry;
    for (const char* key : keys)
      entry.insert(QLatin1String(key), QJsonValue::fromVariant(row.value(QLatin1String(key))));
    out.append(entry);
  }
  return out;
}

QString dayText(const QDate& day) {
  return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace

QVariantList KoloQtQuickOperatorState::auditSessionRows() const {
  return auditAdminUnlocked() ? audit_.rows : QVariantList();
}

QVariantList KoloQtQuickOperatorState::auditActionRows() const {
  return auditAdminUnlocked() ? audit_.actionRows : QVariantList();
}

QVariantList KoloQtQuickOperatorState::auditReportMatchRows() const {
  QVariantList rows;
  if (!auditAdminUnlocked()) return rows;
  for (const int row : audit_.matchRows) rows.append(row);
  return rows;
}

QJsonObject KoloQtQuickOperatorState::liveAuditSessionDocument() const {
  QJsonArray singers;
  for (const QVariant& value : singerRows()) {
    const QVariantMap row = value.toMap();
    const qint32 id = row.value(QStringLiteral("id")).toInt();
    singers.append(
        QJsonObject{{QStringLiteral("id"), id},
                    {QStringLiteral("name"), row.value(QStringLiteral("name")).toString()},
                    {QStringLiteral("state"), row.value(QStringLiteral("state")).toString()},
                    {QStringLiteral("enteredAt"), double(edits_.singerAddedAtTimes.value(id, 0))}});
  }
  QJsonArray queue = jsonRows(queueRows(), {"id", "singer", "title", "artist", "queuedAt"});
  QJsonObject current;
  if (!currentTitle().isEmpty() || !currentSinger().isEmpty())
    current = {{QStringLiteral("singer"), currentSinger()},
               {QStringLiteral("title"), currentTitle()},
               {QStringLiteral("artist"), currentArtist()}};
  return {{QStringLiteral("singers"), singers},
          {QStringLiteral("queue"), queue},
          {QStringLiteral("history"),
           jsonRows(historyRows(), {"singer", "title", "artist", "playedAt"})},
          {QStringLiteral("current"), current}};
}

void KoloQtQuickOperatorState::clearAuditReportCaches() {
  audit_.timelines.clear();
  audit_.searches.clear();
  audit_.facts.clear();
}

void KoloQtQuickOperatorState::clearAuditReport() {
  audit_.actionRows.clear();
  audit_.matchRows.clear();
  audit_.reportKey.clear();
  audit_.selectedIndex = audit_.selectedSourceIndex = 0;
}

void KoloQtQuickOperatorState::readAuditSessionRecords() {
  audit_.allRows.clear();
  audit_.rows.clear();
  if (!auditAdminUnlocked()) {
    audit_.actionRows.clear();
    audit_.selectedIndex = audit_.selectedSourceIndex = 0;
    return;
  }
  const QJsonObject live = liveAuditSessionDocument();
  audit_.allRows.append(kolo::history::liveAuditSessionRow(
      live, {selectedDJProfileId(), profileName()}, QDateTime::currentDateTime()));
  const QVariantList archives = recoveryArchiveRows();
  const QStringList folders = recoveryArchivePaths();
  for (int p = 0; p < archives.size(); ++p) {
    const QVariantMap archive = archives.at(p).toMap();
    const QDateTime snapshot = kolo::history::archiveSnapshotAt(archive);
    kolo::history::SavedSessionFacts facts{{snapshot, snapshot}, 0};
    if (archive.value(QStringLiteral("valid")).toBool()) {
      if (const auto read =
              savedAuditSessionFacts(p < folders.size() ? folders.at(p) : QString(), snapshot))
        facts = *read;
    }
    audit_.allRows.append(kolo::history::savedAuditSessionRow(archive, p + 1, facts));
  }
  applyAuditSessionFilters();
  if (!audit_.rows.isEmpty())
    buildAuditReportRows(live);
  else
    clearAuditReport();
}

// Read once per folder and modification time: a filter change re-reads no file.
std::optional<kolo::history::SavedSessionFacts> KoloQtQuickOperatorState::savedAuditSessionFacts(
    const QString& folder, const QDateTime& snapshotAt) {
  const QString key = kolo::history::sessionRecordKey(folder);
  const auto found = audit_.facts.constFind(key);
  if (!key.isEmpty() && found != audit_.facts.cend()) return *found;
  std::optional<kolo::history::SavedSessionFacts> facts;
  if (const std::optional<QJsonObject> record = kolo::history::readSessionRecord(folder))
    facts = kolo::history::savedSessionFacts(*record, snapshotAt);
  if (!key.isEmpty()) audit_.facts.insert(key, facts);
  return facts;
}

void KoloQtQuickOperatorState::applyAuditSessionFilters() {
  const int source = audit_.selectedSourceIndex;
  audit_.rows.clear();
  const kolo::history::SessionFilters filters{audit_.searchText, audit_.datePreset,
                                              audit_.profileFilter, audit_.minimumSingers,
                                              audit_.minimumSongs};
  const QVariantList profiles = settings_.profiles.toVariantList();
  const QDate today = QDate::currentDate();
  for (const QVariant& row : std::as_const(audit_.allRows))
    if (kolo::history::sessionRecordMatchesFilters(row.toMap(), filters, profiles, today))
      audit_.rows.append(row);
  audit_.selectedIndex = 0;
  for (int i = 0; i < audit_.rows.size(); ++i) {
    if (audit_.rows.at(i).toMap().value(QStringLiteral("sourceIndex")).toInt() == source) {
      audit_.selectedIndex = i;
      break;
    }
  }
  if (!audit_.rows.isEmpty())
    audit_.selectedSourceIndex =
        audit_.rows.at(audit_.selectedIndex).toMap().value(QStringLiteral("sourceIndex")).toInt();
}

QVariantList KoloQtQuickOperatorState::savedAuditTimeline(const QString& folder) {
  const QString key = kolo::history::sessionRecordKey(folder);
  const auto cached = audit_.timelines.constFind(key);
  if (!key.isEmpty() && cached != audit_.timelines.cend()) return *cached;
  const std::optional<QJsonObject> record = kolo::history::readSessionRecord(folder);
  if (!record) return {};
  const QVariantList rows =
      kolo::history::buildSessionTimeline(*record, false, QFileInfo(folder).lastModified());
  if (!rows.isEmpty() && !key.isEmpty()) audit_.timelines.insert(key, rows);
  return rows;
}

void KoloQtQuickOperatorState::buildAuditReportRows(const QJsonObject& liveDocument) {
  if (audit_.rows.isEmpty()) return clearAuditReport();
  audit_.selectedIndex =
      std::clamp(audit_.selectedIndex, 0, static_cast<int>(audit_.rows.size()) - 1);
  const QVariantMap row = audit_.rows.at(audit_.selectedIndex).toMap();
  audit_.selectedSourceIndex = row.value(QStringLiteral("sourceIndex")).toInt();
  const int source = audit_.selectedSourceIndex;
  const QStringList folders = recoveryArchivePaths();
  if (source == 0) {
    audit_.actionRows =
        kolo::history::buildSessionTimeline(liveDocument, true, QDateTime::currentDateTime());
    audit_.reportKey = QStringLiteral("live");
  } else if (source >= 1 && source <= folders.size()) {
    if (row.value(QStringLiteral("valid"), true).toBool()) {
      const QString folder = folders.at(source - 1);
      audit_.actionRows = savedAuditTimeline(folder);
      audit_.reportKey = kolo::history::sessionRecordKey(folder);
    } else {
      audit_.actionRows = {
          kolo::history::sessionIssueRow(row.value(QStringLiteral("detail")).toString())};
      audit_.reportKey = QStringLiteral("issue|%1").arg(source);
    }
  } else {
    audit_.actionRows.clear();
    audit_.matchRows.clear();
    audit_.reportKey.clear();
    return;
  }
  buildAuditReportMatchRows();
}

void KoloQtQuickOperatorState::buildAuditReportMatchRows() {
  audit_.matchRows.clear();
  const QString normal = kolo::history::normalizedSearchText(audit_.searchText);
  if (normal.isEmpty() || audit_.actionRows.isEmpty()) return;
  const bool cacheable = !audit_.reportKey.isEmpty() && audit_.reportKey != QLatin1String("live");
  const QString key = QStringLiteral("%1|search|%2").arg(audit_.reportKey, normal);
  if (cacheable) {
    const auto found = audit_.searches.constFind(key);
    if (found != audit_.searches.cend()) {
      audit_.matchRows = *found;
      return;
    }
  }
  audit_.matchRows = kolo::history::matchingTimelineRows(audit_.actionRows, normal);
  if (cacheable) audit_.searches.insert(key, audit_.matchRows);
}

void KoloQtQuickOperatorState::warmAuditTimelineCache() {
  if (!auditAdminVisible() || !auditAdminUnlocked()) return;
  const QVariantList archives = recoveryArchiveRows();
  const QStringList folders = recoveryArchivePaths();
  int attempts = 0;
  for (int p = 0; p < archives.size() && attempts < kWarmAttemptLimit; ++p) {
    const QVariantMap archive = archives.at(p).toMap();
    if (!archive.value(QStringLiteral("valid")).toBool()) continue;
    const int singers = archive.value(QStringLiteral("singers")).toInt();
    const int queue = archive.value(QStringLiteral("queue")).toInt();
    const int history = archive.value(QStringLiteral("history")).toInt();
    if (singers + queue + history <= 99 && history < 20) continue;
    const QString key =
        kolo::history::sessionRecordKey(p < folders.size() ? folders.at(p) : QString());
    if (key.isEmpty() || audit_.timelines.contains(key)) continue;
    savedAuditTimeline(folders.at(p));
    ++attempts;
  }
}

void KoloQtQuickOperatorState::refreshAuditSessions() {
  if (!auditAdminUnlocked()) {
    audit_.allRows.clear();
    audit_.rows.clear();
    clearAuditReport();
    status_.status = QStringLiteral("Unlock Session History to review sessions");
  } else {
    refreshRecoveryArchives();
    readAuditSessionRecords();
    if (auditAdminVisible()) QTimer::singleShot(0, this, [this] { warmAuditTimelineCache(); });
    status_.status = QStringLiteral("Session history refreshed");
  }
  emit auditSelectionChanged();
  emit changed();
}

void KoloQtQuickOperatorState::selectAuditSession(int index) {
  if (auditAdminUnlocked() && !audit_.rows.isEmpty()) {
    audit_.selectedIndex = std::clamp(index, 0, static_cast<int>(audit_.rows.size()) - 1);
    buildAuditReportRows(liveAuditSessionDocument());
  } else {
    if (auditAdminUnlocked()) audit_.selectedIndex = 0;
    audit_.actionRows.clear();
    audit_.matchRows.clear();
    audit_.reportKey.clear();
  }
  emit auditSelectionChanged();
}

void KoloQtQuickOperatorState::setAuditSessionFilters(const QString& searchText,
                                                      const QString& datePreset, int minimumSingers,
                                                      int minimumSongs,
                                                      const QString& profileFilter) {
  if (!auditAdminUnlocked()) return;
  audit_.searchText = searchText;
  audit_.datePreset = kolo::history::normalizedStatisticsPeriod(datePreset);
  audit_.profileFilter = kolo::history::normalizedProfileFilter(profileFilter);
  audit_.minimumSingers = std::clamp(minimumSingers, 0, 10000);
  audit_.minimumSongs = std::clamp(minimumSongs, 0, 100000);
  const kolo::history::DateRange range =
      kolo::history::statisticsPeriodRange(audit_.datePreset, QDate::currentDate());
  audit_.fromDate = dayText(range.from);
  audit_.toDate = dayText(range.to);
  readAuditSessionRecords();
  buildAuditReportMatchRows();
  emit auditSelectionChanged();
  emit changed();
}

void KoloQtQuickOperatorState::setAuditSessionFilters(const QString& searchText,
                                                      const QString& datePreset) {
  setAuditSessionFilters(searchText, datePreset, 0, 0, QString());
}

void KoloQtQuickOperatorState::setAuditSessionFilters(const QString& searchText,
                                                      const QString& datePreset,
                                                      int minimumSingers) {
  setAuditSessionFilters(searchText, datePreset, minimumSingers, 0, QString());
}

void KoloQtQuickOperatorState::setAuditSessionFilters(const QString& searchText,
                                                      const QString& datePreset, int minimumSingers,
                                                      int minimumSongs) {
  setAuditSessionFilters(searchText, datePreset, minimumSingers, minimumSongs, QString());
}

void KoloQtQuickOperatorState::clearAuditSessionFilters() {
  setAuditSessionFilters(QString(), QStringLiteral("all"), 0, 0, QStringLiteral("all"));
}

}  // namespace kolo::qtquick
