// The operator's actions on song requests from phones: accept, deny,
// dismiss, retry and clear, and the row edits they share. Pure rules over
// copies, except the queue step, which asks the core.
#pragma once

#include "remote/remote_song_requests.h"

#include <functional>
#include <optional>

struct kolo_core;

namespace kolo::qtquick {

RemoteQueueState markRemoteQueueRowNotAddable(RemoteQueueState state, int index, const QString& text);
RemoteQueueState markRemoteQueueRowFailed(RemoteQueueState state, int index, const QString& text, bool dropPayload);
RemoteQueueState markRemoteQueueRowQueued(RemoteQueueState state, int index, int queueEntryId, int logLimit);

struct RemoteQueueAcceptCheck {
  RemoteQueueState state;  // message empty: nothing to do
  bool ready = false;
  QString singer;
  qint32 songId = 0;
};
RemoteQueueAcceptCheck prepareRemoteQueueAccept(RemoteQueueState state, int index,
                                                const std::function<bool(const QString&, const QString&)>& loginValid,
                                                const std::function<bool(qint32)>& songExists);

struct RemoteQueueSongResult {
  bool queued = false;
  bool singerCreated = false;
  int singerId = 0;
  int queueEntryId = 0;
  QString message;
};
// The singer by exact name, added when missing, then the song enqueued for them.
RemoteQueueSongResult queueRemoteRequestSong(kolo_core* core, const QString& singer, qint32 songId);

// Applied by the caller in member order.
struct RemoteQueueAcceptOutcome {
  RemoteQueueState state;
  bool singerCreated = false;
  int singerId = 0;
  bool abortEdit = false;
  bool queued = false;
  int queueEntryId = 0;
  bool commitEdit = false;
  QString historyLabel;
  bool resetHistory = false;
  bool refresh = false;
};
RemoteQueueAcceptOutcome finishRemoteQueueAccept(RemoteQueueState state, int index,
                                                 const RemoteQueueSongResult& result, int logLimit);
RemoteQueueState failRemoteQueueAcceptWithoutHistory(RemoteQueueState state, int index);

// Nothing for an index outside the rows.
std::optional<RemoteQueueState> denyRemoteQueueRow(RemoteQueueState state, int index, int logLimit);
std::optional<RemoteQueueState> dismissRemoteQueueRow(RemoteQueueState state, int index);

struct RemoteQueueRetry {
  RemoteQueueState state;
  bool ready = false;  // false: the row kept no body
  QJsonObject payload;  // without "_remoteAddress"
  QString peer;         // "Retry" when the body kept none
};
std::optional<RemoteQueueRetry> takeRemoteQueueRetry(RemoteQueueState state, int index);

RemoteQueueState clearedRemoteQueueState();

}  // namespace kolo::qtquick
