#include "remote/remote_request_actions.h"

#include "api/kolo_core.h"

namespace kolo::qtquick {
namespace {

const QString kState = QStringLiteral("state");
const QString kMessage = QStringLiteral("message");
const QString kCanAdd = QStringLiteral("canAdd");
const QString kId = QStringLiteral("id");

bool inRows(const RemoteQueueState& state, int index) { return index >= 0 && index < state.rows.size(); }

QString rowValue(const RemoteQueueState& state, int index, const QString& key) {
  return state.rows[index].toMap().value(key).toString();
}

void editRow(RemoteQueueState& state, int index, const QVariantMap& changes) {
  QVariantMap row = state.rows[index].toMap();
  row.insert(changes);
  state.rows[index] = row;
}

}  // namespace

RemoteQueueState markRemoteQueueRowNotAddable(RemoteQueueState state, int index, const QString& text) {
  if (!inRows(state, index)) return state;
  editRow(state, index, {{kCanAdd, false}, {kMessage, text}});
  state.message = text;
  return state;
}

RemoteQueueState markRemoteQueueRowFailed(RemoteQueueState state, int index, const QString& text, bool dropPayload) {
  if (!inRows(state, index)) return state;
  editRow(state, index, {{kState, QStringLiteral("failed")}, {kCanAdd, false}, {kMessage, text}});
  if (dropPayload) state.payloads.remove(rowValue(state, index, kId));
  state.message = text;
  return state;
}

RemoteQueueState markRemoteQueueRowQueued(RemoteQueueState state, int index, int queueEntryId, int logLimit) {
  if (!inRows(state, index)) return state;
  editRow(state, index,
          {{kState, QStringLiteral("queued")},
           {kCanAdd, false},
           {kMessage, QStringLiteral("Added to the queue")},
           {QStringLiteral("queueId"), queueEntryId}});
  state.payloads.remove(rowValue(state, index, kId));
  const QString line = QStringLiteral("Queued remote request for %1").arg(rowValue(state, index, QStringLiteral("singer")));
  prependRemoteRequestLine(state.log, line, logLimit);
  state.message = line;
  return state;
}

RemoteQueueAcceptCheck prepareRemoteQueueAccept(RemoteQueueState state, int index,
                                                const std::function<bool(const QString&, const QString&)>& loginValid,
                                                const std::function<bool(qint32)>& songExists) {
  RemoteQueueAcceptCheck check;
  state.message.clear();
  if (!inRows(state, index) || rowValue(state, index, kState) != QLatin1String("pending")) {
    check.state = std::move(state);
    return check;
  }
  check.singer = rowValue(state, index, QStringLiteral("singer"));
  const QString code = remoteRequestBodyCode(storedRemoteQueuePayload(state.payloads, rowValue(state, index, kId)));
  if (!loginValid(check.singer, code)) {
    check.state = markRemoteQueueRowNotAddable(std::move(state), index, QStringLiteral("Singer login is required"));
    return check;
  }
  check.songId = state.rows[index].toMap().value(QStringLiteral("songId")).toInt();
  check.ready = check.songId > 0 && songExists(check.songId);
  check.state = check.ready ? std::move(state)
                            : markRemoteQueueRowFailed(std::move(state), index,
                                                       QStringLiteral("Requested song is no longer available"), true);
  return check;
}

RemoteQueueSongResult queueRemoteRequestSong(kolo_core* core, const QString& singer, qint32 songId) {
  RemoteQueueSongResult result;
  if (core) {
    result.singerId = remoteSingerIdByName(core, singer);
    if (result.singerId <= 0) {
      result.singerId = kolo_core_add_singer(core, singer.toUtf8().constData());
      result.singerCreated = result.singerId > 0;
    }
    if (result.singerId > 0) result.queueEntryId = kolo_core_enqueue_for_singer(core, songId, result.singerId);
  }
  result.queued = result.queueEntryId > 0;
  if (!result.queued) result.message = QStringLiteral("Could not queue the requested song");
  return result;
}

RemoteQueueAcceptOutcome finishRemoteQueueAccept(RemoteQueueState state, int index,
                                                 const RemoteQueueSongResult& result, int logLimit) {
  RemoteQueueAcceptOutcome outcome;
  outcome.singerCreated = result.singerCreated && result.singerId > 0;
  outcome.singerId = outcome.singerCreated ? result.singerId : 0;
  if (result.queued) {
    outcome.commitEdit = true;
    outcome.historyLabel = QStringLiteral("Accept remote queue request");
    outcome.resetHistory = true;
    outcome.queued = result.queueEntryId > 0;
    outcome.queueEntryId = result.queueEntryId;
    outcome.state = markRemoteQueueRowQueued(std::move(state), index, result.queueEntryId, logLimit);
    outcome.refresh = !outcome.state.message.isEmpty();
  } else {
    outcome.abortEdit = true;
    outcome.state =
        markRemoteQueueRowFailed(std::move(state), index, QStringLiteral("Could not queue the requested song"), false);
  }
  return outcome;
}

RemoteQueueState failRemoteQueueAcceptWithoutHistory(RemoteQueueState state, int index) {
  return markRemoteQueueRowFailed(std::move(state), index, QStringLiteral("Session Timeline History is unavailable"),
                                  false);
}

std::optional<RemoteQueueState> denyRemoteQueueRow(RemoteQueueState state, int index, int logLimit) {
  if (!inRows(state, index)) return std::nullopt;
  editRow(state, index, {{kState, QStringLiteral("denied")}, {kCanAdd, false}, {kMessage, QStringLiteral("Denied by DJ")}});
  state.payloads.remove(rowValue(state, index, kId));
  const QString line = QStringLiteral("Denied remote request for %1").arg(rowValue(state, index, QStringLiteral("singer")));
  prependRemoteRequestLine(state.log, line, logLimit);
  state.message = line;
  return state;
}

std::optional<RemoteQueueState> dismissRemoteQueueRow(RemoteQueueState state, int index) {
  if (!inRows(state, index)) return std::nullopt;
  state.payloads.remove(rowValue(state, index, kId));
  state.rows.removeAt(index);
  state.message = QStringLiteral("Remote request dismissed");
  return state;
}

std::optional<RemoteQueueRetry> takeRemoteQueueRetry(RemoteQueueState state, int index) {
  if (!inRows(state, index)) return std::nullopt;
  RemoteQueueRetry retry;
  const QString id = rowValue(state, index, kId);
  retry.payload = storedRemoteQueuePayload(state.payloads, id);
  if (retry.payload.isEmpty()) {
    state.message = QStringLiteral("Remote request payload is no longer available");
    retry.state = std::move(state);
    return retry;
  }
  const QJsonValue peer = retry.payload.take(QStringLiteral("_remoteAddress"));
  retry.peer = peer.isString() ? peer.toString() : QStringLiteral("Retry");
  state.payloads.remove(id);
  state.rows.removeAt(index);
  state.message.clear();
  retry.state = std::move(state);
  retry.ready = true;
  return retry;
}

RemoteQueueState clearedRemoteQueueState() {
  RemoteQueueState state;
  state.message = QStringLiteral("Remote queue request log cleared");
  return state;
}

}  // namespace kolo::qtquick
