#include "update_snapshot/source_locations.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace kolo::update_snapshot {
namespace {

const char* const kLocationKeys[] = {"eventRecovery", "portableSettings", "profileSecurity", "sessionHistory",
                                     "recoveryArchives"};

bool cleanAbsolutePath(const QJsonValue& value) {
  if (!value.isString()) return false;
  const QString path = value.toString();
  return !path.isEmpty() && !path.contains(QChar(u'\0')) && QDir::isAbsolutePath(path) &&
         QDir::cleanPath(path) == path;
}

bool identityText(const QJsonValue& value) {
  return value.isString() && !value.toString().isEmpty() && !value.toString().contains(QChar(u'\0'));
}

bool zeroOrOne(const QJsonValue& value) {
  return value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1);
}

}  // namespace

QByteArray sourceLocationsJson(const UpdateSourceLocations& l) {
  const QJsonObject settings{{QStringLiteral("organization"), l.organization},
                             {QStringLiteral("application"), l.application},
                             {QStringLiteral("format"), l.format},
                             {QStringLiteral("scope"), l.scope},
                             {QStringLiteral("fileName"), l.fileName}};
  const QJsonObject document{{QStringLiteral("schemaVersion"), 1},
                             {QStringLiteral("eventRecovery"), l.eventRecovery},
                             {QStringLiteral("portableSettings"), l.portableSettings},
                             {QStringLiteral("profileSecurity"), l.profileSecurity},
                             {QStringLiteral("sessionHistory"), l.sessionHistory},
                             {QStringLiteral("recoveryArchives"), l.recoveryArchives},
                             {QStringLiteral("qtSettings"), settings}};
  return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

bool checkSourceLocations(const QByteArray& bytes, QString& message) {
  if (bytes.size() > kSnapshotRecordMaxBytes) {
    message = QStringLiteral("Update source locations exceed their limits");
    return false;
  }
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  const QJsonObject root = document.object();
  if (!document.isObject() || root.value(QStringLiteral("schemaVersion")) != QJsonValue(1)) {
    message = QStringLiteral("Update source locations schema is invalid");
    return false;
  }
  for (const char* key : kLocationKeys) {
    if (!cleanAbsolutePath(root.value(QLatin1String(key)))) {
      message = QStringLiteral("Update source location is invalid");
      return false;
    }
  }
  const QJsonObject settings = root.value(QStringLiteral("qtSettings")).toObject();
  if (!identityText(settings.value(QStringLiteral("organization"))) ||
      !identityText(settings.value(QStringLiteral("application"))) ||
      !identityText(settings.value(QStringLiteral("fileName")))) {
    message = QStringLiteral("Update settings backend identity is invalid");
    return false;
  }
  if (!zeroOrOne(settings.value(QStringLiteral("format"))) || !zeroOrOne(settings.value(QStringLiteral("scope")))) {
    message = QStringLiteral("Update settings backend type is unsupported");
    return false;
  }
  return true;
}

}  // namespace kolo::update_snapshot
