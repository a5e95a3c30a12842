// The local control socket on the operator state: starting it while this
// process owns the event, taking connections, and running each command
// through the operations the operator window uses.
#include "operator_state/operator_state.h"

#include "local_control/local_control_commands.h"
#include "local_control/local_control_server.h"
#include "private_files/atomic_file.h"
#include "trace/session_trace.h"

#include "api/kolo_core.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QTimer>
#include <QUuid>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::startLocalControl() {
  const QString descriptorPath = runtimeControlPath();
  localControlServerName_ = localControlServerName(descriptorPath);
  localControlToken_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
  QLocalServer::removeServer(localControlServerName_);
  localControlServer_->setSocketOptions(QLocalServer::UserAccessOption);
  const bool listening = localControlServer_->listen(localControlServerName_);
  const RuntimeControlDescriptor descriptor = runtimeControlDescriptor(
      listening, localControlServerName_, localControlServer_->fullServerName(), localControlToken_,
      QCoreApplication::applicationPid(), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
      localControlServer_->errorString());
  QDir().mkpath(QFileInfo(descriptorPath).absolutePath());
  // Owner-only before the token's first byte is written; a file that cannot be written is skipped.
  private_files::writeFileAtomically(descriptorPath, QJsonDocument(descriptor.document).toJson(QJsonDocument::Indented));
  writeSessionTraceEvent(descriptor.traceEvent, {{QStringLiteral("server"), localControlServerName_},
                                                 {QStringLiteral("descriptor"), descriptorPath}});
}

void KoloQtQuickOperatorState::handleLocalControlConnection() {
  acceptLocalControlConnection(*localControlServer_, localControlPending_, localControlLimits(),
                               [this](const QJsonObject& command, int& statusCode) {
                                 return handleLocalControlCommand(command, statusCode);
                               });
}

LocalControlSnapshot KoloQtQuickOperatorState::localControlSnapshot() const {
  LocalControlSnapshot s;
  s.playbackStatus = playbackStatus();
  s.currentSinger = currentSinger();
  s.currentTitle = currentTitle();
  s.currentArtist = currentArtist();
  s.currentPath = currentPath();
  s.currentCdgPath = currentCdgPath();
  s.positionMs = playbackPositionMilliseconds();
  s.durationMs = playbackDurationMilliseconds();
  s.tempo = playbackTempo();
  s.keySemitones = playbackKeySemitones();
  s.lyricsSyncMs = lyricsSyncMilliseconds();
  s.singerCount = singerCount();
  s.queueCount = static_cast<int>(queueRows().size());
  s.historyCount = core_ ? kolo_core_history_count(core_.get()) : 0;
  s.recoveryAvailable = recoveryAvailable();
  s.recoveryProtected = recoveryProtected();
  s.recoveryStatus = recoveryStatus();
  s.fillerMode = fillerMode();
  s.fillerTrackCount = static_cast<int>(fillerTracks().size());
  s.fillerDeckAStatus = fillerDeckAStatus();
  s.fillerDeckBStatus = fillerDeckBStatus();
  s.mediaWorkInProgress = mediaLibraryBusy();
  s.diagnosticsFolder = diagnosticsFolder();
  s.diagnosticsRows = diagnosticsRows();
  return s;
}

QJsonObject KoloQtQuickOperatorState::handleLocalControlCommand(const QJsonObject& command, int& statusCode) {
  using C = LocalControlCommand;
  using F = LocalControlFamily;
  const ParsedLocalControlCommand parsed = parseLocalControlCommand(command, localControlToken_);
  if (!parsed.accepted) {
    statusCode = parsed.statusCode;
    return parsed.errorReply;
  }
  const C which = localControlCommandFromName(parsed.name);
  const LocalControlFamilyInfo family = localControlCommandFamily(which);
  switch (family.family) {
    case F::None:
      statusCode = 400;
      return localControlErrorResponse(QStringLiteral("Unknown local control command"));
    case F::State:
      return localControlStateJson(localControlSnapshot(), family.includeDiagnosticsRows);
    case F::SingerList:
      return localControlListResponse(QStringLiteral("singers"), singerRows());
    case F::QueueList:
      return localControlListResponse(QStringLiteral("queue"), queueRows());
    case F::Playback:
      return localControlPlaybackJson(localControlSnapshot());
    case F::StatusProbe:
      return localControlCommandStatus(parsed.name, localControlSnapshot());
    case F::SessionSave: {
      QJsonObject reply;
      runLocalControlCheckpoint(reply, localControlSavePlan(which), statusCode);
      return reply;
    }
    case F::Transport: {
      const bool playing = playbackStatus() == QLatin1String("playing");
      if ((which == C::Pause && playing) || (which == C::Resume && !playing)) playPause();
      if (which == C::Stop) stopPlayback();
      return localControlOkResponse(status());
    }
    case F::Edit:
      break;
  }
  const LocalControlSingerArguments a = localControlSingerArguments(which, parsed.parameters);
  switch (which) {
    case C::SingerAdd: addSinger(a.text); break;
    case C::SingerRename: renameSinger(a.index, a.text); break;
    case C::SingerDelete: deleteSinger(a.index); break;
    case C::SingerState: updateSingerState(a.index, a.text); break;
    case C::SingerClearQueue: clearSingerQueue(a.index); break;
    case C::SingerMove: moveSinger(a.index, a.direction); break;
    // Never starts playback by itself; a loaded performance asks the window first.
    case C::QueueActivate: requestQueueActivation(a.index, false); break;
    case C::QueueRemove: removeQueueEntry(a.index); break;
    case C::QueueMove: moveQueueEntry(a.index, a.direction); break;
    case C::QueueClear: clearQueue(); break;
    case C::QueueToSinger: moveQueueEntryToSinger(a.index, a.singerIndex); break;
    default: break;
  }
  return localControlOkResponse(status());
}

void KoloQtQuickOperatorState::runLocalControlCheckpoint(QJsonObject& reply, const LocalControlSavePlan& plan,
                                                         int& statusCode) {
  const bool wasAutosaving = session_.autosaving;
  session_.autosaving = plan.quietSave;
  saveEventRecovery();
  session_.autosaving = wasAutosaving;
  // Waits for the writer's last result.
  if (session_.recoveryProtected || !refreshRecoveryWriterStatus(true)) {
    statusCode = 409;
    reply = localControlErrorResponse(recoveryStatus());
    return;
  }
  if (plan.failureBundle) {
    reply = failureBundleSnapshot(localControlSnapshot());
    return;
  }
  if (plan.exit) {
    // After this reply has been written.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  }
  reply = localControlOkResponse(plan.message.isEmpty() ? recoveryStatus() : plan.message);
}

}  // namespace kolo::qtquick
