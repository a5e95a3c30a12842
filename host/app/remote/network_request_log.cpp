#include "remote/network_request_log.h"

#include "records/cleaned_text.h"
#include "trace/private_folder.h"
#include "trace/unique_fd.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace kolo::qtquick {
namespace {

bool writeAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

QString firstString(const QJsonObject& body, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const QJsonValue value = body.value(QLatin1String(key));
    if (value.isString()) return value.toString();
  }
  return {};
}

void setSimplifiedIdentityText(QVariantMap& identity, const QString& key, const QString& text) {
  const QString kept = kolo::records::cutText(text.simplified(), 160);
  if (!kept.isEmpty()) identity.insert(key, kept);
}

}  // namespace

QVariantMap remoteRequestIdentity(const RemoteHttpRequest& request, RemoteRoute route) {
  QVariantMap identity;
  if (route == RemoteRoute::SingerCheck) {
    setSimplifiedIdentityText(identity, QStringLiteral("identityName"),
                   QUrlQuery(request.url).queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded));
    return identity;
  }
  const QJsonDocument document = QJsonDocument::fromJson(request.body);
  if (!document.isObject()) return identity;
  const QJsonObject body = document.object();
  // The first member that is a string wins, even an empty one.
  setSimplifiedIdentityText(identity, QStringLiteral("identityName"), firstString(body, {"name", "singer", "requestedBy"}));
  setSimplifiedIdentityText(identity, QStringLiteral("identityEmail"), firstString(body, {"email"}));
  return identity;
}

QString networkLogTime(const QDateTime& when) { return when.toUTC().toString(Qt::ISODateWithMs); }

QVariantMap networkRequestRecord(QVariantMap info, const QString& socketPeer, int status,
                                 const QByteArray& contentType, qint64 bodyBytes, const QDateTime& when) {
  const bool parsed = info.contains(QStringLiteral("method"));
  if (info.value(QStringLiteral("peer")).toString().isEmpty()) {
    info.insert(QStringLiteral("peer"), socketPeer.isEmpty() ? QStringLiteral("local") : socketPeer);
  }
  if (!parsed) {
    info.insert(QStringLiteral("method"), QStringLiteral("unknown"));
    info.insert(QStringLiteral("path"), QStringLiteral("socket"));
    info.insert(QStringLiteral("route"), QStringLiteral("socket"));
  }
  info.insert(QStringLiteral("when"), networkLogTime(when));
  info.insert(QStringLiteral("status"), status);
  info.insert(QStringLiteral("bytes"), std::min<qint64>(bodyBytes, std::numeric_limits<qint32>::max()));
  info.insert(QStringLiteral("contentType"), QString::fromUtf8(contentType));
  return info;
}

void NetworkRequestLog::append(const QVariantMap& record) {
  records_.append(record);
  while (records_.size() > kNetworkRequestLogLimit) {
    records_.removeFirst();
    written_ = std::max<qsizetype>(0, written_ - 1);
  }
}

bool NetworkRequestLog::writeTo(const QString& path) {
  if (written_ >= records_.size()) return true;
  if (!createLogFolder(QFileInfo(path).absolutePath())) return false;
  // Records name singers and their e-mail addresses: owner-only from the start.
  const kolo::trace::UniqueFd file(::open(QFile::encodeName(path).constData(),
                                          O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file) return false;
  QByteArray lines;
  for (qsizetype i = written_; i < records_.size(); ++i) {
    lines += QJsonDocument(QJsonObject::fromVariantMap(records_[i])).toJson(QJsonDocument::Compact);
    lines += '\n';
  }
  if (!writeAll(file.get(), lines)) return false;
  written_ = records_.size();
  return true;
}

}  // namespace kolo::qtquick
