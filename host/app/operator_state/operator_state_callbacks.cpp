// Callbacks of the operator state: the response writer of the singer request
// server, the remote lookups, the held duplicate-queue action, clocks and
// stop checks.
#include "operator_state/operator_state_callbacks.h"

#include "operator_state/operator_state.h"
#include "remote/http_response.h"

#include "api/kolo_core.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QUuid>

namespace kolo::qtquick {

bool coreSongExists(kolo_core* core, int32_t songId) { return core && kolo_core_song_index(core, songId) >= 0; }

QString newProfileId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

KoloQtQuickOperatorState::ResponseWriter KoloQtQuickOperatorState::remoteResponseWriter() {
  return [this](QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body) {
    // Log, serialise, write, then close: every response ends its connection.
    if (!socket) return;
    logNetworkRequest(socket, status, contentType, body.size());
    socket->write(httpResponseBytes(status, contentType, body));
    socket->disconnectFromHost();
  };
}

std::function<bool()> KoloQtQuickOperatorState::stopCheck() const {
  return [this] { return shuttingDown_.load(); };
}

std::function<bool(int32_t)> KoloQtQuickOperatorState::songExistsCheck() const {
  return [core = core_.get()](int32_t songId) { return coreSongExists(core, songId); };
}

void KoloQtQuickOperatorState::wireRemoteJobHost() {
  remoteJobs_.queue = jobQueue_.get();
  remoteJobs_.mediaFolder = [this] { return settings_.mediaFolders.mediaFolder; };
  // Busy while the song library is being indexed or loaded.
  remoteJobs_.refreshInProgress = [this] { return libraryState_.mediaIndexing; };
  remoteJobs_.playbackStatus = [this] { return QString::fromUtf8(kolo_core_playback_status(core_.get())); };
  remoteJobs_.queueEmpty = [this] { return !core_ || kolo_core_queue_count(core_.get()) == 0; };
  remoteJobs_.currentPath = [this] { return playback_.currentPath; };
  remoteJobs_.statusText = [this] { return mediaIndexProgressTextValue(); };
  remoteJobs_.startMediaIndexRebuild = [this](const QString& folder) {
    const QStringList active = settings_.mediaFolders.activeMediaFolders;
    startMediaIndexRebuild(active.isEmpty() ? QStringList{folder} : active);
  };
  remoteJobs_.progressProcessed = [this] { return static_cast<int64_t>(libraryState_.mediaIndexProgressProcessed); };
  remoteJobs_.progressTotal = [this] { return static_cast<int64_t>(libraryState_.mediaIndexProgressTotal); };
  remoteJobs_.refreshDiagnosticsRows = [this] { refreshDiagnosticsPanelRows(); };
}

void KoloQtQuickOperatorState::holdDuplicateQueueAction(std::function<void()> action, const QString& question) {
  heldQueueAction_.hold(std::move(action));
  setStatusText(QStringLiteral("Duplicate-song confirmation required"));
  emit duplicateQueueConfirmationRequested(question);
}

void KoloQtQuickOperatorState::confirmDuplicateQueueAction() { heldQueueAction_.confirm(); }

void KoloQtQuickOperatorState::cancelDuplicateQueueAction() { heldQueueAction_.cancel(); }

}  // namespace kolo::qtquick
