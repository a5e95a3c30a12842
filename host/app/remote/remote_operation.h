// Checks and shaping of the operations that operator tools run through the
// singer request server (POST /api/operation).
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace kolo::qtquick {

struct RemoteOperationRequest {
  QString name;
  QJsonObject parameters;
};

// Empty when acceptable, else {"status":"error","message":"Invalid command
// bytes or size","primitiveDiagnostics":{...}}.
QJsonObject validateRemoteOperation(const QJsonObject& body);
RemoteOperationRequest parseRemoteOperation(const QJsonObject& body);
// The first `limit` UTF-16 units (never half a pair), controls removed, trimmed.
QString sanitizeOperationText(const QString& text, int limit);
QString operationParameterText(const QJsonValue& value, const QString& fallback);
// An integer or number parameter: 0 when the text is not one.
int operationParameterInt(const QJsonObject& parameters, const QString& key, const QString& fallback);
double operationParameterNumber(const QJsonObject& parameters, const QString& key, const QString& fallback);

struct CoreOperationReply {
  QJsonObject reply;
  bool success = false;
};
CoreOperationReply coreOperationReply(int status, const QString& message, const QByteArray& replyJson);

// The first `limit` UTF-16 units without splitting a surrogate pair.
QString cutUtf16(const QString& text, int limit);

}  // namespace kolo::qtquick
