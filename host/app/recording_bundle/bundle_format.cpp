#include "recording_bundle/bundle_format.h"

#include <QJsonDocument>

namespace kolo::recording {

QByteArray bundleJsonText(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Indented); }

}  // namespace kolo::recording
