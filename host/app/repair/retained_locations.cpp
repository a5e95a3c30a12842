#include "repair/retained_locations.h"

#include "repair/bounded_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

QString textMember(const json::Value& object, const char* key) {
  const auto member = object.find(key);
  return member != object.end() && member->is_string() ? QString::fromStdString(member->get<std::string>()) : QString();
}

bool numberEquals(const json::Value& object, const char* key, int expected) {
  const auto member = object.find(key);
  return member != object.end() && member->is_number() && member->get<double>() == expected;
}

bool isCleanAbsolute(const QString& path) {
  return path.startsWith(QLatin1Char('/')) && path == QDir::cleanPath(path) && !path.contains(QChar(u'\0'));
}

// Absent, or present as what `isExpected` accepts; a link is never accepted.
bool lstatIs(const QString& path, bool (*isExpected)(mode_t)) {
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return errno == ENOENT;
  return !S_ISLNK(status.st_mode) && isExpected(status.st_mode);
}

bool belongsToEvent(const QString& retained, const QString& eventFolder, const QString& expectedName) {
  const QFileInfo info(retained);
  return isCleanAbsolute(retained) && !eventFolder.isEmpty() && info.fileName() == expectedName &&
         QFileInfo(info.path()).canonicalFilePath() == eventFolder &&
         lstatIs(retained, [](mode_t mode) { return S_ISDIR(mode); });
}

bool settingsMatch(const json::Value& record, const QSettings& settings) {
  const auto qt = record.find("qtSettings");
  if (qt == record.end() || !qt->is_object()) return false;
  return textMember(*qt, "organization") == settings.organizationName() &&
         textMember(*qt, "application") == settings.applicationName() &&
         numberEquals(*qt, "format", settings.format()) && numberEquals(*qt, "scope", settings.scope()) &&
         textMember(*qt, "fileName") == settings.fileName();
}

bool fail(QString* error, const QString& sentence) {
  *error = sentence;
  return false;
}

}  // namespace

QString canonicalRepairDestination(const QString& path) {
  if (!isCleanAbsolute(path) || !lstatIs(path, [](mode_t mode) { return S_ISREG(mode); })) return {};
  const QFileInfo info(path);
  const QString folder = QFileInfo(info.path()).canonicalFilePath();
  if (folder.isEmpty() || info.fileName().isEmpty()) return {};
  return QDir(folder).filePath(info.fileName());
}

bool verifyRetainedSourceLocations(const QString& previousDataFolder, const QMap<QString, QString>& destinations,
                                   const QSettings& settings, QString* error) {
  error->clear();
  const RepairRecord record = readRepairRecord(QDir(previousDataFolder).filePath(QStringLiteral("source-locations.json")));
  if (record.state == RecordRead::Absent || record.state == RecordRead::Unreadable) {
    return fail(error, QStringLiteral("Retained source locations are required for repair"));
  }
  if (record.state == RecordRead::Invalid) return fail(error, QStringLiteral("Retained source locations are invalid"));

  for (const char* key : {"eventRecovery", "portableSettings", "profileSecurity"}) {
    const QString current = canonicalRepairDestination(destinations.value(QLatin1StringView(key)));
    if (current.isEmpty() || current != canonicalRepairDestination(textMember(record.document, key))) {
      return fail(error, QStringLiteral("Retained %1 location does not match the current repair destination").arg(key));
    }
  }
  const QString eventFolder =
      QFileInfo(QFileInfo(destinations.value(QStringLiteral("eventRecovery"))).path()).canonicalFilePath();
  if (!belongsToEvent(textMember(record.document, "sessionHistory"), eventFolder, QStringLiteral("session-history")) ||
      !belongsToEvent(textMember(record.document, "recoveryArchives"), eventFolder, QStringLiteral("recovery-archives"))) {
    return fail(error, QStringLiteral("Retained history location does not belong to this event"));
  }
  if (!settingsMatch(record.document, settings)) {
    return fail(error, QStringLiteral("Retained settings backend does not match this Kolo configuration"));
  }
  return true;
}

}  // namespace kolo::qtquick
