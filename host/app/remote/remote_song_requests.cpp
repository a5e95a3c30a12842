#include "remote/remote_song_requests.h"

#include "singer_store/remote_singer_text.h"

#include "text_boundary/text_boundary.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kolo::qtquick {
namespace {

constexpr int kResolverCandidates = 25;
const QString kRemoteAddress = QStringLiteral("_remoteAddress");

QString stringMember(const QJsonObject& body, const char* key) {
  const QJsonValue value = body.value(QLatin1String(key));
  return value.isString() ? value.toString() : QString();
}

std::u16string units(const QString& text) { return text.toStdU16String(); }
QString text(const std::u16string& units) { return QString::fromStdU16String(units); }

quint64 libraryRevisionOf(const QJsonValue& value) {
  if (value.isString()) {
    bool ok = false;
    const quint64 parsed = value.toString().toULongLong(&ok, 10);
    return ok ? parsed : 0;
  }
  return value.isDouble() ? kolo::core::doubleToCount(value.toDouble()) : 0;
}

}  // namespace

qint32 remoteWholeNumber(const QJsonValue& value) {
  if (!value.isDouble()) return 0;
  const double number = value.toDouble();
  if (number != std::trunc(number) || number < std::numeric_limits<qint32>::min() ||
      number > std::numeric_limits<qint32>::max()) {
    return 0;
  }
  return static_cast<qint32>(number);
}

RemoteQueueRequest buildRemoteQueueRequest(const QJsonObject& body, const QString& peer, const QString& id,
                                          const QString& createdAt) {
  RemoteQueueRequest request;
  request.id = id;
  request.songId = remoteWholeNumber(body.value(QStringLiteral("songId")));
  request.libraryRevision = libraryRevisionOf(body.value(QStringLiteral("libraryRevision")));
  const QString path = stringMember(body, "path");
  const QString code = body.value(QStringLiteral("singerCode")).isString() ? stringMember(body, "singerCode")
                                                                           : stringMember(body, "code");
  kolo::core::RemoteRequestTexts in;
  in.singer = units(stringMember(body, "singer"));
  in.requestedBy = units(stringMember(body, "requestedBy"));
  in.callerText = units(peer);
  in.singerCode = units(code);
  in.title = units(stringMember(body, "title"));
  in.song = units(stringMember(body, "song"));
  in.query = units(stringMember(body, "query"));
  in.pathBaseName = units(QFileInfo(path).completeBaseName());
  in.artist = units(stringMember(body, "artist"));
  in.path = units(path);
  in.songId = request.songId;
  const std::vector<std::u16string> out = kolo::core::remoteRequestProjection(in);
  request.singerName = text(out[0]);
  request.displayName = text(out[1]);
  request.singerCode = text(out[2]);
  request.title = text(out[3]);
  request.artist = text(out[4]);
  request.path = text(out[5]);
  request.searchText = text(out[6]);
  request.peer = text(out[7]);
  request.row = {{QStringLiteral("id"), id},
                 {QStringLiteral("state"), QStringLiteral("pending")},
                 {QStringLiteral("singer"), request.singerName},
                 {QStringLiteral("requestedBy"), request.peer},
                 {QStringLiteral("title"), request.title},
                 {QStringLiteral("artist"), request.artist},
                 {QStringLiteral("message"), QStringLiteral("Resolving request")},
                 {QStringLiteral("queueId"), 0},
                 {QStringLiteral("createdAt"), createdAt}};
  return request;
}

RemoteQueueResolution resolveRemoteQueueRequest(
    const RemoteQueueRequest& request, quint64 libraryRevision, const std::function<bool(qint32)>& songExists,
    const std::function<qint32(const QString&)>& songIdByPath,
    const std::function<QList<RemoteQueueSearchCandidate>(const QString&, int)>& search) {
  const auto resolved = [](qint32 songId) { return RemoteQueueResolution{songId, 202, {}}; };
  if (request.songId >= 1) {
    if (request.libraryRevision == 0 || request.libraryRevision != libraryRevision) {
      return {0, 409, QStringLiteral("Search result expired, please search again")};
    }
    if (songExists(request.songId)) return resolved(request.songId);
  }
  if (!request.path.isEmpty()) {
    if (const qint32 id = songIdByPath(request.path); id >= 1) return resolved(id);
  }
  if (!request.searchText.isEmpty()) {
    const QList<RemoteQueueSearchCandidate> hits = search(request.searchText, kResolverCandidates);
    if (hits.size() == 1) return resolved(hits.first().songId);
    for (const RemoteQueueSearchCandidate& hit : hits) {
      if (hit.title.compare(request.searchText, Qt::CaseInsensitive) != 0) continue;
      if (!request.artist.isEmpty() && hit.artist.compare(request.artist, Qt::CaseInsensitive) != 0) continue;
      return resolved(hit.songId);
    }
  }
  return {0, 422, QStringLiteral("No unique matching song found")};
}

QString remoteRequestBodyCode(const QJsonObject& body) {
  const QJsonValue singerCode = body.value(QStringLiteral("singerCode"));
  const QJsonValue code = singerCode.isString() ? singerCode : body.value(QStringLiteral("code"));
  return cleanRemoteText(code.isString() ? code.toString() : QString(), 6);
}

namespace {

int rowIndex(const QVariantList& rows, const QString& id) {
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].toMap().value(QStringLiteral("id")).toString() == id) return i;
  }
  return -1;
}

void updateRow(QVariantList& rows, const QString& id, const QVariantMap& changes) {
  const int index = rowIndex(rows, id);
  if (index < 0) return;
  QVariantMap row = rows[index].toMap();
  row.insert(changes);
  rows[index] = row;
}

}  // namespace

RemoteQueueState addRemoteQueueRequest(RemoteQueueState state, const QVariantMap& row, QJsonObject body,
                                       const QString& peer, int limit) {
  const QString id = row.value(QStringLiteral("id")).toString();
  if (id.isEmpty()) return state;
  state.rows.prepend(row);
  body.insert(kRemoteAddress, peer);
  state.payloads.insert(id, body);
  while (state.rows.size() > std::max(limit, 0)) {
    state.payloads.remove(state.rows.last().toMap().value(QStringLiteral("id")).toString());
    state.rows.removeLast();
  }
  return state;
}

RemoteQueueReply recordRemoteQueueResolution(RemoteQueueState state, const RemoteQueueRequest& request,
                                             const QString& id, const RemoteQueueResolvedSong& song, int logLimit,
                                             const RemoteQueueProbeFacts& probe) {
  updateRow(state.rows, id,
            {{QStringLiteral("singer"), request.displayName},
             {QStringLiteral("songId"), song.songId},
             {QStringLiteral("path"), song.path},
             {QStringLiteral("cdgPath"), song.cdgPath},
             {QStringLiteral("duration"), song.durationText},
             {QStringLiteral("durationMilliseconds"), song.durationMilliseconds},
             {QStringLiteral("singerKey"), song.singerKey},
             {QStringLiteral("venueRegular"), song.venueRegular},
             {QStringLiteral("canAdd"), song.canAdd},
             {QStringLiteral("message"),
              song.canAdd ? QStringLiteral("Waiting for DJ") : QStringLiteral("Singer login is required")}});
  const QString line = QStringLiteral("Remote request from %1 for %2").arg(request.displayName, request.title);
  prependRemoteRequestLine(state.log, line, logLimit);
  state.message = line;
  const bool measure = !song.path.isEmpty() && !probe.durationCached && !probe.pathWaiting && !probe.pathProbing;
  const QJsonObject reply{{QStringLiteral("status"), QStringLiteral("pending")},
                          {QStringLiteral("requestId"), id},
                          {QStringLiteral("message"), line},
                          {QStringLiteral("canAdd"), song.canAdd}};
  return {std::move(state), 202, reply, measure ? song.path : QString()};
}

RemoteQueueReply recordRemoteQueueRefusal(RemoteQueueState state, const QString& id, int status,
                                          const QString& message) {
  updateRow(state.rows, id,
            {{QStringLiteral("state"), QStringLiteral("failed")},
             {QStringLiteral("message"), message},
             {QStringLiteral("queueId"), 0}});
  state.message.clear();
  const QJsonObject reply{{QStringLiteral("status"), QStringLiteral("error")},
                          {QStringLiteral("requestId"), id},
                          {QStringLiteral("message"), message}};
  return {std::move(state), status, reply, {}};
}

QJsonObject storedRemoteQueuePayload(const QHash<QString, QJsonObject>& payloads, const QString& id) {
  return payloads.value(id);
}

void prependRemoteRequestLine(QStringList& log, const QString& line, int limit) {
  log.prepend(line);
  while (log.size() > std::max(limit, 0)) log.removeLast();
}

}  // namespace kolo::qtquick
