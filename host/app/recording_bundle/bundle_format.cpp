#include "recording_bundle/bundle_format.h"

#include <QDateTime>
#include <QJsonDocument>

namespace kolo::recording {

QByteArray bundleJsonText(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Indented); }

QString bundleTimestampNow() {
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

}  // namespace kolo::recording
