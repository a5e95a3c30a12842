#include "statistics/statistics_snapshot_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "library/song_file_tags.h"
#include "media/regular_file.h"
#include "private_files/atomic_file.h"

namespace kolo::statistics {
namespace {

constexpr int kConvertToJson = 0;
constexpr int kConvertAuto = 2;

QDateTime createdAtOf(const QJsonObject& snapshot) {
  return QDateTime::fromString(snapshot.value(QStringLiteral("createdAt")).toString(), Qt::ISODateWithMs);
}

QString fileKey(const QString& fileName) { return fileName.left(fileName.lastIndexOf(QLatin1Char('.'))); }

QString otherForm(const QString& fileName) {
  const QString base = fileKey(fileName);
  return fileName.endsWith(QLatin1String(".gcf")) ? base + QStringLiteral(".json") : base + QStringLiteral(".gcf");
}

bool isMonthFileName(const QString& fileName) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{4}-\\d{2}|unknown)\\.(json|gcf)$"));
  return pattern.match(fileName).hasMatch();
}

// Regular "*.json" and "*.gcf" files, not hidden, no links.
QFileInfoList snapshotFiles(const QDir& dir, QDir::SortFlags sort) {
  return dir.entryInfoList({QStringLiteral("*.json"), QStringLiteral("*.gcf")},
                           QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive, sort);
}

std::optional<QByteArray> readMonthDocument(const QFileInfo& info) {
  const auto file = kolo::core::RegularFile::open(info.absoluteFilePath().toStdString());
  if (!file || file->size() > static_cast<uint64_t>(kStatisticsMonthFileLimit)) return std::nullopt;
  const auto bytes = file->readAll(static_cast<uint64_t>(kStatisticsMonthFileLimit));
  if (!bytes) return std::nullopt;
  QByteArray content = QByteArray::fromStdString(*bytes);
  if (content.trimmed().startsWith("GCF")) {
    content = kolo::qtquick::convertStructuredDocument(content, kConvertToJson);
    if (content.isEmpty() || content.size() > kStatisticsMonthFileLimit) return std::nullopt;
  }
  return content;
}

bool isLoadable(const QJsonObject& snapshot) {
  return snapshot.value(QStringLiteral("historyCount")).toInteger(-1) >= 0 && createdAtOf(snapshot).isValid();
}

bool createdBefore(const QJsonValue& a, const QJsonValue& b) {
  return a[QStringLiteral("createdAt")].toString() < b[QStringLiteral("createdAt")].toString();
}

QJsonArray newest(QList<QJsonObject> snapshots, qint32 limit) {
  std::stable_sort(snapshots.begin(), snapshots.end(), createdBefore);
  QJsonArray kept;
  if (limit <= 0) return kept;
  for (qsizetype i = std::max<qsizetype>(0, snapshots.size() - limit); i < snapshots.size(); ++i)
    kept.append(snapshots[i]);
  return kept;
}

// {"version":1,"month":…,"snapshots":[…]} in that order; a QJsonObject would
// sort "version" last. Month keys need no escaping.
QByteArray monthDocumentJson(const QString& key, const QJsonArray& snapshots) {
  return "{\"version\":1,\"month\":\"" + key.toLatin1() + "\",\"snapshots\":" +
         QJsonDocument(snapshots).toJson(QJsonDocument::Compact) + '}';
}

}  // namespace

QString statisticsMonthKey(const QJsonObject& snapshot) {
  const QDateTime created = createdAtOf(snapshot);
  return created.isValid() ? created.toString(QStringLiteral("yyyy-MM")) : QStringLiteral("unknown");
}

QJsonObject compactStatisticsSnapshot(const QJsonObject& snapshot) {
  const QString member = QStringLiteral("performanceCalendar");
  const QJsonObject calendar = snapshot.value(member).toObject();
  if (!calendar.contains(QStringLiteral("weeks"))) return snapshot;
  QJsonArray counted;
  for (const QJsonValue& day : calendar.value(QStringLiteral("days")).toArray()) {
    const int count = day[QStringLiteral("count")].toInt();
    if (count > 0 && day[QStringLiteral("inRange")].toBool())
      counted.append(QJsonObject{{QStringLiteral("date"), day[QStringLiteral("date")]},
                                 {QStringLiteral("count"), count}});
  }
  QJsonObject compact;
  for (const char* name : {"startDate", "endDate", "total", "maxDayCount"})
    compact.insert(QLatin1String(name), calendar.value(QLatin1String(name)));
  compact.insert(QStringLiteral("days"), counted);
  QJsonObject out = snapshot;
  out.insert(member, compact);
  return out;
}

QVariantList buildStatisticsSnapshotRows(const QJsonArray& snapshots) {
  const QLocale locale;
  QVariantList rows;
  rows.reserve(snapshots.size());
  for (qsizetype i = snapshots.size() - 1; i >= 0; --i) {
    const QJsonObject snapshot = snapshots[i].toObject();
    const QDateTime created = createdAtOf(snapshot);
    rows.append(QVariantMap{
        {QStringLiteral("created"), created.isValid() ? locale.toString(created.toLocalTime(), QLocale::ShortFormat)
                                                      : QStringLiteral("Unknown")},
        {QStringLiteral("plays"), snapshot.value(QStringLiteral("historyCount")).toInt()},
        {QStringLiteral("singers"), snapshot.value(QStringLiteral("uniqueSingers")).toInt()},
        {QStringLiteral("songs"), snapshot.value(QStringLiteral("uniqueSongs")).toInt()},
        {QStringLiteral("artists"), snapshot.value(QStringLiteral("uniqueArtists")).toInt()},
    });
  }
  return rows;
}

QVariantMap readStatisticsSnapshots(const QString& folder, qint32 limit, StatisticsMonthFiles* files) {
  QList<QJsonObject> kept;
  const QDir dir(folder);
  QSet<QString> claimed;
  if (!folder.isEmpty() && dir.exists()) {
    QFileInfoList infos = snapshotFiles(dir, QDir::NoSort);
    std::stable_sort(infos.begin(), infos.end(), [](const QFileInfo& a, const QFileInfo& b) {
      const QDateTime am = a.lastModified(), bm = b.lastModified();
      return am != bm ? am > bm : a.fileName() < b.fileName();
    });
    for (const QFileInfo& info : std::as_const(infos)) {
      const QString monthKey = fileKey(info.fileName());
      if (claimed.contains(monthKey)) continue;
      const auto content = readMonthDocument(info);
      if (!content) continue;
      const QJsonDocument document = QJsonDocument::fromJson(*content);
      if (!document.isObject()) continue;
      const QJsonObject root = document.object();
      if (root.value(QStringLiteral("version")).toInteger(0) != 1) continue;
      claimed.insert(monthKey);
      QJsonArray valid;
      for (const QJsonValue& item : root.value(QStringLiteral("snapshots")).toArray()) {
        const QJsonObject snapshot = item.toObject();
        if (!isLoadable(snapshot)) continue;
        kept.append(snapshot);
        valid.append(compactStatisticsSnapshot(snapshot));
      }
      if (files && isMonthFileName(info.fileName())) {
        files->removable.insert(info.fileName());
        files->months.insert(monthKey, {info.fileName(), valid});
      }
    }
  }
  const QJsonArray snapshots = newest(std::move(kept), limit);
  return {{QStringLiteral("snapshots"), QJsonDocument(snapshots).toJson(QJsonDocument::Compact)},
          {QStringLiteral("rows"), buildStatisticsSnapshotRows(snapshots)}};
}

QVariantMap writeStatisticsMonthFiles(const QString& folder, const QJsonArray& snapshots,
                                      StatisticsMonthFiles& files) {
  const auto answer = [](bool ok) { return QVariantMap{{QStringLiteral("ok"), ok}}; };
  const QDir dir(folder);
  if (folder.isEmpty() || !dir.mkpath(QStringLiteral("."))) return answer(false);

  QMap<QString, QJsonArray> groups;  // ascending keys
  for (const QJsonValue& item : snapshots) {
    const QJsonObject snapshot = compactStatisticsSnapshot(item.toObject());
    groups[statisticsMonthKey(snapshot)].append(snapshot);
  }
  QSet<QString> current;
  for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
    const auto saved = files.months.constFind(it.key());
    if (saved != files.months.cend() && saved->snapshots == it.value() &&
        QFileInfo(dir.filePath(saved->fileName)).isFile()) {
      current.insert(saved->fileName);
      continue;
    }
    const QByteArray json = monthDocumentJson(it.key(), it.value());
    if (json.size() > kStatisticsMonthFileLimit) return answer(false);
    const QByteArray bytes = kolo::qtquick::convertStructuredDocument(json, kConvertAuto);
    if (bytes.isEmpty()) return answer(false);
    const QString fileName = it.key() + (bytes.startsWith("GCF") ? QStringLiteral(".gcf") : QStringLiteral(".json"));
    if (!kolo::private_files::writeFileAtomically(dir.filePath(fileName), bytes)) return answer(false);
    current.insert(fileName);
    files.removable.insert(fileName);
    files.months.insert(it.key(), {fileName, it.value()});
    const QString other = otherForm(fileName);
    if (QFileInfo(dir.filePath(other)).isFile()) {
      if (!QFile::remove(dir.filePath(other))) return answer(false);
      files.removable.remove(other);
    }
  }
  for (const QFileInfo& info : snapshotFiles(dir, QDir::NoSort)) {
    const QString fileName = info.fileName();
    if (current.contains(fileName) || !files.removable.contains(fileName)) continue;
    if (!QFile::remove(info.absoluteFilePath())) return answer(false);
    files.removable.remove(fileName);
    files.months.remove(fileKey(fileName));
  }
  return answer(true);
}

QJsonArray mergeStatisticsSnapshots(const QJsonArray& loaded, const QJsonArray& pending, qint32 limit) {
  QList<QJsonObject> merged;
  QHash<QString, qsizetype> positions;
  for (const QJsonArray* list : {&loaded, &pending}) {
    for (const QJsonValue& item : *list) {
      const QJsonObject snapshot = item.toObject();
      const QString id = snapshot.value(QStringLiteral("id")).toString();
      const auto found = id.isEmpty() ? positions.cend() : positions.constFind(id);
      if (found != positions.cend()) {
        merged[*found] = snapshot;
        continue;
      }
      if (!id.isEmpty()) positions.insert(id, merged.size());
      merged.append(snapshot);
    }
  }
  return newest(std::move(merged), limit);
}

QVariantMap StatisticsSnapshotStore::load(const QString& folder, qint32 limit) {
  const QMutexLocker locker(&mutex_);
  files_ = {};
  return readStatisticsSnapshots(folder, limit, &files_);
}

quint64 StatisticsSnapshotStore::requestSave() { return ++requested_; }

QVariantMap StatisticsSnapshotStore::save(const QString& folder, const QJsonArray& snapshots, quint64 generation) {
  const QMutexLocker locker(&mutex_);
  if (generation < requested_.loadAcquire())
    return {{QStringLiteral("ok"), true}, {QStringLiteral("superseded"), true}};
  return writeStatisticsMonthFiles(folder, snapshots, files_);
}

}  // namespace kolo::statistics
