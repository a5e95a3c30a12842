// The named local socket through which tools of the same user command a
// running host: its name, its descriptor document, and one command per
// connection (a plain JSON line or a "KOLO-DATA" frame) answered once.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;
class QObject;

namespace kolo::qtquick {

struct LocalControlLimits {
  int maximumPending = 64;
  qint64 maximumMessageBytes = 65536;
  int timeoutMs = 30000;
};

// From the core's singer request server limits, read each time.
LocalControlLimits localControlLimits();

// "kolo-runtime-" and the first 20 hex digits of the SHA-256 of the path's UTF-8.
QString localControlServerName(const QString& descriptorPath);

struct RuntimeControlDescriptor {
  QJsonObject document;
  QString traceEvent;
};

RuntimeControlDescriptor runtimeControlDescriptor(bool listening, const QString& serverName,
                                                  const QString& fullServerName, const QString& token, qint64 pid,
                                                  const QString& createdAt, const QString& errorText);

// Takes the command object and the status code (200 on entry); returns the reply.
using LocalControlHandler = std::function<QJsonObject(const QJsonObject& command, int& statusCode)>;
// Sockets still waiting for their message, with the bytes received so far.
using LocalControlPending = QHash<QLocalSocket*, QByteArray>;

// Takes every waiting connection off the server; beyond the pending limit a
// connection gets the busy line and is closed.
void acceptLocalControlConnection(QLocalServer& server, LocalControlPending& pending,
                                  const LocalControlLimits& limits, const LocalControlHandler& handler);

void readLocalControlMessage(QLocalSocket* socket, LocalControlPending& pending, qint64 maximumBytes,
                             const LocalControlHandler& handler);

// Compact JSON and a line feed, then the connection is closed.
void writeLocalControlReply(QLocalSocket* socket, const QJsonObject& reply);

void forgetLocalControlConnection(LocalControlPending& pending, QLocalSocket* socket);

}  // namespace kolo::qtquick
