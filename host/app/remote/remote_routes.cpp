#include "remote/remote_routes.h"

#include "qt_jobs/remote_jobs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kolo::qtquick {

QJsonObject remoteHealthJson(int port) {
  return {{QStringLiteral("port"), port},
          {QStringLiteral("service"), QStringLiteral("kolo-remote-queue")},
          {QStringLiteral("status"), QStringLiteral("ok")}};
}

QJsonObject remoteIndexingStateJson(quint64 libraryRevision, int songCount, const QString& message) {
  return {{QStringLiteral("libraryRevision"), static_cast<double>(libraryRevision)},
          {QStringLiteral("mediaIndexing"), true},
          {QStringLiteral("message"), message},
          {QStringLiteral("songCount"), songCount},
          {QStringLiteral("status"), QStringLiteral("ok")}};
}

QJsonObject remoteStateJson(const RemoteStateSnapshot& snapshot) {
  QJsonArray singers;
  for (const auto& singer : snapshot.singers) {
    singers.append(QJsonObject{{QStringLiteral("id"), singer.singerId}, {QStringLiteral("name"), singer.name}});
  }
  QJsonArray queue;
  for (const auto& entry : snapshot.queue) {
    queue.append(QJsonObject{{QStringLiteral("artist"), entry.artist},
                             {QStringLiteral("id"), entry.entryId},
                             {QStringLiteral("singer"), entry.singer},
                             {QStringLiteral("singerId"), entry.singerId},
                             {QStringLiteral("songId"), entry.songId},
                             {QStringLiteral("title"), entry.title}});
  }
  return {{QStringLiteral("currentSinger"), snapshot.currentSinger},
          {QStringLiteral("currentTitle"), snapshot.currentTitle},
          {QStringLiteral("libraryRevision"), static_cast<double>(snapshot.libraryRevision)},
          {QStringLiteral("playbackStatus"), snapshot.playbackStatus},
          {QStringLiteral("queue"), queue},
          {QStringLiteral("scope"), snapshot.scope},
          {QStringLiteral("singers"), singers},
          {QStringLiteral("songCount"), snapshot.songCount},
          {QStringLiteral("status"), QStringLiteral("ok")}};
}

QJsonObject remoteSearchResultsJson(const QString& query, quint64 libraryRevision,
                                    const QList<kolo::records::RemoteSearchResult>& results) {
  QJsonArray rows;
  for (const auto& result : results) {
    rows.append(QJsonObject{{QStringLiteral("artist"), result.artist},
                            {QStringLiteral("filename"), result.fileName},
                            {QStringLiteral("format"), result.format},
                            {QStringLiteral("id"), result.songId},
                            {QStringLiteral("title"), result.title}});
  }
  return {{QStringLiteral("libraryRevision"), static_cast<double>(libraryRevision)},
          {QStringLiteral("query"), query},
          {QStringLiteral("results"), rows},
          {QStringLiteral("status"), QStringLiteral("ok")}};
}

QString cleanRemoteSearchQuery(const QString& query) {
  return kolo::core::removeControlCharacters(query).trimmed().left(120);
}

RemoteSearchParameters remoteSearchParameters(const QUrl& url, int defaultLimit, int minLimit, int maxLimit) {
  const QUrlQuery query(url);
  RemoteSearchParameters parameters;
  parameters.query = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
  bool number = false;
  const int limit = query.queryItemValue(QStringLiteral("limit"), QUrl::FullyDecoded).toInt(&number);
  parameters.limit = std::clamp(number ? limit : defaultLimit, minLimit, maxLimit);
  return parameters;
}

std::optional<RemoteResponse> remoteMediaIndexingBusy(RemoteRoute route, bool mediaIndexing,
                                                      const QString& message) {
  if (!mediaIndexing || (route != RemoteRoute::Search && route != RemoteRoute::Queue)) return std::nullopt;
  return remoteJsonResponse(503, remoteBusyJson(message));
}

QString remotePayloadMessage(RemoteRoute route) {
  if (route == RemoteRoute::Operation) return QStringLiteral("Operation payload must be a JSON object");
  if (route == RemoteRoute::Jobs) return QStringLiteral("Job payload must be a JSON object");
  return QStringLiteral("Payload must be a JSON object");
}

RemoteJsonPayload remoteJsonPayload(const QByteArray& body, const QString& message) {
  const QJsonDocument document = QJsonDocument::fromJson(body);
  if (document.isObject()) return {true, document.object(), {}};
  return {false, {}, remoteJsonResponse(400, remoteErrorJson(message))};
}

RemoteSingerRouteRequest remoteSingerRouteRequest(RemoteRoute route, const QUrl& url, const QByteArray& body) {
  RemoteSingerRouteRequest request;
  switch (route) {
    case RemoteRoute::SingerClaim: request.kind = RemoteSingerKind::Claim; break;
    case RemoteRoute::SingerLogin: request.kind = RemoteSingerKind::Login; break;
    case RemoteRoute::SingerCode: request.kind = RemoteSingerKind::Code; break;
    case RemoteRoute::SingerFavorites: request.kind = RemoteSingerKind::Favorites; break;
    default: request.kind = RemoteSingerKind::Check; break;
  }
  if (request.kind == RemoteSingerKind::Check) {
    request.ok = true;
    request.name = QUrlQuery(url).queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded);
    return request;
  }
  const RemoteJsonPayload payload = remoteJsonPayload(body, remotePayloadMessage(route));
  request.ok = payload.ok;
  request.body = payload.object;
  request.refusal = payload.refusal;
  return request;
}

RemoteResponse remoteJsonResponse(int status, const kolo::json::Value& object) {
  // nlohmann's plain json keeps its members in a sorted map.
  const nlohmann::json sorted = nlohmann::json::parse(object.dump());
  return {status, kRemoteJsonContentType, QByteArray::fromStdString(sorted.dump())};
}

}  // namespace kolo::qtquick
