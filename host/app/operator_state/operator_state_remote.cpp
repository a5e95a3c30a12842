// The singer request server on the operator state: connections, admission,
// limits, the network request log, route handlers and remote operations.
#include "operator_state/operator_state.h"

#include "decoded_audio/tap_pacing.h"

#include "library/primitive_diagnostics.h"
#include "remote/index_progress_text.h"
#include "remote/peer_address.h"
#include "remote/remote_access.h"
#include "remote/remote_operation.h"
#include "remote/remote_routes.h"
#include "remote/remote_server_lifecycle.h"
#include "remote/singer_web_page.h"
#include "settings/remote_queue_settings.h"
#include "singer_store/remote_singer_text.h"
#include "trace/session_trace.h"

#include "api/kolo_core.h"
#include "qt_jobs/remote_jobs.h"
#include "settings/settings_values.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

namespace kolo::qtquick {
namespace {

constexpr int kSweepIntervalMs = 60000;

QString peerText(const QTcpSocket* socket) {
  const QString text = socket ? socket->peerAddress().toString() : QString();
  return text.isEmpty() ? QStringLiteral("local") : text;
}

QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

QJsonObject okReply(const QString& message) {
  return {{QStringLiteral("status"), QStringLiteral("ok")}, {QStringLiteral("message"), message}};
}

}  // namespace

// Connections and requests.

void KoloQtQuickOperatorState::handleRemoteConnection() {
  if (!remoteSweepTimer_) {
    remoteSweepTimer_ = new QTimer(this);
    remoteSweepTimer_->setInterval(kSweepIntervalMs);
    connect(remoteSweepTimer_, &QTimer::timeout, this, [this] { sweepRemoteTables(); });
    remoteSweepTimer_->start();
  }
  // Bound to every interface, answer the local network only; the interface
  // walk runs only for peers outside the fixed private ranges.
  const auto peerAllowed = [](const QHostAddress& peer) {
    return isLocalNetworkPeer(peer, {}) || isLocalNetworkPeer(peer, onLinkPrefixes());
  };
  remotePending_.acceptRemoteConnection(
      remoteServer_, this, remoteResponseWriter(),
      [this](QTcpSocket* socket, const QByteArray& request) { handleRemoteRequest(socket, request); }, peerAllowed,
      [this](QTcpSocket* socket) { remoteRequestInfo_.remove(socket); });
}

void KoloQtQuickOperatorState::sweepRemoteTables() {
  remoteLimiter_.sweep(monotonicMilliseconds());
  // Identities are remembered only for peers still in the request log.
  QSet<QString> logged;
  for (const QVariantMap& record : networkLog_.records()) logged.insert(record.value(QStringLiteral("peer")).toString());
  remotePeerIdentities_.removeIf([&](const auto& entry) { return !logged.contains(entry.key()); });
}

void KoloQtQuickOperatorState::handleRemoteRequest(QTcpSocket* socket, const QByteArray& requestBytes) {
  const bool loopback = !socket || isLoopbackPeer(socket->peerAddress());
  const RemoteAdmission admission =
      admitRemoteRoute(requestBytes, localControlToken_.toUtf8(),
                       static_cast<qint64>(kolo_remote_max_target_bytes()), loopback);
  if (admission.request.ok) recordRemoteRequestContext(socket, admission.request, admission.route);
  if (!admission.admitted) {
    sendRemoteResponse(socket, admission.response);
    return;
  }
  if (remoteRouteRateLimited(admission.route) && !passRemoteRateLimit(socket)) return;
  switch (admission.route) {
    case RemoteRoute::Index:
      sendRemoteResponse(socket, {200, "text/html; charset=utf-8", singerWebPageHtml()});
      return;
    case RemoteRoute::Health:
      sendRemoteResponse(socket, remoteJsonResponse(200, remoteHealthJson(remoteQueuePort())));
      return;
    case RemoteRoute::NotFound:
      sendRemoteResponse(socket, remoteJsonResponse(404, remoteErrorJson(QStringLiteral("Route not found"))));
      return;
    default:
      dispatchRemoteRoute(socket, admission.request, admission.route);
  }
}

void KoloQtQuickOperatorState::sendRemoteResponse(QTcpSocket* socket, const RemoteResponse& response) {
  remoteResponseWriter()(socket, response.status, response.contentType, response.body);
}

bool KoloQtQuickOperatorState::passRemoteRateLimit(QTcpSocket* socket) {
  // Windows and bans run on the monotonic clock: a clock change must not lift or stretch a ban.
  const qint64 now = monotonicMilliseconds();
  const QString peer = socket ? socket->peerAddress().toString() : QStringLiteral("local");
  const kolo::remote::RemoteLimitDecision decision = remoteLimiter_.admit(peer.toStdString(), now);
  if (decision.allowed) return true;
  if (socket) {
    QVariantMap& context = remoteRequestInfo_[socket];
    context.insert(QStringLiteral("note"), QString::fromLatin1(decision.note));
    if (decision.bannedUntil > 0) {
      context.insert(QStringLiteral("bannedUntil"),
                     networkLogTime(QDateTime::fromMSecsSinceEpoch(
                         QDateTime::currentMSecsSinceEpoch() + (decision.bannedUntil - now), Qt::UTC)));
    }
  }
  sendRemoteResponse(socket, remoteRateLimitedResponse(decision.retryAfterSeconds));
  return false;
}

void KoloQtQuickOperatorState::recordRemoteRequestContext(QTcpSocket* socket, const RemoteHttpRequest& request,
                                                          RemoteRoute route) {
  if (!socket) return;
  const QString peer = peerText(socket);
  QVariantMap context{{QStringLiteral("peer"), peer},
                      {QStringLiteral("method"), QString::fromUtf8(request.method)},
                      {QStringLiteral("path"), request.path},
                      {QStringLiteral("route"), remoteRouteName(route)}};
  const QVariantMap identity = remoteRequestIdentity(request, route);
  if (!identity.isEmpty()) {
    context.insert(identity);
    remotePeerIdentities_.insert(peer, identity);
  }
  remoteRequestInfo_.insert(socket, context);
}

void KoloQtQuickOperatorState::logNetworkRequest(QTcpSocket* socket, int status, const QByteArray& contentType,
                                                 qint64 bodyBytes) {
  QVariantMap info = remoteRequestInfo_.take(socket);
  const QString peer = info.value(QStringLiteral("peer"), peerText(socket)).toString();
  if (!info.contains(QStringLiteral("identityName")) && !info.contains(QStringLiteral("identityEmail"))) {
    info.insert(remotePeerIdentities_.value(peer));
  }
  networkLog_.append(networkRequestRecord(info, peer, status, contentType, bodyBytes,
                                          QDateTime::currentDateTimeUtc()));
  emit networkRequestLogChanged();
}

// The network request log.

QString KoloQtQuickOperatorState::networkRequestLogPath() const {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QStringLiteral("logs/network-requests.jsonl"));
}

QVariantList KoloQtQuickOperatorState::networkRequestRows() const {
  QVariantList rows;
  if (!auditAdminUnlocked()) return rows;
  for (const QVariantMap& record : networkLog_.records()) rows.append(record);
  return rows;
}

void KoloQtQuickOperatorState::writeNetworkRequestLog() { networkLog_.writeTo(networkRequestLogPath()); }

void KoloQtQuickOperatorState::flushNetworkRequestLog() {
  if (!auditAdminUnlocked()) return;
  writeNetworkRequestLog();
  emit networkRequestLogChanged();
}

// Server lifecycle.

void KoloQtQuickOperatorState::applyRemoteQueueSettings(bool enabled, int port, const QJsonObject& access) {
  settings_.remoteQueue.remoteQueueEnabled = enabled;
  settings_.remoteQueue.remoteQueuePort = port;
  settings_.remoteQueue.remoteAccess = access;
  remoteAccess_->applyRemoteAccessPreferences(access);
  status_.remoteQueueStatus = remoteQueueStatusText(settings_.remoteQueue);
}

void KoloQtQuickOperatorState::setRemoteQueueEnabled(bool enabled) {
  if (enabled == remoteQueueEnabled()) return;
  if (enabled) {
    startRemoteQueue();
  } else {
    stopRemoteQueue();
  }
}

void KoloQtQuickOperatorState::setRemoteQueuePort(int port) {
  const int bounded = std::clamp(port, 1, 65535);
  if (bounded == settings_.remoteQueue.remoteQueuePort) return;
  settings_.remoteQueue.remoteQueuePort = bounded;
  status_.remoteQueueStatus = QStringLiteral("Remote queue port set to %1").arg(bounded);
  status_.status = status_.remoteQueueStatus;
  persistSettingsNow();
  emit changed();
  if (remoteQueueEnabled()) startRemoteQueue();
}

void KoloQtQuickOperatorState::showRemoteQueue() {
  remoteQueueVisible_ = true;
  status_.status = QStringLiteral("Remote Queue visible");
  emit changed();
}

void KoloQtQuickOperatorState::hideRemoteQueue() {
  remoteQueueVisible_ = false;
  status_.status = QStringLiteral("Remote Queue hidden");
  emit changed();
}

void KoloQtQuickOperatorState::showRemoteRequests() {
  if (remoteRequestsVisible_) return;
  remoteRequestsVisible_ = true;
  equalizerVisible_ = false;
  status_.status = QStringLiteral("Remote requests visible");
  emit changed();
}

void KoloQtQuickOperatorState::startRemoteQueue() {
  if (!remoteServer_) return;
  const int port = settings_.remoteQueue.remoteQueuePort;
  const bool loopback = remoteAccess_->remoteNetworkModeFromEnvironment();
  const RemoteQueueStart start = startRemoteQueueServer(remoteServer_, port, loopback, kolo_remote_max_connections());
  settings_.remoteQueue.remoteQueueEnabled = start.listening;
  status_.remoteQueueStatus = start.status;
  status_.status = start.status;
  remoteAccess_->setServerState(start.listening, port, loopback);
  prependRemoteRequestLine(remoteQueue_.log, start.logLine);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::stopRemoteQueue() {
  const QString status = stopRemoteQueueServer(remoteServer_);
  remoteAccess_->serverStopped();
  for (QTcpSocket* socket : remoteServer_->findChildren<QTcpSocket*>()) {
    socket->disconnectFromHost();
    socket->close();
  }
  remotePending_.clear();
  settings_.remoteQueue.remoteQueueEnabled = false;
  status_.remoteQueueStatus = status;
  status_.status = status;
  persistSettingsNow();
  emit changed();
}

// Route handlers.

void KoloQtQuickOperatorState::dispatchRemoteRoute(QTcpSocket* socket, const RemoteHttpRequest& request,
                                                   RemoteRoute route) {
  const QString progress = mediaIndexProgressTextValue();
  if (const auto busy = remoteMediaIndexingBusy(route, libraryState_.mediaIndexing, progress)) {
    sendRemoteResponse(socket, *busy);
    return;
  }
  int status = 200;
  switch (route) {
    case RemoteRoute::State: {
      const QJsonObject reply =
          libraryState_.mediaIndexing
              ? remoteIndexingStateJson(libraryRevision_, core_ ? kolo_core_song_count(core_.get()) : 0, progress)
              : remoteStateJson(remoteStateSnapshot());
      sendRemoteResponse(socket, remoteJsonResponse(200, reply));
      return;
    }
    case RemoteRoute::SingerCheck:
    case RemoteRoute::SingerClaim:
    case RemoteRoute::SingerLogin:
    case RemoteRoute::SingerCode:
    case RemoteRoute::SingerFavorites: {
      const RemoteSingerRouteRequest singer = remoteSingerRouteRequest(route, request.url, request.body);
      if (!singer.ok) {
        sendRemoteResponse(socket, singer.refusal);
        return;
      }
      const QJsonObject reply = singer.kind == RemoteSingerKind::Check   ? remoteSingerCheckJson(singer.name, status)
                                : singer.kind == RemoteSingerKind::Claim ? remoteSingerClaimJson(singer.body, status)
                                : singer.kind == RemoteSingerKind::Login ? remoteSingerLoginJson(singer.body, status)
                                : singer.kind == RemoteSingerKind::Code
                                    ? remoteSingerChangeCodeJson(singer.body, status)
                                    : remoteSingerFavoritesJson(singer.body, status);
      sendRemoteResponse(socket, remoteJsonResponse(status, reply));
      return;
    }
    case RemoteRoute::Operations: {
      const QJsonObject reply =
          handleRemoteOperation({{QStringLiteral("operation"), QStringLiteral("operations")}}, status);
      sendRemoteResponse(socket, remoteJsonResponse(status, reply));
      return;
    }
    case RemoteRoute::Search: {
      const RemoteSearchParameters parameters = remoteSearchParameters(request.url, 25, 1, 250);
      sendRemoteResponse(socket, remoteJsonResponse(200, remoteSearchJson(parameters.query, parameters.limit)));
      return;
    }
    case RemoteRoute::Queue: {
      const RemoteJsonPayload payload = remoteJsonPayload(request.body, remotePayloadMessage(route));
      if (!payload.ok) {
        sendRemoteResponse(socket, payload.refusal);
        return;
      }
      const QString peer = socket ? socket->peerAddress().toString() : QStringLiteral("Remote");
      const QJsonObject reply = remoteQueueJson(payload.object, peer, status);
      sendRemoteResponse(socket, remoteJsonResponse(status, reply));
      return;
    }
    case RemoteRoute::Operation: {
      const RemoteJsonPayload payload = remoteJsonPayload(request.body, remotePayloadMessage(route));
      if (!payload.ok) {
        sendRemoteResponse(socket, payload.refusal);
        return;
      }
      const QJsonObject reply = handleRemoteOperation(payload.object, status);
      sendRemoteResponse(socket, remoteJsonResponse(status, reply));
      return;
    }
    case RemoteRoute::Jobs: {
      const auto reply =
          kolo::core::remoteJobsRouteResponse(remoteJobs_, std::string_view(request.body.constData(), request.body.size()));
      sendRemoteResponse(socket, remoteJsonResponse(reply.httpStatus, reply.body));
      return;
    }
    case RemoteRoute::JobStatus: {
      const auto reply =
          kolo::core::remoteJobStatusRouteResponse(remoteJobs_, request.path, QString::fromLatin1(request.method));
      sendRemoteResponse(socket, remoteJsonResponse(reply.httpStatus, reply.body));
      return;
    }
    default:
      sendRemoteResponse(socket, remoteJsonResponse(404, remoteErrorJson(QStringLiteral("Route not found"))));
  }
}

RemoteStateSnapshot KoloQtQuickOperatorState::remoteStateSnapshot() const {
  RemoteStateSnapshot snapshot;
  snapshot.libraryRevision = libraryRevision_;
  snapshot.playbackStatus = playbackStatus();
  snapshot.scope = remoteSingerScopeObject(remoteSingerScope());
  kolo_core* core = core_.get();
  if (!core) return snapshot;
  const auto cleaned = [](const char* utf8) { return cleanRemoteText(text(utf8), 160); };
  snapshot.songCount = kolo_core_song_count(core);
  snapshot.currentSinger = text(kolo_core_current_singer_name(core));
  snapshot.currentTitle = text(kolo_core_current_title(core));
  for (int32_t i = 0, n = kolo_core_singer_count(core); i < n; ++i) {
    snapshot.singers.append({kolo_core_singer_id(core, i), cleaned(kolo_core_singer_name(core, i))});
  }
  for (int32_t i = 0, n = kolo_core_queue_count(core); i < n; ++i) {
    snapshot.queue.append({kolo_core_queue_entry_id(core, i), kolo_core_queue_entry_singer_id(core, i),
                           cleaned(kolo_core_queue_entry_singer_name(core, i)), kolo_core_queue_entry_song_id(core, i),
                           cleaned(kolo_core_queue_entry_title(core, i)), cleaned(kolo_core_queue_entry_artist(core, i))});
  }
  return snapshot;
}

QJsonObject KoloQtQuickOperatorState::remoteSearchJson(const QString& query, int limit) const {
  const QString cleaned = cleanRemoteSearchQuery(query);
  QList<kolo::records::RemoteSearchResult> results;
  kolo_core* core = core_.get();
  if (core && kolo::records::remoteSearchRuns(cleaned)) {
    kolo_core_quick_search(core, cleaned.toUtf8().constData(), limit);
    for (int32_t i = 0, n = kolo_core_search_result_count(core); i < n; ++i) {
      results.append(kolo::records::remoteSearchResult(
          kolo_core_search_result_song_id(core, i), text(kolo_core_search_result_title(core, i)),
          text(kolo_core_search_result_artist(core, i)), text(kolo_core_search_result_path(core, i)),
          text(kolo_core_search_result_format(core, i))));
    }
  }
  return remoteSearchResultsJson(cleaned, libraryRevision_, results);
}

// Remote operations.

QJsonObject KoloQtQuickOperatorState::handleRemoteOperation(const QJsonObject& body, int& httpStatus) {
  const QJsonObject refusal = validateRemoteOperation(body);
  if (!refusal.isEmpty()) {
    httpStatus = 400;
    traceRejectedOperation(refusal, 400);
    return refusal;
  }
  const RemoteOperationRequest request = parseRemoteOperation(body);
  if (request.name.isEmpty()) {
    httpStatus = 400;
    return remoteErrorJson(QStringLiteral("Missing operation"));
  }
  if (std::optional<QJsonObject> reply = runHostOperation(request, httpStatus)) return *reply;
  if (libraryState_.mediaIndexing) {
    httpStatus = 503;
    return remoteBusyJson(mediaIndexProgressTextValue());
  }
  kolo_core* core = core_.get();
  if (!core) {
    httpStatus = 503;
    return remoteErrorJson(QStringLiteral("Core unavailable"));
  }
  kolo_core_clear_parameters(core);
  for (auto it = request.parameters.begin(); it != request.parameters.end(); ++it) {
    kolo_core_set_parameter(core, cutUtf16(it.key(), 128).toUtf8().constData(),
                            cutUtf16(operationParameterText(it.value(), QString()), 32768).toUtf8().constData());
  }
  kolo_core_execute(core, request.name.toUtf8().constData());
  const int status = kolo_core_last_status(core);
  const CoreOperationReply reply = coreOperationReply(status, text(kolo_core_last_message(core)),
                                                      QByteArray(kolo_core_last_reply(core)));
  httpStatus = status;
  traceRejectedOperation(reply.reply, status);
  if (reply.success) refreshPublishedState();
  return reply.reply;
}

void KoloQtQuickOperatorState::traceRejectedOperation(const QJsonObject& reply, int status) const {
  QJsonObject summary = summarizePrimitiveDiagnostics(reply);
  if (summary.isEmpty()) return;
  summary.insert(QStringLiteral("statusCode"), status);
  IoOperationTrace span(QStringLiteral("core.command.rejected"));
  span.finish(QStringLiteral("rejected"), summary);
}

std::optional<QJsonObject> KoloQtQuickOperatorState::runHostOperation(const RemoteOperationRequest& request,
                                                                      int& httpStatus) {
  const QString& name = request.name;
  const QJsonObject& parameters = request.parameters;
  const auto statusReply = [this] { return okReply(status_.status); };
  if (name == QLatin1String("filler_state")) {
    return QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")},
                       {QStringLiteral("mode"), fillerMode()},
                       {QStringLiteral("shuffle"), fillerShuffle()},
                       {QStringLiteral("volume"), fillerVolume()},
                       {QStringLiteral("deckAStatus"), fillerDeckAStatus()},
                       {QStringLiteral("deckBStatus"), fillerDeckBStatus()}};
  }
  if (name == QLatin1String("app_show_window") || name == QLatin1String("app_focus_window")) {
    return okReply(QStringLiteral("Main window is available"));
  }
  if (name == QLatin1String("app_hide_window")) {
    httpStatus = 409;
    return remoteErrorJson(QStringLiteral("Remote clients cannot hide the operator window"));
  }
  if (name == QLatin1String("app_status_message")) {
    setStatusText(sanitizeOperationText(operationParameterText(parameters.value(QStringLiteral("message")), {}), 160));
    return statusReply();
  }
  if (name == QLatin1String("app_audience_show")) {
    showAudience();
    return statusReply();
  }
  if (name == QLatin1String("media_set_folder") || name == QLatin1String("media_rebuild_library")) {
    if (libraryState_.mediaIndexing) {
      httpStatus = 409;
      return remoteBusyJson(mediaIndexProgressTextValue());
    }
    const QString key = parameters.contains(QStringLiteral("path")) ? QStringLiteral("path") : QStringLiteral("folder");
    const QString folder = operationParameterText(parameters.value(key), QString()).trimmed();
    const QStringList active = settings_.mediaFolders.activeMediaFolders;
    startMediaIndexRebuild(!active.isEmpty() ? active
                           : folder.isEmpty() ? QStringList{}
                                              : QStringList{QDir::cleanPath(folder)});
    httpStatus = libraryState_.mediaIndexing ? 202 : 422;
    return QJsonObject{
        {QStringLiteral("status"), libraryState_.mediaIndexing ? QStringLiteral("accepted") : QStringLiteral("error")},
        {QStringLiteral("message"), status_.status}};
  }
  return std::nullopt;
}

}  // namespace kolo::qtquick
