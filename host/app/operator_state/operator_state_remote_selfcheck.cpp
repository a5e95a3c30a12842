// The self-check of the singer request road: a rotation singer's account,
// the operator's code and regular flag, refused and accepted requests, and
// the server on loopback and on a port in use.
#include "operator_state/operator_state.h"

#include "queue/singer_names.h"
#include "singer_store/remote_singer_store.h"

#include "api/kolo_core.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QUuid>

#include <optional>

namespace kolo::qtquick {
namespace {

const QString kFixedCode = QStringLiteral("907182");
const QString kPeer = QStringLiteral("127.0.0.1");

QJsonObject readSingers() { return KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()).readDocument(); }

int indexOfKey(const QVariantList& rows, const QString& field, const QString& key) {
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].toMap().value(field).toString() == key) return i;
  }
  return -1;
}

// The "venueRegular" of the first row with the key; nothing when none has it.
std::optional<bool> regularOf(const QVariantList& rows, const QString& key) {
  const int index = indexOfKey(rows, QStringLiteral("singerKey"), key);
  if (index < 0) return std::nullopt;
  return rows[index].toMap().value(QStringLiteral("venueRegular")).toBool();
}

QString firstState(const QVariantList& rows) {
  return rows.isEmpty() ? QString() : rows.first().toMap().value(QStringLiteral("state")).toString();
}

}  // namespace

// Stand-in until the workflow self-checks land: a demo rotation and library
// for the checks that need one.
void KoloQtQuickOperatorState::seedMockShow() {
  kolo_core* core = core_.get();
  if (!core) return;
  if (kolo_core_song_count(core) == 0) {
    kolo_core_add_song(core, "/demo/Kolo Demo Song.mp3", "Kolo Demo Song", "Kolo Demo Band", "mp3");
    kolo_core_add_song(core, "/demo/Second Demo Song.mp3", "Second Demo Song", "Kolo Demo Band", "mp3");
    if (++libraryRevision_ == 0) ++libraryRevision_;
  }
  for (const char* name : {"Alex", "Jamie"}) {
    if (remoteSingerIdByName(core, QString::fromLatin1(name)) <= 0) kolo_core_add_singer(core, name);
  }
  refreshPublishedState();
}

bool KoloQtQuickOperatorState::runRemoteQueueSelfCheck() {
  kolo_core* core = core_.get();
  if (!core) return false;
  seedMockShow();
  remoteQueue_ = {};
  const QString name = QStringLiteral("Remote Smoke %1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
  const QString key = kolo::queue::statisticsSingerKey(name);
  addSinger(name);
  rebuildRemoteSingerRows();
  const QString failure = remoteQueueSelfCheckFailure(name, key);
  // A run on the real data folder leaves no account with the fixed code behind.
  if (qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed().isEmpty()) {
    KoloRemoteSingerStore(KoloRemoteSingerStore::filePath()).removeSinger(remoteSingerScope(), key);
  }
  if (failure.isEmpty()) return true;
  qWarning("Remote queue lifecycle smoke failed: %s", qUtf8Printable(failure));
  return false;
}

QString KoloQtQuickOperatorState::remoteQueueSelfCheckFailure(const QString& name, const QString& key) {
  kolo_core* core = core_.get();
  const int queueCount = int(queueRows().size());
  if (kolo_core_song_count(core) == 0 || kolo_core_song_id(core, 0) < 1) {
    return QStringLiteral("fixture did not load a valid song id");
  }
  const int songId = kolo_core_song_id(core, 0);
  const quint64 revision = libraryRevision_;
  int status = 0;

  // Step 1: the rotation singer's reserved account.
  const QVariantList singerRows = remoteSingerRows();
  const int reserved = indexOfKey(singerRows, QStringLiteral("key"), key);
  const bool unset = reserved >= 0 && !singerRows[reserved].toMap().value(QStringLiteral("hasCode")).toBool();
  status = 200;
  const QJsonObject check = remoteSingerCheckJson(name, status);
  if (!unset || status != 200 || check.value(QStringLiteral("available")).toBool()) {
    return QStringLiteral("live singer identity was not reserved in the remote singer repo");
  }
  const QJsonObject login =
      remoteSingerLoginJson({{QStringLiteral("singer"), name}, {QStringLiteral("code"), kFixedCode}}, status);
  if (status != 403 || !login.value(QStringLiteral("message")).toString().contains(QLatin1String("not set"),
                                                                                    Qt::CaseInsensitive)) {
    return QStringLiteral("unset singer code did not tell the singer to ask the DJ");
  }
  const int row = indexOfKey(remoteSingerRows(), QStringLiteral("key"), key);
  resetRemoteSingerCode(row, kFixedCode, kFixedCode);
  if (!remoteSingerCodeConfigured(readSingers(), name)) {
    return QStringLiteral("DJ code reset did not enable remote singer login");
  }
  setRemoteSingerVenueRegular(row, true);
  if (!remoteSingerVenueRegular(readSingers(), name)) {
    return QStringLiteral("venue regular flag did not persist on singer identity");
  }

  // Step 2: requests that must fail.
  const QString refused = QStringLiteral("Remote Smoke");
  QJsonObject reply = remoteQueueJson({{QStringLiteral("singer"), refused},
                                       {QStringLiteral("songId"), songId},
                                       {QStringLiteral("libraryRevision"), double(revision + 1)}},
                                      kPeer, status);
  if (status != 409 || reply.value(QStringLiteral("status")).toString() != QLatin1String("error") ||
      firstState(remoteQueueRequestRows()) != QLatin1String("failed")) {
    return QStringLiteral("stale revision request was not recorded as failed");
  }
  retryRemoteQueueRequest(0);
  if (firstState(remoteQueueRequestRows()) != QLatin1String("failed")) {
    return QStringLiteral("retry of stale request was not recorded as failed");
  }
  removeRemoteQueueRequest(0);
  if (!remoteQueueRequestRows().isEmpty()) return QStringLiteral("removing failed request left request rows behind");
  reply = remoteQueueJson({{QStringLiteral("singer"), refused},
                           {QStringLiteral("query"), QStringLiteral("No Such Remote Smoke Song")}},
                          kPeer, status);
  if (status != 422 || reply.value(QStringLiteral("status")).toString() != QLatin1String("error") ||
      firstState(remoteQueueRequestRows()) != QLatin1String("failed")) {
    return QStringLiteral("missing song request was not recorded as failed");
  }

  // Step 3: a request's life.
  const QJsonObject request{{QStringLiteral("singer"), name},
                            {QStringLiteral("singerCode"), kFixedCode},
                            {QStringLiteral("songId"), songId},
                            {QStringLiteral("libraryRevision"), double(revision)}};
  reply = remoteQueueJson(request, kPeer, status);
  const QVariantMap pending = remoteQueueRequestRows().value(0).toMap();
  if (status != 202 || reply.value(QStringLiteral("status")).toString() != QLatin1String("pending") ||
      queueRows().size() != queueCount || pending.value(QStringLiteral("state")).toString() != QLatin1String("pending") ||
      !pending.value(QStringLiteral("venueRegular")).toBool() || !pending.value(QStringLiteral("canAdd")).toBool()) {
    return QStringLiteral("accepted request was not recorded as addable pending");
  }
  acceptRemoteQueueRequest(0);
  if (queueRows().size() != queueCount + 1 || firstState(remoteQueueRequestRows()) != QLatin1String("queued")) {
    return QStringLiteral("adding pending request did not enter the queue");
  }
  if (regularOf(queueRows(), key) != true) return QStringLiteral("queued singer row did not inherit venue regular status");
  setRemoteSingerVenueRegular(row, false);
  if (storedRemoteSingerVenueRegular(name) || regularOf(this->singerRows(), key) != false ||
      regularOf(queueRows(), key) != false || remoteQueueRequestRows().isEmpty() ||
      remoteQueueRequestRows().first().toMap().value(QStringLiteral("venueRegular")).toBool()) {
    return QStringLiteral("venue regular update did not propagate across singer projections");
  }
  remoteQueueJson(request, kPeer, status);
  denyRemoteQueueRequest(0);
  if (firstState(remoteQueueRequestRows()) != QLatin1String("denied")) {
    return QStringLiteral("denying request did not retain processed history");
  }
  clearRemoteQueueRequests();
  if (!remoteQueue_.rows.isEmpty() || !remoteQueue_.payloads.isEmpty()) {
    return QStringLiteral("clearing request log left data behind");
  }

  // Step 4: the server on loopback, then on a port in use.
  const bool wasEnabled = remoteQueueEnabled();
  const int notedPort = remoteQueuePort();
  stopRemoteQueue();
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return QStringLiteral("could not reserve a loopback probe port");
  settings_.remoteQueue.remoteQueuePort = probe.serverPort();
  probe.close();
  qputenv("KOLO_REMOTE_LOOPBACK", "1");
  startRemoteQueue();
  const bool loopbackStarted = remoteQueueEnabled() && remoteServer_->isListening() &&
                               remoteQueueStatus().contains(QLatin1String("listening"), Qt::CaseInsensitive);
  stopRemoteQueue();
  QTcpServer collision;
  if (!collision.listen(QHostAddress::LocalHost, 0)) return QStringLiteral("could not reserve a collision probe port");
  settings_.remoteQueue.remoteQueuePort = collision.serverPort();
  startRemoteQueue();
  const bool collisionAccepted =
      (!remoteQueueEnabled() && remoteQueueStatus().contains(QLatin1String("failed"), Qt::CaseInsensitive)) ||
      (remoteQueueEnabled() && remoteServer_->isListening());
  collision.close();
  settings_.remoteQueue.remoteQueuePort = notedPort;
  if (wasEnabled) {
    startRemoteQueue();
  } else {
    stopRemoteQueue();
  }
  seedMockShow();
  if (!loopbackStarted) return QStringLiteral("remote queue server did not start on loopback");
  if (!collisionAccepted) return QStringLiteral("port collision behavior was not accepted");
  return {};
}

}  // namespace kolo::qtquick
