#include "recovery/recovery_archives.h"

#include "private_files/atomic_file.h"
#include "recovery/recovery_file_read.h"
#include "recovery/recovery_file_write.h"
#include "recovery/recovery_snapshot.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUuid>

namespace kolo::qtquick {
namespace {

const QString kRecoveryFileName = QStringLiteral("event-recovery.json");
const QString kPendingPrefix = QStringLiteral(".pending-");

QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

// Removes a staging folder on every way out that did not publish it.
class StagingFolder {
 public:
  explicit StagingFolder(QString path) : path_(std::move(path)) {}
  ~StagingFolder() {
    if (!published_) QDir(path_).removeRecursively();
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  bool create() const { return QDir().mkdir(path_); }
  QString filePath(const QString& name) const { return QDir(path_).filePath(name); }
  bool publishAs(const QString& target) {
    published_ = QDir().rename(path_, target);
    return published_;
  }

 private:
  QString path_;
  bool published_ = false;
};

bool copyVerified(const QString& source, const QString& target) {
  const std::optional<QByteArray> bytes = readRecoveryFileBytes(source);
  if (!bytes || !writeRecoveryFileAtomically(target, *bytes)) return false;
  const std::optional<QByteArray> written = readRecoveryFileBytes(target);
  return written && *written == *bytes;
}

QFileInfoList archiveFolders(const QString& archivesFolder, QDir::SortFlags order) {
  return QDir(archivesFolder).entryInfoList({QStringLiteral("recovery-*")}, QDir::Dirs | QDir::NoDotAndDotDot, order);
}

void collectHistoryRecords(const QString& folder, QFileInfoList& records) {
  const QDir dir(folder);
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    if (sub.fileName().startsWith(kPendingPrefix)) continue;
    if (QFileInfo(QDir(sub.absoluteFilePath()).filePath(kRecoveryFileName)).isFile()) records.append(sub);
    collectHistoryRecords(sub.absoluteFilePath(), records);
  }
}

QString nameOf(const QJsonValue& value) { return value.toObject().value(QStringLiteral("name")).toString(); }

void appendEntryWords(QStringList& words, const QJsonValue& entry) {
  const QJsonObject object = entry.toObject();
  for (const char* key : {"singer", "title", "artist"}) words.append(object.value(QLatin1String(key)).toString());
}

QVariantMap recordRow(const QFileInfo& folder, const QString& source) {
  const QDateTime modified = folder.lastModified();
  QVariantMap row{{QStringLiteral("name"), folder.fileName()},
                  {QStringLiteral("date"), modified.toString(QStringLiteral("yyyy-MM-dd h:mm AP"))},
                  {QStringLiteral("sessionDate"), modified.date().toString(QStringLiteral("yyyy-MM-dd"))},
                  {QStringLiteral("snapshotAt"), modified.toString(Qt::ISODateWithMs)},
                  {QStringLiteral("source"), source},
                  {QStringLiteral("coverage"), QStringLiteral("Snapshot-only")},
                  {QStringLiteral("valid"), false},
                  {QStringLiteral("singers"), 0},
                  {QStringLiteral("queue"), 0},
                  {QStringLiteral("history"), 0},
                  {QStringLiteral("hasCurrent"), false},
                  {QStringLiteral("preview"), QStringLiteral("Could not open this session record")}};
  const std::optional<QByteArray> bytes =
      readRecoveryFileBytes(QDir(folder.absoluteFilePath()).filePath(kRecoveryFileName));
  if (!bytes) return row;
  const QJsonDocument parsed = QJsonDocument::fromJson(*bytes);
  if (!parsed.isObject() || !validateRecoverySnapshot(parsed.object())) {
    row.insert(QStringLiteral("preview"), QStringLiteral("This session record did not validate"));
    return row;
  }
  const QJsonObject snapshot = parsed.object();
  const QJsonArray singers = snapshot.value(QStringLiteral("singers")).toArray();
  const QJsonArray queue = snapshot.value(QStringLiteral("queue")).toArray();
  const QJsonArray history = snapshot.value(QStringLiteral("history")).toArray();
  const QJsonObject current = snapshot.value(QStringLiteral("current")).toObject();
  const QString profileId = snapshot.value(QStringLiteral("profileId")).toString();
  const QString profileName = snapshot.value(QStringLiteral("profileName")).toString();
  row.insert(QStringLiteral("valid"), true);
  row.insert(QStringLiteral("singers"), singers.size());
  row.insert(QStringLiteral("queue"), queue.size());
  row.insert(QStringLiteral("history"), history.size());
  row.insert(QStringLiteral("hasCurrent"), !current.isEmpty());
  row.insert(QStringLiteral("profileId"), profileId.isEmpty() ? QStringLiteral("default") : profileId);
  row.insert(QStringLiteral("profileName"), profileName.isEmpty() ? QStringLiteral("Default") : profileName);
  QStringList firstNames;
  for (qsizetype i = 0; i < singers.size() && i < 3; ++i) firstNames.append(nameOf(singers.at(i)));
  row.insert(QStringLiteral("preview"),
             singers.isEmpty() ? QStringLiteral("No singer names recorded") : firstNames.join(QStringLiteral(", ")));
  QStringList words;
  if (!profileName.isEmpty()) words.append(profileName);
  for (const QJsonValue& singer : singers) words.append(nameOf(singer));
  for (const QJsonValue& entry : queue) appendEntryWords(words, entry);
  for (const QJsonValue& entry : history) appendEntryWords(words, entry);
  appendEntryWords(words, current);
  row.insert(QStringLiteral("searchIndex"), words.join(QLatin1Char(' ')));
  return row;
}

}  // namespace

bool writeRecoveryArchive(const EventRecoveryFiles& files, int maxArchives, qint64 maxBytes, QString* name) {
  if (!QFileInfo::exists(files.recoveryFile)) return false;
  if (!QDir().mkpath(files.archivesFolder)) return false;
  const QString uuid = newUuid();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QString archiveName = QStringLiteral("recovery-%1-%2").arg(now.toMSecsSinceEpoch()).arg(uuid);
  if (name) *name = archiveName;
  const QDir archives(files.archivesFolder);
  StagingFolder staging(archives.filePath(kPendingPrefix + uuid));
  if (!staging.create()) return false;

  QJsonArray copied;
  for (const QString& source : {files.recoveryFile, files.backupFile}) {
    if (!QFileInfo::exists(source)) continue;
    const QString fileName = QFileInfo(source).fileName();
    if (!copyVerified(source, staging.filePath(fileName))) return false;
    copied.append(fileName);
  }
  if (!copied.contains(kRecoveryFileName)) return false;
  const QJsonObject manifest{{QStringLiteral("archiveFormat"), QStringLiteral("kolo.recovery-session")},
                             {QStringLiteral("archivedAt"), now.toString(Qt::ISODateWithMs)},
                             {QStringLiteral("files"), copied}};
  if (!private_files::writeFileAtomically(staging.filePath(QStringLiteral("manifest.json")),
                                          QJsonDocument(manifest).toJson(QJsonDocument::Indented))) {
    return false;
  }
  const QString finalFolder = archives.filePath(archiveName);
  if (!staging.publishAs(finalFolder)) return false;
  if (!copyArchiveToSessionHistory(archiveName, finalFolder, files.historyFolder)) return false;
  pruneRecoveryArchives(files.archivesFolder, maxArchives, maxBytes);
  return QFileInfo(QDir(finalFolder).filePath(kRecoveryFileName)).isFile();
}

bool copyArchiveToSessionHistory(const QString& name, const QString& archiveFolder, const QString& historyFolder) {
  if (name.isEmpty() || !QFileInfo(archiveFolder).isDir()) return false;
  const QDate today = QDate::currentDate();
  const QString monthFolder = QDir(historyFolder).filePath(
      QStringLiteral("%1/%2").arg(today.year()).arg(today.month(), 2, 10, QLatin1Char('0')));
  if (!QDir().mkpath(monthFolder)) return false;
  const QString destination = QDir(monthFolder).filePath(name);
  if (QFileInfo(destination).isDir()) return true;
  StagingFolder staging(QDir(monthFolder).filePath(kPendingPrefix + newUuid()));
  if (!staging.create()) return false;
  const QDir source(archiveFolder);
  QDirIterator walk(archiveFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    const QString file = walk.next();
    const QString relative = source.relativeFilePath(file);
    if (relative.startsWith(QStringLiteral(".."))) return false;
    const QString target = staging.filePath(relative);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
  }
  if (!staging.publishAs(destination)) return false;
  return QFileInfo(QDir(destination).filePath(kRecoveryFileName)).isFile();
}

void pruneRecoveryArchives(const QString& archivesFolder, int maxArchives, qint64 maxBytes) {
  QFileInfoList folders = archiveFolders(archivesFolder, QDir::Time | QDir::Reversed);
  qint64 total = 0;
  for (const QFileInfo& folder : folders) total += totalFileBytes(folder.absoluteFilePath());
  while (!folders.isEmpty() && (folders.size() > maxArchives || total > maxBytes)) {
    const QString oldest = folders.takeFirst().absoluteFilePath();
    const qint64 bytes = totalFileBytes(oldest);
    if (!QDir(oldest).removeRecursively()) return;
    total = std::max<qint64>(0, total - bytes);
  }
}

qint64 totalFileBytes(const QString& folder) {
  qint64 total = 0;
  QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (walk.hasNext()) {
    walk.next();
    total += walk.fileInfo().size();
  }
  return total;
}

bool removeRecoveryFiles(const EventRecoveryFiles& files) {
  for (const QString& path : {files.recoveryFile, files.backupFile}) {
    if (QFile::exists(path) && !QFile::remove(path)) return false;
  }
  return true;
}

bool recoveryFilesHoldAShow(const EventRecoveryFiles& files) {
  for (const QString& path : {files.recoveryFile, files.backupFile}) {
    if (!QFileInfo::exists(path)) continue;
    const std::optional<QByteArray> bytes = readRecoveryFileBytes(path);
    const QJsonDocument parsed = bytes ? QJsonDocument::fromJson(*bytes) : QJsonDocument();
    if (!parsed.isObject() || !validateRecoverySnapshot(parsed.object())) return true;
    const QJsonObject snapshot = parsed.object();
    for (const char* key : {"singers", "queue", "history"}) {
      if (!snapshot.value(QLatin1String(key)).toArray().isEmpty()) return true;
    }
    if (!snapshot.value(QStringLiteral("current")).toObject().isEmpty()) return true;
  }
  return false;
}

QVariantMap recoveryArchiveRowsJson(const EventRecoveryFiles& files) {
  QFileInfoList history;
  collectHistoryRecords(files.historyFolder, history);
  std::stable_sort(history.begin(), history.end(),
                   [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
  QVariantList rows;
  QStringList paths;
  QSet<QString> seen;
  auto add = [&](const QFileInfo& folder, const QString& source) {
    if (seen.contains(folder.fileName())) return;
    seen.insert(folder.fileName());
    rows.append(recordRow(folder, source));
    paths.append(folder.absoluteFilePath());
  };
  for (const QFileInfo& folder : history) add(folder, QStringLiteral("Session History"));
  for (const QFileInfo& folder : archiveFolders(files.archivesFolder, QDir::Time)) {
    add(folder, QStringLiteral("Legacy recovery archive"));
  }
  return QVariantMap{{QStringLiteral("rows"), rows}, {QStringLiteral("paths"), paths}};
}

}  // namespace kolo::qtquick
