// Construction, ownership and teardown of the operator state.
#include "operator_state/operator_state.h"

#include "ads/ad_tracking.h"
#include "audio/audio_processor.h"
#include "common_cache/common_cache_controller.h"
#include "library/library_controller.h"
#include "probe/performance_probe_state.h"
#include "recording/recording_controller.h"
#include "recovery/recovery_files.h"
#include "remote/remote_access.h"
#include "song_index/song_index_controller.h"
#include "trace/session_trace.h"
#include "soundboard/soundboard_folder.h"

#include "api/kolo_core.h"
#include "jobs/kolo_operation_jobs.h"
#include "settings/shortcut_table.h"
#include "settings/settings_values.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileSystemWatcher>
#include <QFont>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace kolo::qtquick {
namespace {

constexpr int kEqualizerBands = 15;
constexpr int kMinimumPollMs = 250;
constexpr int kMinimumSafetyMs = 250;

QTimer* makeTimer(QObject* parent, int intervalMs, bool singleShot) {
  auto* timer = new QTimer(parent);
  timer->setInterval(intervalMs);
  timer->setSingleShot(singleShot);
  return timer;
}

// The data folder of a self-check run, or empty for the user's own.
QString uiSmokeDataRoot() { return qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed(); }

}  // namespace

void KoloQtQuickOperatorState::CoreDeleter::operator()(kolo_core* core) const { kolo_core_destroy(core); }

void KoloQtQuickOperatorState::JobQueueDeleter::operator()(kolo_operation_job_queue* queue) const {
  kolo_operation_job_queue_close(queue);
  kolo_operation_job_queue_destroy(queue);
}

KoloQtQuickOperatorState::KoloQtQuickOperatorState(QObject* parent)
    : QObject(parent), core_(kolo_core_create()) {
  createFrameMembers();
  wireRemoteAccess();
  qApp->installEventFilter(this);
  startFrameClocks();
  watchWindowsAndScreens();
  startupClock_.start();
  applyAudienceDefaults(false, false);
  applyConstantDefaults();
  createLibraryAndRecording();
  wireSoundboard();
  loadStartupSettings();
  createRecoveryWriter();
  profiles_.startupProfileSelectionRequired =
      profiles_.profileSecurityLocked || settings_.playback.showProfileChooserAtStartup;
  rebuildDJProfileRows();
  createAudioRoutes();
  createCdgPlayback();
  createAudienceAndAds();
  createJobsAndProbe();
  createLibraryServices();
  createWatchersAndServers();
  createSessionTimers();
  createDurationProbe();
  createCrossfade();
  finishStartup();
}

// Step 3: timers, servers, the duration probe and the own pool's frame.
void KoloQtQuickOperatorState::createFrameMembers() {
  adClock_ = makeTimer(this, 1000, false);
  meterTimer_ = makeTimer(this, 0, true);
  effectPatternClock_ = makeTimer(this, 25, false);
  remoteServer_ = new QTcpServer(this);
  requestLogTimer_ = makeTimer(this, 30000, false);
  localControlServer_ = new QLocalServer(this);
  recoveryAutosaveTimer_ = makeTimer(this, 750, true);
  playbackSafetyTimer_ =
      makeTimer(this, std::max(QGuiApplication::styleHints()->mouseDoubleClickInterval(), kMinimumSafetyMs), true);
  durationProbePlayer_ = new QMediaPlayer(this);
  durationProbeBuffer_ = new QBuffer(this);
}

// Step 4.
void KoloQtQuickOperatorState::wireRemoteAccess() {
  remoteAccess_ = new KoloRemoteAccess(this);
  connect(remoteAccess_, &KoloRemoteAccess::preferencesChanged, this, [this] {
    settings_.remoteQueue.remoteAccess = remoteAccess_->remoteAccessPreferencesJson();
    persistSettingsNow();
  });
  connect(remoteAccess_, &KoloRemoteAccess::policyChanged, this, [this] {
    if (settings_.remoteQueue.remoteQueueEnabled) startRemoteQueue();
  });
  connect(this, &KoloQtQuickOperatorState::changed, this, &KoloQtQuickOperatorState::publishChangedState);
}

// Steps 6 to 10.
void KoloQtQuickOperatorState::startFrameClocks() {
  deferredSeekTimer_ = makeTimer(this, 40, true);
  connect(deferredSeekTimer_, &QTimer::timeout, this, [this] { seekPlayback(playback_.pendingSeekMilliseconds); });
  connect(this, &KoloQtQuickOperatorState::currentMediaSourceChanged, deferredSeekTimer_, &QTimer::stop);

  auto* singerRowsClock = makeTimer(this, 1000, false);
  connect(singerRowsClock, &QTimer::timeout, this, [this] { refreshSingerRowTimes(); });
  singerRowsClock->start();
  auto* diagnosticsClock = makeTimer(this, 10000, false);
  connect(diagnosticsClock, &QTimer::timeout, this, [this] { requestHardwareDiagnostics(); });
  diagnosticsClock->start();
  connect(requestLogTimer_, &QTimer::timeout, this, [this] { writeNetworkRequestLog(); });
  requestLogTimer_->start();
  QTimer::singleShot(0, this, [this] { requestHardwareDiagnostics(); });
}

// Steps 11 and 12.
void KoloQtQuickOperatorState::watchWindowsAndScreens() {
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KoloQtQuickOperatorState::focusedWindowChanged);
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    if (window) window->installEventFilter(this);
  });
  for (QWindow* window : QGuiApplication::allWindows()) window->installEventFilter(this);
  connect(qGuiApp, &QGuiApplication::screenAdded, this, &KoloQtQuickOperatorState::changed);
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { onScreenRemoved(); });
}

void KoloQtQuickOperatorState::onScreenRemoved() {
  const int screens = static_cast<int>(QGuiApplication::screens().size());
  if (settings_.interfaceSettings.dialogScreenIndex >= screens) settings_.interfaceSettings.dialogScreenIndex = -1;
  audience_.screenIndex = indexOrZero(audience_.screenIndex, screens);
  emit changed();
}

// Steps 15 to 17: values that come from the core's constants.
void KoloQtQuickOperatorState::applyConstantDefaults() {
  settings_.filler.fillerVolume = kolo_default_filler_volume();
  settings_.filler.fillerCrossfader = kolo_default_crossfader();
  settings_.filler.fillerDeckAGain = kolo_default_gain();
  settings_.filler.fillerDeckBGain = kolo_default_gain();
  settings_.filler.fillerAutoTransitionSeconds = kolo_default_music_fade_seconds();
  settings_.filler.fillerDeckAAutoFadeEnabled = kolo_default_enabled() != 0;
  settings_.filler.fillerDeckBAutoFadeEnabled = kolo_default_enabled() != 0;
  settings_.remoteQueue.remoteQueuePort = kolo_default_remote_queue_port();
  settings_.layout.diagnosticsEnabled = false;
  settings_.layout.diagnosticCrashDumpsEnabled = true;
  settings_.layout.diagnosticCapabilitiesAtStartup = false;
  settings_.layout.commonSearchCacheWordLimit = kolo_common_cache_default_entries();
  settings_.layout.statisticsSnapshotLimit = kolo_default_statistics_snapshot_limit();
  // These two read unrelated core constants whose values are the defaults.
  settings_.interfaceSettings.applicationFontSize = kolo_default_skip_seconds();
  settings_.playback.jogSeconds = kolo_audience_text_field_count();
  for (QList<double>* bands : {&settings_.playback.equalizerGains, &meters_.meterLevels, &meters_.deckAMeterLevels,
                               &meters_.deckBMeterLevels, &settings_.playback.fillerDeckAEqualizerGains,
                               &settings_.playback.fillerDeckBEqualizerGains}) {
    bands->fill(0.0, kEqualizerBands);
  }
  settings_.hotkeys = defaultHotkeyTable();
}

// Steps 18 to 20.
void KoloQtQuickOperatorState::createLibraryAndRecording() {
  library_ = std::make_unique<KoloLibraryController>(this, this);
  library_->setPageSize(kolo_library_default_page_size());
  recording_ = std::make_unique<KoloRecordingController>();
  connect(recording_.get(), &KoloRecordingController::changed, this, &KoloQtQuickOperatorState::changed);
  connect(recording_.get(), &KoloRecordingController::settingsChanged, this, [this] { persistSettingsNow(); });
  connect(recording_.get(), &KoloRecordingController::statusChanged, this,
          [this](const QString& text) { status_.status = text; });
  // The tonight bar reads many values: it is read again after every change.
  connect(this, &KoloQtQuickOperatorState::changed, this, &KoloQtQuickOperatorState::tonightBarRowsChanged);
  connect(this, &KoloQtQuickOperatorState::playbackControlsChanged, this,
          &KoloQtQuickOperatorState::tonightBarRowsChanged);
  connect(this, &KoloQtQuickOperatorState::currentMediaSourceChanged, this, [this] {
    recording_->setCurrentKaraokeAssets(playback_.currentPath, playback_.currentCdgPath);
  });
}

// Step 21.
void KoloQtQuickOperatorState::wireSoundboard() {
  connect(&soundboard_, &KoloSoundboardController::changed, this, &KoloQtQuickOperatorState::changed);
  connect(&soundboard_, &KoloSoundboardController::statusChanged, this,
          [this](const QString& text) { status_.status = text; });
  connect(&soundboard_, &KoloSoundboardController::soundboardError, this,
          [this] { writeSessionTraceEvent(QStringLiteral("soundboard.error"), QJsonObject()); });
  connect(&soundboard_, &KoloSoundboardController::refreshRequested, this, [this] { refreshSoundboardClips(); });
}

// Steps 22 to 26.
void KoloQtQuickOperatorState::loadStartupSettings() {
  loadOperatorSettings();
  settingsReloadGuard_ = true;
  const bool applied = loadPortableSettingsAtStartup();
  // The settings load leaves the stored start volume here, else the music volume.
  const double startVolume = settings_.playback.masterVolumeAtStartup;
  settings_.playback.musicVolume = startVolume;
  if (core_) kolo_core_set_music_volume(core_.get(), startVolume);
  if (applied) {
    persistSettingsNow();
    settingsReloadGuard_ = false;
  } else {
    settingsReloadGuard_ = false;
    savePortableSettings(true);
  }
  // The session audit's lock is closed at every start.
  session_.auditAdminGateVisible = false;
  session_.auditAdminVisible = false;
  session_.auditAdminUnlocked = false;
}

// Step 27.
void KoloQtQuickOperatorState::createRecoveryWriter() {
  const EventRecoveryFiles files = eventRecoveryFiles(uiSmokeDataRoot());
  recoveryWriter_ = std::make_unique<KoloRecoveryWriter>(
      files.recoveryFile, files.backupFile, [this](const KoloRecoveryWriter::Result& result) {
        // Writer thread: only hand a copy to the GUI thread.
        QMetaObject::invokeMethod(this, [this, result] { onRecoveryWriteResult(result); }, Qt::QueuedConnection);
      });
  connect(this, &KoloQtQuickOperatorState::recoveryStateChanged, this, &KoloQtQuickOperatorState::changed);
  wireEventAutosave();
  if (!recoveryWriter_->locked()) session_.recoveryProtected = true;
}

// Steps 30 to 32 and 36 to 37.
void KoloQtQuickOperatorState::createAudioRoutes() {
  mainAudio_ = new KoloQtQuickAudioProcessor(this);
  deckAAudio_ = new KoloQtQuickAudioProcessor(this);
  deckBAudio_ = new KoloQtQuickAudioProcessor(this);
  mediaDevices_ = new QMediaDevices(this);
  connect(mediaDevices_, &QMediaDevices::audioOutputsChanged, this, [this] { refreshAudioOutputDevices(); });
  refreshAudioOutputDevices();
  connect(mainAudio_, &KoloQtQuickAudioProcessor::routeError, this,
          [this](const QString& message) { reportPlaybackError(message); });
  connect(deckAAudio_, &KoloQtQuickAudioProcessor::routeError, this,
          [this](const QString& message) { reportFillerError(true, message); });
  connect(deckBAudio_, &KoloQtQuickAudioProcessor::routeError, this,
          [this](const QString& message) { reportFillerError(false, message); });
}

// Steps 33 to 38.
void KoloQtQuickOperatorState::createCdgPlayback() {
  lyricProjection_.setParent(this);
  cdgPlayback_ = new KoloCdgPlayback([this](KoloCdgPlayback::Frame frame) { acceptCdgFrame(std::move(frame)); },
                                     this);
  connect(this, &KoloQtQuickOperatorState::lyricTimelineChanged, this, [this] {
    lyricProjection_.setSynchronizedLyrics(playback_.lyricProfile != QStringLiteral("id3-uslt-untimed"));
    lyricProjection_.setCues(playback_.lyricCues);
    updatePresentationTime(playback_.positionMilliseconds);
  });
  connect(meterTimer_, &QTimer::timeout, this, &KoloQtQuickOperatorState::equalizerMetersChanged);
  for (KoloQtQuickAudioProcessor* processor : {mainAudio_, deckAAudio_, deckBAudio_}) {
    connect(processor, &KoloQtQuickAudioProcessor::meterLevelsChanged, this,
            [this, processor] { onMeterLevels(processor); });
  }
  connect(effectPatternClock_, &QTimer::timeout, this, [this] { tickEffectPattern(); });
}

void KoloQtQuickOperatorState::onMeterLevels(KoloQtQuickAudioProcessor* processor) {
  const QList<double> levels = processor->meterLevels();
  const auto audible = [](const QString& deckStatus) {
    return deckStatus == QStringLiteral("playing") || deckStatus == QStringLiteral("fadingIn");
  };
  if (processor == mainAudio_) {
    meters_.meterLevels = levels;
  } else if (processor == deckAAudio_) {
    meters_.deckAMeterLevels = levels;
    if (audible(music_.fillerDeckAStatus)) updateEffectsBeat(levels, QStringLiteral("Deck A"));
  } else {
    meters_.deckBMeterLevels = levels;
    if (audible(music_.fillerDeckBStatus)) updateEffectsBeat(levels, QStringLiteral("Deck B"));
  }
  // Any number of updates in one pass of the event loop give one signal.
  if (!meterTimer_->isActive()) meterTimer_->start();
}

// Steps 39 to 44.
void KoloQtQuickOperatorState::createAudienceAndAds() {
  equalizerFileTimer_ = makeTimer(this, 350, true);
  connect(equalizerFileTimer_, &QTimer::timeout, this, [this] { flushPendingEqualizerFileSave(); });
  connect(this, &KoloQtQuickOperatorState::scheduledAudienceAdsChanged, this,
          [this] { audienceExtras_.upcomingAdSlotsDeadline = 0; });
  const QString root = uiSmokeDataRoot();
  const QString folder =
      root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : root;
  adTracking_ = std::make_unique<KoloAdTracking>(QDir(folder).filePath(QStringLiteral("ad-delivery.json")));
  wireAudiencePresentation();
  connect(adClock_, &QTimer::timeout, this, [this] { refreshScheduledAudienceAd(); });
  adClock_->start();
  connect(this, &KoloQtQuickOperatorState::playbackControlsChanged, this, [this] { refreshScheduledAudienceAd(); });
  applyEqualizerRouting();
  applyVocalEffects();
  rebuildHotkeyRows();
}

// Steps 45 to 50.
void KoloQtQuickOperatorState::createJobsAndProbe() {
  jobQueue_.reset(kolo_operation_job_queue_create());
  wireRemoteJobHost();
  probe_ = std::make_unique<PerformanceProbeState>();
  probePollTimer_ = makeTimer(this, 100, false);
  connect(probePollTimer_, &QTimer::timeout, this, [this] { pollPerformanceProbe(); });
  QFont font = QGuiApplication::font();
  font.setPixelSize(settings_.interfaceSettings.applicationFontSize);
  QGuiApplication::setFont(font);
  portablePollTimer_ = makeTimer(this, std::max(kolo_history_row_limit(), kMinimumPollMs), false);
  connect(portablePollTimer_, &QTimer::timeout, this, [this] { reloadPortableSettingsIfChanged(); });
  portablePollTimer_->start();
  statistics_.snapshots = {};
  rebuildStatisticsRows();
  loadStatisticsSnapshots();
}

// Steps 51 to 54.
void KoloQtQuickOperatorState::createLibraryServices() {
  ownPool_.setMaxThreadCount(2);
  commonCache_ = std::make_unique<KoloCommonCacheController>();
  connect(commonCache_.get(), &KoloCommonCacheController::unavailable, this, [this](const QString& text) {
    status_.status = text;
    emit changed();
  });
  connect(commonCache_.get(), &KoloCommonCacheController::finished, this,
          [this](const KoloCommonCacheController::FinishResult& result, double elapsedMs) {
            recordTimingSample(QStringLiteral("CommonCache.Build"), elapsedMs, result.songCountText);
            if (!result.current) return;
            status_.status = result.statusText;
            refreshDiagnosticsPanelRows();
            emit changed();
          });
  connect(commonCache_.get(), &KoloCommonCacheController::workerBusyChanged, this,
          &KoloQtQuickOperatorState::changed);
  songIndex_ = std::make_unique<KoloSongIndexController>();
  connect(songIndex_.get(), &KoloSongIndexController::progress, this,
          &KoloQtQuickOperatorState::onSongIndexProgress);
  connect(songIndex_.get(), &KoloSongIndexController::updated, this, &KoloQtQuickOperatorState::onSongIndexUpdated);
  connect(songIndex_.get(), &KoloSongIndexController::unavailable, this,
          &KoloQtQuickOperatorState::onSongIndexUnavailable);
  preflightWatcher_ = new QFutureWatcher<QVariantMap>(this);
  connect(preflightWatcher_, &QFutureWatcher<QVariantMap>::finished, this,
          [this] { applyPreflightWatcherResult(); });
}

// Steps 55 to 60.
void KoloQtQuickOperatorState::createWatchersAndServers() {
  refreshSoundboardClips();
  soundboardFolderWatcher_ = new QFileSystemWatcher(this);
  const QString soundboardFolder = defaultSoundboardFolder();
  if (QDir(soundboardFolder).exists()) soundboardFolderWatcher_->addPath(soundboardFolder);
  connect(soundboardFolderWatcher_, &QFileSystemWatcher::directoryChanged, this,
          [this] { refreshSoundboardClips(); });
  mediaFolderWatcher_ = new QFileSystemWatcher(this);
  connect(mediaFolderWatcher_, &QFileSystemWatcher::directoryChanged, this, [this] { refreshMediaLocationState(); });
  mediaLocationTimer_ = makeTimer(this, 5000, false);
  connect(mediaLocationTimer_, &QTimer::timeout, this, [this] { refreshMediaLocationState(); });
  mediaLocationTimer_->start();
  refreshMediaLocationState();
  connect(remoteServer_, &QTcpServer::newConnection, this, [this] { handleRemoteConnection(); });
  connect(localControlServer_, &QLocalServer::newConnection, this, [this] { handleLocalControlConnection(); });
  // A second instance on the same data root runs no local control.
  if (recoveryWriter_->locked()) startLocalControl();
}

// Steps 61 and 62.
void KoloQtQuickOperatorState::createSessionTimers() {
  connect(recoveryAutosaveTimer_, &QTimer::timeout, this, [this] {
    if (!session_.ready || session_.recoveryProtected) return;
    session_.autosaving = true;
    saveEventRecovery();
    session_.autosaving = false;
  });
  connect(playbackSafetyTimer_, &QTimer::timeout, this, [this] {
    if (!playback_.primaryActionArmed) return;
    playback_.primaryActionArmed = false;
    status_.status = QStringLiteral("Playback safety reset");
    emit changed();
  });
}

// Step 63.
void KoloQtQuickOperatorState::createDurationProbe() {
  connect(durationProbePlayer_, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
    if (duration > 0 && !durationProbePath_.isEmpty()) finishQueueDurationProbe(static_cast<double>(duration), 0);
  });
  connect(durationProbePlayer_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::InvalidMedia) {
      finishQueueDurationProbe(0, 0);
    } else if (status == QMediaPlayer::LoadedMedia && durationProbePlayer_->duration() <= 0) {
      finishQueueDurationProbe(0, 100);
    }
  });
  connect(durationProbePlayer_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
    if (error == QMediaPlayer::NoError) return;
    writeSessionTraceEvent(QStringLiteral("duration.error"), QJsonObject{{QStringLiteral("code"), int(error)}});
    finishQueueDurationProbe(0, 0);
  });
}

// Step 64.
void KoloQtQuickOperatorState::createCrossfade() {
  crossfade_ = new QVariantAnimation(this);
  connect(crossfade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    settings_.filler.fillerCrossfader = kolo_settings_clamp_crossfader(value.toDouble());
    refreshPlaybackControls();
  });
  connect(crossfade_, &QVariantAnimation::finished, this, [this] { completeFillerTransition(); });
}

// Steps 65 to 71.
void KoloQtQuickOperatorState::finishStartup() {
  if (settings_.layout.automaticallyLoadLastSession && session_.recoveryAvailable) {
    requestRecoveryRestore(true);
  } else {
    refreshPublishedState();
  }
  session_.ready = true;
  if (settings_.remoteQueue.remoteQueueEnabled) startRemoteQueue();
  libraryState_.indexStatusText =
      QStringLiteral("Library uses the saved cache. Choose Rebuild Library to update it.");
  QTimer::singleShot(0, this, [this] { checkSavedLibraryCache(); });
  QTimer::singleShot(250, this, [this] { openStartupWindows(); });
  if (!recoveryWriter_->locked()) {
    session_.recoveryProtected = true;
    session_.recoveryStatus = recoveryWriter_->lockMessage();
    status_.status = recoveryWriter_->lockMessage();
    emit recoveryStateChanged();
    refreshPlaybackControls();
  }
  recordTimingSample(QStringLiteral("Startup.QtQuickShell"), startupClock_.nsecsElapsed() / 1e6,
                     QStringLiteral("operator state ready"));
}

void KoloQtQuickOperatorState::showToast(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return;
  status_.toastMessage = trimmed;
  ++status_.toastSerial;
  emit toastChanged();
}

void KoloQtQuickOperatorState::setStatusText(const QString& text) {
  status_.status = text;
  emit changed();
}

void KoloQtQuickOperatorState::shutdown() {
  if (shuttingDown_.exchange(true)) return;
  remoteAccess_->setServerState(false, settings_.remoteQueue.remoteQueuePort, false);
  removeEventFilters();
  if (mediaWorkQueue_) mediaWorkQueue_->close();
  cdgPlayback_->shutdown();
  for (QTimer* timer : findChildren<QTimer*>()) timer->stop();
  if (settings_.layout.saveSessionOnQuit && session_.ready && !session_.recoveryProtected) {
    const bool wasAutosaving = session_.autosaving;
    session_.autosaving = true;
    saveEventRecovery();
    session_.autosaving = wasAutosaving;
  }
  writeNetworkRequestLog();
  refreshRecoveryWriterStatus(false);
  for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
  disconnect(&soundboard_, nullptr, this, nullptr);
  if (recording_) disconnect(recording_.get(), nullptr, this, nullptr);
  if (commonCache_) disconnect(commonCache_.get(), nullptr, this, nullptr);
  if (songIndex_) disconnect(songIndex_.get(), nullptr, this, nullptr);
  remoteServer_->close();
  localControlServer_->close();
  for (QTcpSocket* socket : remoteServer_->findChildren<QTcpSocket*>()) {
    socket->disconnect();
    socket->abort();
  }
  for (QLocalSocket* socket : localControlServer_->findChildren<QLocalSocket*>()) {
    socket->disconnect();
    socket->abort();
  }
}

void KoloQtQuickOperatorState::removeEventFilters() {
  // A window focused after this must not get the filter back.
  disconnect(qGuiApp, &QGuiApplication::focusWindowChanged, this, nullptr);
  qApp->removeEventFilter(this);
  for (QWindow* window : QGuiApplication::allWindows()) window->removeEventFilter(this);
}

KoloQtQuickOperatorState::~KoloQtQuickOperatorState() {
  // Stop and wait: nothing may still run when the core is released.
  shutdown();
  commonCache_->waitForIdle();
  songIndex_->stopProcess();
  ownPool_.waitForDone();
  if (mediaWorkQueue_) mediaWorkQueue_->waitForAll();
  if (preflightWatcher_->isRunning()) preflightWatcher_->waitForFinished();
  // Flush and release the core.
  flushPendingEqualizerFileSave();
  recoveryWriter_.reset();
  persistSettingsNow();
  jobQueue_.reset();
  cdgPlayback_->shutdown();
  core_.reset();
}

QObject* KoloQtQuickOperatorState::library() const { return library_.get(); }
QObject* KoloQtQuickOperatorState::recording() const { return recording_.get(); }
QObject* KoloQtQuickOperatorState::adTracking() const { return adTracking_.get(); }
QObject* KoloQtQuickOperatorState::mainAudioPipeline() const { return mainAudio_; }
QObject* KoloQtQuickOperatorState::fillerAudioPipelineA() const { return deckAAudio_; }
QObject* KoloQtQuickOperatorState::fillerAudioPipelineB() const { return deckBAudio_; }
QObject* KoloQtQuickOperatorState::remoteAccess() const { return remoteAccess_; }
QWindow* KoloQtQuickOperatorState::focusedWindow() const { return QGuiApplication::focusWindow(); }

QVariantList KoloQtQuickOperatorState::toVariantList(const QList<double>& values) {
  QVariantList list;
  list.reserve(values.size());
  for (double value : values) list.append(value);
  return list;
}

QVariantList KoloQtQuickOperatorState::toVariantList(const QList<int>& values) {
  QVariantList list;
  list.reserve(values.size());
  for (int value : values) list.append(value);
  return list;
}

}  // namespace kolo::qtquick
