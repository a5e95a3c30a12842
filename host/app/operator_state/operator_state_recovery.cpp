// Saving the event: capture on the GUI thread, write on the recovery writer's
// thread, results applied in ticket order.
#include "operator_state/operator_state.h"

#include "decoded_audio/tap_pacing.h"

#include "handles/kolo_core_handles.h"
#include "recovery/recovery_archives.h"
#include "recovery/recovery_files.h"
#include "recovery/recovery_snapshot.h"
#include "recovery/session_name.h"
#include "trace/session_trace.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace kolo::qtquick {
namespace {

constexpr int kAutosaveDelayMs = 750;
// A busy show restarts the delay with every change; it is never left unsaved longer.
constexpr qint64 kAutosaveCeilingMs = 5000;
constexpr qint64 kAutosaveTraceSpacingMs = 29999;

QDateTime validOrNow(const QDateTime& time) { return time.isValid() ? time : QDateTime::currentDateTime(); }

int snapshotSingerIdAt(const kolo_event_snapshot* snapshot, int index) {
  kolo_singer_view view{};
  if (index < 0 || !kolo_event_snapshot_singer(snapshot, index, &view)) return 0;
  return static_cast<int>(view.singer_id);
}

}  // namespace

QString KoloQtQuickOperatorState::sessionDisplayName() const {
  return kolo::qtquick::sessionDisplayName(recoverySave_.sessionCustomName, profileName(),
                                            recoverySave_.sessionStartedAt);
}

QString KoloQtQuickOperatorState::sessionStartedAtIso() const {
  return validOrNow(recoverySave_.sessionStartedAt).toString(Qt::ISODateWithMs);
}

QString KoloQtQuickOperatorState::sessionStartText() const {
  return QLocale::system().toString(validOrNow(recoverySave_.sessionStartedAt), QLocale::LongFormat);
}

void KoloQtQuickOperatorState::wireEventAutosave() {
  connect(this, &KoloQtQuickOperatorState::singerRowsChanged, this, [this] { scheduleRecoveryAutosave(); });
  connect(this, &KoloQtQuickOperatorState::queueRowsChanged, this, [this] { scheduleRecoveryAutosave(); });
}

void KoloQtQuickOperatorState::scheduleRecoveryAutosave() {
  if (!session_.ready || session_.recoveryProtected || !recoveryAutosaveTimer_) return;
  if (!recoverySave_.firstUnsavedChange.isValid()) recoverySave_.firstUnsavedChange.start();
  const qint64 left = kAutosaveCeilingMs - recoverySave_.firstUnsavedChange.elapsed();
  recoveryAutosaveTimer_->start(static_cast<int>(std::clamp<qint64>(left, 0, kAutosaveDelayMs)));
}

void KoloQtQuickOperatorState::setRecoverySentence(const QString& sentence) {
  session_.recoveryStatus = sentence;
  status_.status = sentence;
}

void KoloQtQuickOperatorState::protectForUnownedEvent() {
  session_.recoveryProtected = true;
  setRecoverySentence(recoveryWriter_->lockMessage());
  if (shuttingDown_.load()) return;
  emit recoveryStateChanged();
  refreshPlaybackControls();
}

QJsonObject KoloQtQuickOperatorState::recoverySessionDocument(int selectedSingerId) const {
  return QJsonObject{
      {QStringLiteral("schemaVersion"), kRecoverySchemaVersion},
      {QStringLiteral("sessionName"), sessionDisplayName()},
      {QStringLiteral("sessionCustomName"), recoverySave_.sessionCustomName},
      {QStringLiteral("sessionStartedAt"), sessionStartedAtIso()},
      // No DJ profile store is loaded yet, so the session belongs to the default one.
      {QStringLiteral("profileId"), QStringLiteral("default")},
      {QStringLiteral("profileName"), profileName()},
      {QStringLiteral("mediaFolder"), mediaFolder()},
      {QStringLiteral("musicVolume"), musicVolume()},
      {QStringLiteral("playbackPositionMilliseconds"), playbackPositionMilliseconds()},
      {QStringLiteral("currentPerformanceCompleted"), false},
      {QStringLiteral("currentArchive"), currentArchiveRecoveryRecord()},
      {QStringLiteral("selectedSingerIndex"), rows_.selectedSingerIndex},
      {QStringLiteral("selectedSingerId"), selectedSingerId},
      {QStringLiteral("fillerMode"), settings_.filler.fillerMode},
      {QStringLiteral("fillerDeckMode"), settings_.filler.fillerDeckMode},
      {QStringLiteral("fillerVolume"), settings_.filler.fillerVolume},
      {QStringLiteral("fillerTracks"), QJsonArray::fromStringList(settings_.filler.fillerTracks)},
      {QStringLiteral("fillerCurrentIndex"), settings_.filler.fillerDeckAIndex}};
}

// A show left in the files by an earlier run and never loaded (automatic
// loading off, or the restore skipped) is archived before the first write
// over it, so it is never lost.
bool KoloQtQuickOperatorState::secureSavedShow() {
  if (recoverySave_.savedShowSecured) return true;
  const EventRecoveryFiles files = eventRecoveryFiles(qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT"));
  if (!recoveryFilesHoldAShow(files) ||
      writeRecoveryArchive(files, kRecoveryArchiveKeepCount, kRecoveryArchiveMaxBytes)) {
    recoverySave_.savedShowSecured = true;
    return true;
  }
  session_.recoveryProtected = true;
  setRecoverySentence(QStringLiteral("Could not verify a recovery archive; the current session was kept"));
  emit recoveryStateChanged();
  refreshPlaybackControls();
  return false;
}

void KoloQtQuickOperatorState::saveEventRecovery() {
  if (edits_.sessionRestoreRunning || !core_ || !recoveryWriter_) return;
  if (!recoveryWriter_->locked()) {
    protectForUnownedEvent();
    return;
  }
  recoveryAutosaveTimer_->stop();
  const bool automatic = session_.autosaving;
  if (session_.recoveryProtected) {
    if (automatic) return;
    setRecoverySentence(QStringLiteral("Saved session is protected; restore, archive, or discard it first"));
    emit changed();
    return;
  }
  if (!secureSavedShow()) return;
  QElapsedTimer clock;
  clock.start();
  EventInput input;
  input.eventSnapshot = captureEventSnapshot(core_.get());
  if (!input.eventSnapshot) {
    setRecoverySentence(QStringLiteral("Event recovery capture failed: %1")
                            .arg(QString::fromUtf8(kolo_core_last_error(core_.get()))));
    emit recoveryStateChanged();
    refreshPlaybackControls();
    return;
  }
  recoverySave_.firstUnsavedChange.invalidate();
  const auto singerCount = kolo_event_snapshot_singer_count(input.eventSnapshot.get());
  input.sessionDocument =
      recoverySessionDocument(snapshotSingerIdAt(input.eventSnapshot.get(), rows_.selectedSingerIndex));
  input.singerStates = settings_.singerStates;
  input.singerEnteredAt = edits_.singerAddedAtTimes;
  input.entryQueuedAt = edits_.queuedAtTimes;
  recoverySave_.latestSubmittedTicket = recoveryWriter_->submitEvent(std::move(input), automatic);
  recordTimingSample(QStringLiteral("Recovery.Capture"), static_cast<double>(clock.nsecsElapsed()) / 1e6,
                     QStringLiteral("%1 singers").arg(singerCount));
  if (!automatic) refreshRecoveryWriterStatus(true);
}

void KoloQtQuickOperatorState::onRecoveryWriteResult(const KoloRecoveryWriter::Result& result) {
  // A result that arrives after shutdown is discarded.
  if (shuttingDown_.load()) return;
  applyRecoveryWriteResult(result);
}

void KoloQtQuickOperatorState::applyRecoveryWriteResult(const KoloRecoveryWriter::Result& result) {
  if (result.ticket == 0 || result.ticket < recoverySave_.latestSubmittedTicket ||
      result.ticket <= recoverySave_.lastAppliedTicket) {
    return;
  }
  recoverySave_.lastAppliedTicket = result.ticket;
  recordTimingSample(QStringLiteral("Recovery.Write"), result.durationMs,
                     QStringLiteral("%1 singers, %2 queue").arg(result.singerCount).arg(result.queueCount));
  if (result.ok) {
    session_.recoveryAvailable = true;
    session_.recoveryStatus =
        result.automatic ? QStringLiteral("Event recovery autosaved") : QStringLiteral("Event recovery saved");
    if (!result.automatic) status_.status = session_.recoveryStatus;
    const qint64 now = monotonicMilliseconds();
    if (!result.automatic || now - recoverySave_.lastSavedTraceMs > kAutosaveTraceSpacingMs) {
      writeSessionTraceEvent(QStringLiteral("recovery.saved"), {{QStringLiteral("automatic"), result.automatic},
                                                                {QStringLiteral("singers"), result.singerCount},
                                                                {QStringLiteral("queue"), result.queueCount}});
      recoverySave_.lastSavedTraceMs = now;
    }
  } else {
    if (result.protectedSession) session_.recoveryProtected = true;
    setRecoverySentence(QStringLiteral("Event recovery save failed: %1").arg(result.message));
    writeSessionTraceEvent(QStringLiteral("recovery.save.error"), {{QStringLiteral("error"), result.message}});
  }
  if (shuttingDown_.load()) return;
  emit recoveryStateChanged();
  refreshPlaybackControls();
}

bool KoloQtQuickOperatorState::refreshRecoveryWriterStatus(bool strict) {
  if (!recoveryWriter_) return true;
  const KoloRecoveryWriter::Result last = recoveryWriter_->status();
  if (!recoveryWriter_->locked()) {
    protectForUnownedEvent();
    return false;
  }
  applyRecoveryWriteResult(last);
  return !(strict && last.ticket != 0 && !last.ok);
}

}  // namespace kolo::qtquick
