// Song requests from singers' phones on the operator state: admission of a
// posted request, the row refresh of the Remote Queue panel and the
// operator's accept, deny, retry, dismiss and clear.
#include "operator_state/operator_state.h"

#include "queue/singer_names.h"
#include "remote/library_lookups.h"
#include "remote/remote_request_actions.h"
#include "remote/remote_song_requests.h"
#include "singer_store/remote_singer_store.h"

#include "api/kolo_core.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include <exception>

namespace kolo::qtquick {
namespace {

QJsonObject readSingerDocument() {
  return KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()).readDocument();
}

}  // namespace

void KoloQtQuickOperatorState::storeRemoteQueueState(const RemoteQueueState& state) {
  remoteQueue_ = state;
  status_.status = state.message;
}

QJsonObject KoloQtQuickOperatorState::remoteQueueJson(const QJsonObject& body, const QString& peer, int& status) {
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString createdAt = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  RemoteQueueRequest request;
  try {
    request = buildRemoteQueueRequest(body, peer, id, createdAt);
  } catch (const std::exception&) {
    // The text projection failed (no memory): refuse without a row rather than end the program.
    status = 500;
    return {{QStringLiteral("status"), QStringLiteral("error")},
            {QStringLiteral("message"), QStringLiteral("Request could not be read")}};
  }
  // Stored before resolving, so the row is listed even if resolution throws.
  remoteQueue_ = addRemoteQueueRequest(remoteQueue_, request.row, body, peer, kRemoteRequestRowLimit);
  kolo_core* core = core_.get();
  const RemoteQueueResolution resolution = resolveRemoteQueueRequest(
      request, libraryRevision_, [core](qint32 songId) { return core && kolo_core_song_index(core, songId) >= 0; },
      [core](const QString& path) { return core ? kolo_core_find_song_by_path(core, path.toUtf8().constData()) : 0; },
      [core](const QString& query, int limit) { return remoteSearchCandidates(core, query, limit); });
  RemoteQueueReply outcome;
  if (resolution.status == 202) {
    const int index = core ? kolo_core_song_index(core, resolution.songId) : -1;
    RemoteQueueResolvedSong song;
    song.songId = resolution.songId;
    song.path = index >= 0 ? coreText(kolo_core_song_path(core, index)) : QString();
    song.cdgPath = index >= 0 ? coreText(kolo_core_song_cdg_path(core, index)) : QString();
    song.durationMilliseconds = durations_.cache.value(song.path);
    const QJsonObject document = readSingerDocument();
    song.canAdd = checkRemoteSingerCode(document, request.displayName, request.singerCode);
    song.venueRegular = remoteSingerVenueRegular(document, request.displayName);
    song.singerKey = kolo::queue::statisticsSingerKey(request.displayName);
    song.durationText = queueEntryDurationText(song.path);
    const RemoteQueueProbeFacts probe{durations_.cache.contains(song.path), durations_.probeList.contains(song.path),
                                      durationProbePath_ == song.path};
    outcome = recordRemoteQueueResolution(remoteQueue_, request, id, song, kRemoteRequestRowLimit, probe);
    storeRemoteQueueState(outcome.state);
    if (!outcome.probePath.isEmpty()) {
      durations_.probeList.append(outcome.probePath);
      loadNextQueueDuration();
    }
  } else {
    outcome = recordRemoteQueueRefusal(remoteQueue_, id, resolution.status, resolution.message);
    storeRemoteQueueState(outcome.state);
  }
  status = outcome.status;
  emit changed();
  return outcome.reply;
}

void KoloQtQuickOperatorState::refreshRemoteQueueRequestRows() {
  if (remoteQueue_.rows.isEmpty()) return;
  // One read of the store for every row.
  const QJsonObject document = readSingerDocument();
  for (QVariant& value : remoteQueue_.rows) {
    QVariantMap row = value.toMap();
    const QString path = row.value(QStringLiteral("path")).toString();
    const QString singer = row.value(QStringLiteral("singer")).toString();
    row.insert(QStringLiteral("duration"), queueEntryDurationText(path));
    row.insert(QStringLiteral("durationMilliseconds"), durations_.cache.value(path));
    row.insert(QStringLiteral("venueRegular"), remoteSingerVenueRegular(document, singer));
    const QString code = remoteRequestBodyCode(
        storedRemoteQueuePayload(remoteQueue_.payloads, row.value(QStringLiteral("id")).toString()));
    row.insert(QStringLiteral("canAdd"), row.value(QStringLiteral("state")).toString() == QLatin1String("pending") &&
                                             row.value(QStringLiteral("songId")).toInt() >= 1 &&
                                             checkRemoteSingerCode(document, singer, code));
    value = row;
  }
}

void KoloQtQuickOperatorState::removeRemoteQueueRequest(int index) {
  const std::optional<RemoteQueueState> state = dismissRemoteQueueRow(remoteQueue_, index);
  if (!state) return;
  storeRemoteQueueState(*state);
  emit changed();
}

void KoloQtQuickOperatorState::retryRemoteQueueRequest(int index) {
  const std::optional<RemoteQueueRetry> retry = takeRemoteQueueRetry(remoteQueue_, index);
  if (!retry) return;
  storeRemoteQueueState(retry->state);
  if (!retry->ready) {
    emit changed();
    return;
  }
  int status = 0;
  remoteQueueJson(retry->payload, retry->peer, status);
}

void KoloQtQuickOperatorState::denyRemoteQueueRequest(int index) {
  const std::optional<RemoteQueueState> state = denyRemoteQueueRow(remoteQueue_, index, kRemoteRequestRowLimit);
  if (!state) return;
  storeRemoteQueueState(*state);
  emit changed();
}

void KoloQtQuickOperatorState::clearRemoteQueueRequests() {
  storeRemoteQueueState(clearedRemoteQueueState());
  emit changed();
}

void KoloQtQuickOperatorState::acceptRemoteQueueRequest(int index) {
  kolo_core* core = core_.get();
  const RemoteQueueAcceptCheck check = prepareRemoteQueueAccept(
      remoteQueue_, index,
      [this](const QString& singer, const QString& code) { return checkStoredRemoteSingerCode(singer, code); },
      [core](qint32 songId) { return core && kolo_core_song_index(core, songId) >= 0; });
  if (!check.ready) {
    if (check.state.message.isEmpty()) return;
    storeRemoteQueueState(check.state);
    emit changed();
    return;
  }
  if (!beginQueueEdit()) {
    storeRemoteQueueState(failRemoteQueueAcceptWithoutHistory(remoteQueue_, index));
    emit changed();
    return;
  }
  const RemoteQueueSongResult queued = queueRemoteRequestSong(core, check.singer, check.songId);
  const RemoteQueueAcceptOutcome outcome =
      finishRemoteQueueAccept(remoteQueue_, index, queued, kRemoteRequestRowLimit);
  const qint64 now = nowEpochMilliseconds();
  if (outcome.singerCreated) edits_.singerAddedAtTimes.insert(outcome.singerId, now);
  if (outcome.abortEdit) abortQueueEdit();
  if (outcome.queued) edits_.queuedAtTimes.insert(outcome.queueEntryId, now);
  if (outcome.commitEdit) commitQueueEdit(outcome.historyLabel);
  if (outcome.resetHistory) resetOperatorHistory();
  if (outcome.state.message.isEmpty()) return;
  storeRemoteQueueState(outcome.state);
  // The refresh announces the change itself.
  if (outcome.refresh)
    refreshPublishedState();
  else
    emit changed();
}

}  // namespace kolo::qtquick
