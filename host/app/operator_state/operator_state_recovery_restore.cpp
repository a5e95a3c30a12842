// Restoring the saved event: the rebuild runs on a fresh core in the
// background and replaces the live event only when it is exact.
#include "operator_state/operator_state.h"

#include "library/index_import.h"

#include "api/kolo_core.h"
#include "handles/kolo_core_handles.h"
#include "recovery/recovery_files.h"
#include "recovery/recovery_file_read.h"
#include "recovery/recovery_file_write.h"
#include "recovery/recovery_rebuild.h"
#include "recovery/recovery_snapshot.h"
#include "recovery/restored_settings.h"
#include "settings/media_folder_settings.h"
#include "song_index/song_index_controller.h"
#include "trace/session_trace.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTimer>

#include <memory>
#include <utility>

namespace kolo::qtquick {
namespace {

constexpr int kCoreSwapRetryMs = 20;

std::optional<QJsonObject> readUsableSnapshot(const QString& path) {
  const std::optional<QByteArray> bytes = readRecoveryFileBytes(path);
  if (!bytes || bytes->isEmpty() || bytes->size() > kRecoverySnapshotByteLimit) return std::nullopt;
  const QJsonDocument parsed = QJsonDocument::fromJson(*bytes);
  if (!parsed.isObject() || !validateRecoverySnapshot(parsed.object())) return std::nullopt;
  return parsed.object();
}

}  // namespace

void KoloQtQuickOperatorState::restoreEventRecovery() { requestRecoveryRestore(false); }

void KoloQtQuickOperatorState::requestRecoveryRestore(bool afterStartup) {
  writeSessionTraceEvent(QStringLiteral("recovery.restore.request"));
  if (!ensureEventEditable() || !refreshRecoveryWriterStatus(false)) return;
  recoveryAutosaveTimer_->stop();
  const EventRecoveryFiles files = eventRecoveryFiles(qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT"));
  const bool anyFile = QFileInfo::exists(files.recoveryFile) || QFileInfo::exists(files.backupFile);
  std::optional<QJsonObject> document = readUsableSnapshot(files.recoveryFile);
  const bool fromBackup = !document;
  if (!document) document = readUsableSnapshot(files.backupFile);
  if (!document) {
    writeSessionTraceEvent(QStringLiteral("recovery.restore.unavailable"));
    session_.recoveryAvailable = anyFile;
    session_.recoveryProtected = anyFile;
    setRecoverySentence(anyFile ? QStringLiteral("Saved session is corrupt and protected from overwrite")
                                : QStringLiteral("No event recovery file"));
    emit changed();
    return;
  }
  if (afterStartup) document->insert(QStringLiteral("musicVolume"), masterVolumeAtStartup());
  const bool ok = restoreEventRecoveryDocument(*document, fromBackup, {}, afterStartup);
  writeSessionTraceEvent(QStringLiteral("recovery.restore.result"),
                         {{QStringLiteral("ok"), ok},
                          {QStringLiteral("backup"), fromBackup},
                          {QStringLiteral("protected"), session_.recoveryProtected}});
}

void KoloQtQuickOperatorState::restoreRecoveryArchive(int row) {
  if (!ensureEventEditable() || !refreshRecoveryWriterStatus(false)) return;
  recoveryAutosaveTimer_->stop();
  if (row < 0 || row >= recoverySave_.archivePaths.size()) return;
  const EventRecoveryFiles files = eventRecoveryFiles(qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT"));
  const QString chosen = QDir(recoverySave_.archivePaths.at(row)).filePath(QStringLiteral("event-recovery.json"));
  const std::optional<QJsonObject> document = readUsableSnapshot(chosen);
  const std::optional<QByteArray> bytes = document ? readRecoveryFileBytes(chosen) : std::nullopt;
  auto report = [this](const QString& sentence) {
    status_.status = sentence;
    emit changed();
  };
  if (!bytes) return report(QStringLiteral("Selected recovery archive did not validate"));
  // Whatever the files hold is kept first, also a show that was never loaded.
  if (QFileInfo::exists(files.recoveryFile) && !archiveCurrentEventRecovery(nullptr)) {
    return report(QStringLiteral("Current session could not be preserved; archive restore was cancelled"));
  }
  if (bytes->isEmpty() || !writeRecoveryFileAtomically(files.recoveryFile, *bytes) ||
      !writeRecoveryFileAtomically(files.backupFile, *bytes)) {
    return report(QStringLiteral("Selected recovery archive did not validate"));
  }
  session_.recoveryAvailable = true;
  session_.recoveryProtected = false;
  recoverySave_.savedShowSecured = true;
  // The files now hold only archived data: a failed rebuild need not protect them.
  recoverySave_.protectionAfterFailedRestore = false;
  if (!restoreEventRecoveryDocument(*document, false, [this] { refreshRecoveryArchives(); }, false)) {
    recoverySave_.protectionAfterFailedRestore.reset();
    refreshRecoveryArchives();
  }
}

QStringList KoloQtQuickOperatorState::recoveryMediaFolderCandidates(const QJsonObject& document) const {
  const QSettings own;
  const QSettings legacy(QStringLiteral("kolo"), QStringLiteral("Kolo"));
  const QSettings legacyQuick(QStringLiteral("kolo"), QStringLiteral("Kolo.QtQuick"));
  return mediaFolderCandidates(document.value(QStringLiteral("mediaFolder")).toString(), mediaFolder(), own, legacy,
                               legacyQuick);
}

bool KoloQtQuickOperatorState::restoreEventRecoveryDocument(const QJsonObject& document, bool fromBackup,
                                                            std::function<void()> completion, bool afterStartup) {
  if (shuttingDown_.load() || libraryState_.mediaIndexing || edits_.sessionRestoreRunning ||
      edits_.importingDroppedSongs || !refreshRecoveryWriterStatus(false)) {
    return false;
  }
  recoveryAutosaveTimer_->stop();
  auto workspace = std::make_shared<RecoveryRestoreWorkspace>();
  const QStringList candidates = recoveryMediaFolderCandidates(document);
  edits_.sessionRestoreRunning = true;
  session_.recoveryProtected = true;
  const int generation = ++edits_.sessionRestoreGeneration;
  status_.status = afterStartup
                       ? QStringLiteral("Restoring your last session. This may take a few moments because Kolo closed unexpectedly.")
                       : QStringLiteral("Restoring your saved session. This may take a few moments while Kolo checks the media.");
  emit changed();
  // The saved index, when it covers the session's media folder.
  const RecoveryLibraryLoader loadLibrary = [indexRoot = fuzzyIndexCacheDirectory()](kolo_core* core,
                                                                                     const QString& mediaFolder) {
    return importTracks(core, indexRoot, mediaFolder) > 0;
  };
  runMediaCheck(
      [this, document, workspace, loadLibrary, candidates] {
        return applyRecoveryDocument(document, *workspace, loadLibrary, candidates, shuttingDown_);
      },
      [this, document, fromBackup, workspace, completion = std::move(completion), generation](const QVariantMap& result) {
        finishRecoveryRestore(result, document, fromBackup, workspace, completion, generation);
      },
      KoloMediaWorkQueue::GeneralLane);
  return true;
}

void KoloQtQuickOperatorState::finishRecoveryRestore(const QVariantMap& result, const QJsonObject& document,
                                                     bool fromBackup,
                                                     const std::shared_ptr<RecoveryRestoreWorkspace>& workspace,
                                                     const std::function<void()>& completion, int generation) {
  if (shuttingDown_.load() || generation != edits_.sessionRestoreGeneration) return;
  const bool failed = result.contains(QStringLiteral("error"));
  if (!failed && mediaLibraryBusy()) {
    // Library work still holds the live core; it is replaced only once that work is done.
    QTimer::singleShot(kCoreSwapRetryMs, this, [=, this] {
      finishRecoveryRestore(result, document, fromBackup, workspace, completion, generation);
    });
    return;
  }
  edits_.sessionRestoreRunning = false;
  const std::optional<bool> protectionAfterFailure = std::exchange(recoverySave_.protectionAfterFailedRestore, std::nullopt);
  if (failed) {
    if (protectionAfterFailure) session_.recoveryProtected = *protectionAfterFailure;
    setRecoverySentence(result.value(QStringLiteral("error")).toString());
    emit changed();
    const bool emptyLibrary = !core_ || kolo_core_song_count(core_.get()) == 0;
    if (emptyLibrary && QFileInfo(mediaFolder()).isDir()) QTimer::singleShot(0, this, [this] { checkSavedLibraryCache(); });
    return;
  }
  const QString folder =
      result.value(QStringLiteral("mediaFolder"), document.value(QStringLiteral("mediaFolder")).toString()).toString();
  applyRestoredEvent(document, fromBackup, *workspace, folder, completion);
}

void KoloQtQuickOperatorState::applyRestoredEvent(const QJsonObject& document, bool fromBackup,
                                                  RecoveryRestoreWorkspace& workspace, const QString& folder,
                                                  const std::function<void()>& completion) {
  core_.reset(workspace.core.release());
  rows_.builtQueueRevision.reset();
  readSavedArchiveRecord(document);
  resetOperatorHistory();
  settings_.singerStates = workspace.singerStates;
  edits_.singerAddedAtTimes = workspace.enteredAt;
  // Restored entries have new ids: their saved times follow them, nothing of the replaced event does.
  edits_.queuedAtTimes.clear();
  const QJsonArray queue = document.value(QStringLiteral("queue")).toArray();
  for (int i = 0; i < queue.size() && i < kolo_core_queue_count(core_.get()); ++i) {
    const qint64 queuedAt = static_cast<qint64>(queue.at(i).toObject().value(QStringLiteral("queuedAt")).toDouble(0));
    if (queuedAt > 0) edits_.queuedAtTimes.insert(kolo_core_queue_entry_id(core_.get(), i), queuedAt);
  }

  settings_.mediaFolders.mediaFolder = folder;
  const QString source = normalizeMediaFolderPath(folder);
  if (!source.isEmpty() && !settings_.mediaFolders.mediaFolders.contains(source)) {
    settings_.mediaFolders.mediaFolders.append(source);
  }
  if (!source.isEmpty() && settings_.mediaFolders.activeMediaFolders.isEmpty()) {
    settings_.mediaFolders.activeMediaFolders = {source};
  }

  const int savedSelected = document.value(QStringLiteral("selectedSingerId")).toInt(0);
  const int selectedId = workspace.singerIdMap.value(savedSelected, 0);
  int selectedIndex = document.value(QStringLiteral("selectedSingerIndex")).toInt(-1);
  for (int i = 0; selectedId > 0 && i < kolo_core_singer_count(core_.get()); ++i) {
    if (kolo_core_singer_id(core_.get(), i) == selectedId) selectedIndex = i;
  }
  rows_.selectedSingerIndex = selectedIndex;

  RecoveryPlaybackSettings now;
  now.fillerMode = settings_.filler.fillerMode;
  now.fillerDeckMode = settings_.filler.fillerDeckMode;
  now.fillerVolume = settings_.filler.fillerVolume;
  now.fillerTracks = settings_.filler.fillerTracks;
  const RecoveryPlaybackSettings restored = readRecoveryPlaybackSettings(document, now);
  playback_.positionMilliseconds = restored.positionMilliseconds;
  settings_.filler.fillerMode = restored.fillerMode;
  settings_.filler.fillerDeckMode = restored.fillerDeckMode;
  settings_.filler.fillerVolume = restored.fillerVolume;
  settings_.filler.fillerTracks = restored.fillerTracks;
  settings_.filler.fillerDeckAIndex = restored.fillerIndex;
  settings_.playback.musicVolume = document.value(QStringLiteral("musicVolume")).toDouble(0.85);

  recoverySave_.sessionCustomName = sanitizeSessionName(document.value(QStringLiteral("sessionCustomName")).toString());
  recoverySave_.sessionStartedAt = restoredSessionStart(document);
  session_.recoveryAvailable = true;
  session_.recoveryProtected = false;
  recoverySave_.savedShowSecured = true;
  if (fromBackup) {
    writeRecoveryFileAtomically(eventRecoveryFiles(qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT")).recoveryFile,
                                QJsonDocument(document).toJson(QJsonDocument::Indented));
  }
  if (++libraryRevision_ == 0) ++libraryRevision_;
  setRecoverySentence(QStringLiteral("Restored %1 singers, %2 queued, %3 history%4")
                          .arg(workspace.singerIdMap.size())
                          .arg(workspace.queuedCount)
                          .arg(workspace.historyCount)
                          .arg(fromBackup ? QStringLiteral(" from backup") : QString()));
  persistSettingsNow();
  refreshPublishedState();
  emit recoveryStateChanged();
  emit sessionMetadataChanged();
  if (!document.value(QStringLiteral("current")).toObject().isEmpty() && restored.positionMilliseconds > 0) {
    emit restorePlaybackPositionRequested(restored.positionMilliseconds);
  }
  if (completion) completion();
}

}  // namespace kolo::qtquick
