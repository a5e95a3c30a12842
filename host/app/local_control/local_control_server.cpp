#include "local_control/local_control_server.h"

#include "commands/data_command.h"
#include "local_control/local_control_commands.h"
#include "local_control_wire/local_control_wire.h"

#include "settings/settings_values.h"
#include "text_boundary/text_boundary.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace kolo::qtquick {
namespace {

using local_control::ReadState;
using local_control::ReplyFormat;

void closeAfter(QLocalSocket* socket, const QByteArray& bytes) {
  socket->write(bytes);
  // Sent now, so a reply is on its way even when the program exits on the next turn.
  socket->flush();
  socket->disconnectFromServer();
}

std::optional<ReplyFormat> responseFormat(const QJsonObject& command) {
  const QJsonValue value = command.value(QStringLiteral("responseFormat"));
  if (!value.isString()) return ReplyFormat::Auto;
  const std::u16string word = value.toString().toStdU16String();
  const int32_t code = core::responseFormatOfWord(word);
  if (code < 0) return std::nullopt;
  return static_cast<ReplyFormat>(code);
}

}  // namespace

LocalControlLimits localControlLimits() {
  return {static_cast<int>(kolo_remote_max_connections()), static_cast<qint64>(kolo_remote_max_body_bytes()),
          static_cast<int>(kolo_remote_request_timeout_seconds()) * 1000};
}

QString localControlServerName(const QString& descriptorPath) {
  const QByteArray digest = QCryptographicHash::hash(descriptorPath.toUtf8(), QCryptographicHash::Sha256).toHex();
  return QStringLiteral("kolo-runtime-%1").arg(QString::fromLatin1(digest.left(20)));
}

RuntimeControlDescriptor runtimeControlDescriptor(bool listening, const QString& serverName,
                                                  const QString& fullServerName, const QString& token, qint64 pid,
                                                  const QString& createdAt, const QString& errorText) {
  QJsonArray commands;
  for (const std::string_view name : runtimeControlCommandNames()) {
    commands.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }
  QJsonObject doc{{QStringLiteral("status"), listening ? QStringLiteral("listening") : QStringLiteral("error")},
                  {QStringLiteral("serverName"), serverName},
                  {QStringLiteral("fullServerName"), listening ? fullServerName : QString()},
                  {QStringLiteral("token"), token},
                  {QStringLiteral("pid"), pid},
                  {QStringLiteral("createdAt"), createdAt},
                  {QStringLiteral("scope"), QStringLiteral("local-user")},
                  {QStringLiteral("commands"), commands},
                  {QStringLiteral("formats"), QJsonArray{QStringLiteral("json"), QStringLiteral("gcf"),
                                                         QStringLiteral("auto")}},
                  {QStringLiteral("framing"), QStringLiteral("KOLO-DATA byteLength\nbody")}};
  if (!listening) doc.insert(QStringLiteral("message"), errorText);
  return {doc, listening ? QStringLiteral("runtime.control.listen") : QStringLiteral("runtime.control.listen.error")};
}

void acceptLocalControlConnection(QLocalServer& server, LocalControlPending& pending,
                                  const LocalControlLimits& limits, const LocalControlHandler& handler) {
  while (QLocalSocket* socket = server.nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (pending.size() >= limits.maximumPending) {
      writeLocalControlReply(socket, {{QStringLiteral("status"), QStringLiteral("busy")},
                                      {QStringLiteral("message"), QStringLiteral("Too many local control connections")}});
      continue;
    }
    pending.insert(socket, {});
    socket->setReadBufferSize(limits.maximumMessageBytes + 1);
    const qint64 maximum = limits.maximumMessageBytes;
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, &pending, maximum, handler] {
      readLocalControlMessage(socket, pending, maximum, handler);
    });
    QObject::connect(socket, &QObject::destroyed,
                     [&pending, socket] { forgetLocalControlConnection(pending, socket); });
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    QObject::connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
    timeout->start(limits.timeoutMs);
  }
}

void readLocalControlMessage(QLocalSocket* socket, LocalControlPending& pending, qint64 maximumBytes,
                             const LocalControlHandler& handler) {
  const auto entry = pending.find(socket);
  if (entry == pending.end()) return;
  QByteArray& buffer = entry.value();
  buffer.append(socket->readAll());
  const auto read = local_control::readMessage(
      {reinterpret_cast<const uint8_t*>(buffer.constData()), static_cast<size_t>(buffer.size())},
      static_cast<uint64_t>(maximumBytes));
  if (read.state == ReadState::Incomplete) return;
  const QByteArray body = read.body.empty() ? QByteArray()
                                            : buffer.mid(read.body.data() - buffer.constData(),
                                                         static_cast<qsizetype>(read.body.size()));
  pending.erase(entry);
  if (read.state == ReadState::Refused) {
    writeLocalControlReply(socket, localControlErrorResponse(QString::fromLatin1(read.refusal.data(), read.refusal.size())));
    return;
  }

  std::optional<QJsonObject> command;
  if (const auto json = local_control::commandJsonText({body.constData(), static_cast<size_t>(body.size())},
                                                        static_cast<uint64_t>(maximumBytes))) {
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(*json));
    if (doc.isObject()) command = doc.object();
  }
  int statusCode = 200;
  std::optional<ReplyFormat> format = ReplyFormat::Auto;
  if (read.framed && command) format = responseFormat(*command);
  QJsonObject reply;
  if (command && format) {
    reply = handler(*command, statusCode);
  } else {
    statusCode = 400;
    reply = localControlErrorResponse(command ? QStringLiteral("responseFormat must be json, gcf or auto")
                               : QStringLiteral("Command must be a JSON object"));
    format = ReplyFormat::Auto;
  }
  reply.insert(QStringLiteral("statusCode"), statusCode);
  if (!read.framed) return writeLocalControlReply(socket, reply);
  const QByteArray compact = QJsonDocument(reply).toJson(QJsonDocument::Compact);
  const std::string payload = local_control::replyPayload({compact.constData(), static_cast<size_t>(compact.size())},
                                                          *format);
  closeAfter(socket, QByteArray::fromStdString(local_control::framedReply(payload)));
}

void writeLocalControlReply(QLocalSocket* socket, const QJsonObject& reply) {
  closeAfter(socket, QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
}

void forgetLocalControlConnection(LocalControlPending& pending, QLocalSocket* socket) { pending.remove(socket); }

}  // namespace kolo::qtquick
