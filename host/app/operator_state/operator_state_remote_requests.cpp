// Song requests from singers' phones on the operator state: the queue and
// search route handlers, the request rows of the Remote Queue panel and the
// operator's accept, deny, retry, dismiss and clear.
#include "operator_state/operator_state.h"

#include "queue/singer_names.h"
#include "remote/library_lookups.h"
#include "remote/remote_song_requests.h"
#include "singer_store/remote_singer_store.h"

#include "api/kolo_core.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

namespace kolo::qtquick {
namespace {

QJsonObject readSingerDocument() {
  return KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()).readDocument();
}

const QString kState = QStringLiteral("state");
const QString kMessage = QStringLiteral("message");
const QString kCanAdd = QStringLiteral("canAdd");

}  // namespace

QJsonObject KoloQtQuickOperatorState::remoteQueueJson(const QJsonObject& body, const QString& peer, int& status) {
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString createdAt = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  const RemoteQueueRequest request = makeRemoteQueueRequest(body, peer, id, createdAt);
  remoteRequests_.insert(request.row, body, peer);
  kolo_core* core = core_.get();
  const RemoteQueueResolution resolution = resolveRemoteQueueRequest(
      request, libraryRevision_, [core](qint32 songId) { return core && kolo_core_song_index(core, songId) >= 0; },
      [core](const QString& path) { return core ? kolo_core_find_song_by_path(core, path.toUtf8().constData()) : 0; },
      [core](const QString& query, int limit) { return remoteSearchCandidates(core, query, limit); });
  if (resolution.status != 202) {
    remoteRequests_.update(id, {{kState, QStringLiteral("failed")}, {kMessage, resolution.message},
                                {QStringLiteral("queueId"), 0}});
    status = resolution.status;
    status_.status.clear();
    emit changed();
    return {{QStringLiteral("status"), QStringLiteral("error")},
            {QStringLiteral("requestId"), id},
            {kMessage, resolution.message}};
  }
  const int index = core ? kolo_core_song_index(core, resolution.songId) : -1;
  const QString path = index >= 0 ? coreText(kolo_core_song_path(core, index)) : QString();
  const QString cdgPath = index >= 0 ? coreText(kolo_core_song_cdg_path(core, index)) : QString();
  const QJsonObject document = readSingerDocument();
  const bool loggedIn = checkRemoteSingerCode(document, request.loginName, request.code);
  remoteRequests_.update(
      id, {{QStringLiteral("singer"), request.loginName},
           {QStringLiteral("songId"), resolution.songId},
           {QStringLiteral("path"), path},
           {QStringLiteral("cdgPath"), cdgPath},
           {QStringLiteral("duration"), queueEntryDurationText(path)},
           {QStringLiteral("durationMilliseconds"), durations_.cache.value(path)},
           {QStringLiteral("singerKey"), kolo::queue::statisticsSingerKey(request.loginName)},
           {QStringLiteral("venueRegular"), remoteSingerVenueRegular(document, request.loginName)},
           {kCanAdd, loggedIn},
           {kMessage, loggedIn ? QStringLiteral("Waiting for DJ") : QStringLiteral("Singer login is required")}});
  const QString line = QStringLiteral("Remote request from %1 for %2").arg(request.loginName, request.title);
  prependRemoteRequestLine(remoteQueueRequests_, line);
  status_.status = line;
  if (!path.isEmpty() && !durations_.cache.contains(path) && !durations_.probeList.contains(path) &&
      durationProbePath_ != path) {
    durations_.probeList.append(path);
    loadNextQueueDuration();
  }
  status = 202;
  emit changed();
  return {{QStringLiteral("status"), QStringLiteral("pending")},
          {QStringLiteral("requestId"), id},
          {kMessage, line},
          {kCanAdd, loggedIn}};
}

void KoloQtQuickOperatorState::refreshRemoteQueueRequestRows() {
  if (remoteRequests_.rows.isEmpty()) return;
  // One read of the store for every row; code checks that passed before are remembered.
  const QJsonObject document = readSingerDocument();
  for (QVariant& value : remoteRequests_.rows) {
    QVariantMap row = value.toMap();
    const QString path = row.value(QStringLiteral("path")).toString();
    const QString singer = row.value(QStringLiteral("singer")).toString();
    row.insert(QStringLiteral("duration"), queueEntryDurationText(path));
    row.insert(QStringLiteral("durationMilliseconds"), durations_.cache.value(path));
    row.insert(QStringLiteral("venueRegular"), remoteSingerVenueRegular(document, singer));
    const QString code = remoteRequestBodyCode(remoteRequests_.bodies.value(row.value(QStringLiteral("id")).toString()));
    row.insert(kCanAdd, row.value(kState).toString() == QLatin1String("pending") &&
                            row.value(QStringLiteral("songId")).toInt() >= 1 &&
                            checkRemoteSingerCode(document, singer, code));
    value = row;
  }
}

void KoloQtQuickOperatorState::removeRemoteQueueRequest(int index) {
  if (index < 0 || index >= remoteRequests_.rows.size()) return;
  remoteRequests_.removeAt(index);
  status_.status = QStringLiteral("Remote request dismissed");
  emit changed();
}

void KoloQtQuickOperatorState::retryRemoteQueueRequest(int index) {
  const std::optional<RemoteQueueRetry> retry = planRemoteQueueRetry(remoteRequests_, index);
  if (!retry) return;
  if (!retry->hasBody) {
    status_.status = QStringLiteral("Remote request payload is no longer available");
    emit changed();
    return;
  }
  remoteRequests_.removeAt(index);
  int status = 0;
  remoteQueueJson(retry->body, retry->peer, status);
}

void KoloQtQuickOperatorState::denyRemoteQueueRequest(int index) {
  if (index < 0 || index >= remoteRequests_.rows.size()) return;
  const QVariantMap row = remoteRequests_.rows[index].toMap();
  const QString id = row.value(QStringLiteral("id")).toString();
  remoteRequests_.update(id, {{kState, QStringLiteral("denied")}, {kCanAdd, false}, {kMessage, QStringLiteral("Denied by DJ")}});
  remoteRequests_.bodies.remove(id);
  const QString line = QStringLiteral("Denied remote request for %1").arg(row.value(QStringLiteral("singer")).toString());
  prependRemoteRequestLine(remoteQueueRequests_, line);
  status_.status = line;
  emit changed();
}

void KoloQtQuickOperatorState::clearRemoteQueueRequests() {
  remoteRequests_.clear();
  remoteQueueRequests_.clear();
  status_.status = QStringLiteral("Remote queue request log cleared");
  emit changed();
}

void KoloQtQuickOperatorState::acceptRemoteQueueRequest(int index) {
  if (index < 0 || index >= remoteRequests_.rows.size()) return;
  const QVariantMap row = remoteRequests_.rows[index].toMap();
  if (row.value(kState).toString() != QLatin1String("pending")) return;
  const QString id = row.value(QStringLiteral("id")).toString();
  const QString singer = row.value(QStringLiteral("singer")).toString();
  const auto refuse = [&](const QVariantMap& changes, bool dropBody) {
    remoteRequests_.update(id, changes);
    if (dropBody) remoteRequests_.bodies.remove(id);
    status_.status = changes.value(kMessage).toString();
    emit changed();
  };
  const auto failed = [](const QString& message) {
    return QVariantMap{{kState, QStringLiteral("failed")}, {kCanAdd, false}, {kMessage, message}};
  };
  if (!checkStoredRemoteSingerCode(singer, remoteRequestBodyCode(remoteRequests_.bodies.value(id)))) {
    refuse({{kCanAdd, false}, {kMessage, QStringLiteral("Singer login is required")}}, false);
    return;
  }
  kolo_core* core = core_.get();
  const int songId = row.value(QStringLiteral("songId")).toInt();
  if (songId <= 0 || !core || kolo_core_song_index(core, songId) < 0) {
    refuse(failed(QStringLiteral("Requested song is no longer available")), true);
    return;
  }
  if (!beginQueueEdit()) {
    refuse(failed(QStringLiteral("Session Timeline History is unavailable")), false);
    return;
  }
  int singerId = remoteSingerIdByName(core, singer);
  if (singerId <= 0) {
    singerId = kolo_core_add_singer(core, singer.toUtf8().constData());
    if (singerId > 0) edits_.singerAddedAtTimes.insert(singerId, nowEpochMilliseconds());
  }
  const int entryId = singerId > 0 ? kolo_core_enqueue_for_singer(core, songId, singerId) : 0;
  if (entryId <= 0) {
    abortQueueEdit();
    refuse(failed(QStringLiteral("Could not queue the requested song")), false);
    return;
  }
  edits_.queuedAtTimes.insert(entryId, nowEpochMilliseconds());
  commitQueueEdit(QStringLiteral("Accept remote queue request"));
  resetOperatorHistory();
  remoteRequests_.update(id, {{kState, QStringLiteral("queued")}, {kCanAdd, false},
                              {kMessage, QStringLiteral("Added to the queue")}, {QStringLiteral("queueId"), entryId}});
  remoteRequests_.bodies.remove(id);
  const QString line = QStringLiteral("Queued remote request for %1").arg(singer);
  prependRemoteRequestLine(remoteQueueRequests_, line);
  status_.status = line;
  refreshPublishedState();
}

}  // namespace kolo::qtquick
