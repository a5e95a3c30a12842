#include "remote/remote_operation.h"

#include "qt_jobs/remote_jobs.h"
#include "rejection/admission.h"
#include "rejection/rejection.h"

#include <QJsonDocument>

namespace kolo::qtquick {
namespace {

constexpr int kNameUnits = 128;
constexpr uint32_t kTextTarget = 31;

QString rawName(const QJsonObject& body) {
  const QJsonValue operation = body.value(QStringLiteral("operation"));
  if (operation.isString()) return operation.toString();
  const QJsonValue name = body.value(QStringLiteral("name"));
  return name.isString() ? name.toString() : QString();
}

bool admitUtf8(const QString& text, uint64_t limit) {
  const QByteArray bytes = text.toUtf8();
  return kolo::core::admitText(std::string_view(bytes.constData(), bytes.size()), limit);
}

}  // namespace

QString cutUtf16(const QString& text, int limit) {
  if (text.size() <= limit) return text;
  qsizetype cut = limit;
  if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut);
}

QString sanitizeOperationText(const QString& text, int limit) {
  return kolo::core::removeControlCharacters(cutUtf16(text, limit)).trimmed();
}

QString operationParameterText(const QJsonValue& value, const QString& fallback) {
  switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 16);
    case QJsonValue::Undefined: return fallback;
    default: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
  }
}

int operationParameterInt(const QJsonObject& parameters, const QString& key, const QString& fallback) {
  return operationParameterText(parameters.value(key), fallback).toInt();
}

double operationParameterNumber(const QJsonObject& parameters, const QString& key, const QString& fallback) {
  return operationParameterText(parameters.value(key), fallback).toDouble();
}

QJsonObject validateRemoteOperation(const QJsonObject& body) {
  kolo::core::CoreRejectionCollector collector;
  bool accepted = true;
  {
    kolo::core::CoreRejectionScope scope(collector);
    accepted = admitUtf8(rawName(body), kolo::core::kNameLimit);
    const QJsonObject parameters = body.value(QStringLiteral("parameters")).toObject();
    for (auto it = parameters.begin(); accepted && it != parameters.end(); ++it) {
      accepted = admitUtf8(it.key(), kolo::core::kNameLimit) &&
                 admitUtf8(operationParameterText(it.value(), QString()), kolo::core::kValueLimit);
      if (accepted && it.key().isEmpty()) {
        kolo::core::recordCoreRejection({kTextTarget, 2, 0, 0, 1, 0, 0});
        accepted = false;
      }
    }
  }
  if (accepted) return {};
  const std::string report = kolo::core::coreRejectionReportJson(collector);
  return {{QStringLiteral("status"), QStringLiteral("error")},
          {QStringLiteral("message"), QStringLiteral("Invalid command bytes or size")},
          {QStringLiteral("primitiveDiagnostics"),
           QJsonDocument::fromJson(QByteArray::fromStdString(report)).object()}};
}

RemoteOperationRequest parseRemoteOperation(const QJsonObject& body) {
  return {sanitizeOperationText(rawName(body), kNameUnits), body.value(QStringLiteral("parameters")).toObject()};
}

CoreOperationReply coreOperationReply(int status, const QString& message, const QByteArray& replyJson) {
  const QJsonDocument document = QJsonDocument::fromJson(replyJson);
  QJsonObject reply = document.isObject()
                          ? document.object()
                          : QJsonObject{{QStringLiteral("status"),
                                         status >= 400 ? QStringLiteral("error") : QStringLiteral("ok")},
                                        {QStringLiteral("message"), message}};
  if (!message.isEmpty() && !reply.contains(QStringLiteral("message"))) {
    reply.insert(QStringLiteral("message"), message);
  }
  return {reply, status < 400};
}

}  // namespace kolo::qtquick
