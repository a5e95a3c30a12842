// The one operator state object of the host program: the operator window
// binds to its properties and calls its operations ("operatorState"). Feature
// values live in per-feature records; the frame here builds the members in
// start-up order, runs background tasks and tears everything down.
#pragma once

#include "audience/audience_settings.h"
#include "audio/audio_route_state.h"
#include "audio/equalizer_route.h"
#include "cdg/cdg_playback.h"
#include "library/library_view_state.h"
#include "library/media_folder_sources.h"
#include "library/tag_editor.h"
#include "lyrics_projection/lyric_projection.h"
#include "local_control/local_control_commands.h"
#include "local_control/local_control_server.h"
#include "operator_state/held_queue_action.h"
#include "operator_state/filler_preloads.h"
#include "operator_state/filler_runtime.h"
#include "operator_state/operator_state_values.h"
#include "operator_state/media_preparation_state.h"
#include "operator_state/history_state.h"
#include "operator_state/audit_state.h"
#include "operator_state/queue_state.h"
#include "operator_state/recovery_save_state.h"
#include "diagnostics/diagnostics_controls.h"
#include "diagnostics/diagnostics_rows.h"
#include "records/export_rows.h"
#include "records/timing_metrics.h"
#include "recovery/recovery_rebuild.h"
#include "recovery/recovery_writer.h"
#include "recovery/session_name.h"
#include "remote/network_request_log.h"
#include "remote/remote_connections.h"
#include "remote/remote_operation.h"
#include "remote/remote_routes.h"
#include "remote/remote_singer_accounts.h"
#include "remote/remote_song_requests.h"
#include "request_server/request_limiter.h"
#include "profile_security/profile_security_store.h"
#include "settings/action_key_state.h"
#include "settings/operator_settings_load.h"
#include "settings/operator_settings_records.h"
#include "settings/operator_settings_saver.h"
#include "soundboard/soundboard_controller.h"
#include "transport/rotation_turn.h"
#include "work_queue/media_work_queue.h"

#include "qt_jobs/remote_jobs.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QIODevice>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QWindow>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QBuffer;
class QFileSystemWatcher;
class QKeyEvent;
class QLocalServer;
class QMediaDevices;
class QMediaPlayer;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QVariantAnimation;

namespace kolo::music {
struct FillerDeckChange;
struct FillerNumberChange;
struct FillerPlaylistChange;
struct FillerTrackAddition;
struct FillerTransitionPlan;
}  // namespace kolo::music
class KoloCdgImageProvider;
struct kolo_core;
struct kolo_operation_job_queue;

namespace kolo::qtquick {

class KoloAdTracking;
class KoloCommonCacheController;
class KoloLibraryController;
class KoloQtQuickAudioProcessor;
class KoloRecordingController;
class KoloRemoteAccess;
class KoloSongIndexController;
struct AppliedProfileSettings;
struct AudiencePlacement;
struct ProfileFileCheck;
struct PerformanceProbeState;
struct PreparedCdgRenderer;

class KoloQtQuickOperatorState : public QObject,
                                 private OperatorSettingsLoadHooks,
                                 private OperatorSettingsSaveSource {
  Q_OBJECT
  // Member objects handed to Qt Quick
  Q_PROPERTY(QObject* library READ library CONSTANT)
  Q_PROPERTY(QObject* recording READ recording CONSTANT)
  Q_PROPERTY(bool recordingArmed READ recordingArmed NOTIFY changed)
  Q_PROPERTY(bool recordingDialogVisible READ recordingDialogVisible NOTIFY changed)
  Q_PROPERTY(QString recordingDestinationFolder READ recordingDestinationFolder WRITE setRecordingDestinationFolder NOTIFY changed)
  Q_PROPERTY(QString recordingDefaultFormat READ recordingDefaultFormat WRITE setRecordingDefaultFormat NOTIFY changed)
  Q_PROPERTY(QVariantList recordingFormatOptions READ recordingFormatOptions NOTIFY changed)
  Q_PROPERTY(bool recordingSplitTracks READ recordingSplitTracks WRITE setRecordingSplitTracks NOTIFY changed)
  Q_PROPERTY(bool recordingIncludeDeviceInputs READ recordingIncludeDeviceInputs WRITE setRecordingIncludeDeviceInputs NOTIFY changed)
  Q_PROPERTY(bool recordingIncludeAppSources READ recordingIncludeAppSources WRITE setRecordingIncludeAppSources NOTIFY changed)
  Q_PROPERTY(bool recordingAutoStartWithPerformance READ recordingAutoStartWithPerformance WRITE setRecordingAutoStartWithPerformance NOTIFY changed)
  Q_PROPERTY(bool recordingOpenFolderAfterStop READ recordingOpenFolderAfterStop WRITE setRecordingOpenFolderAfterStop NOTIFY changed)
  Q_PROPERTY(QString recordingStatus READ recordingStatus NOTIFY changed)
  Q_PROPERTY(QString recordingLastFilePath READ recordingLastFilePath NOTIFY changed)
  Q_PROPERTY(QVariantList recordingTrackRows READ recordingTrackRows NOTIFY changed)
  Q_PROPERTY(QVariantMap recordingCapabilities READ recordingCapabilities NOTIFY changed)
  Q_PROPERTY(QObject* adTracking READ adTracking CONSTANT)
  Q_PROPERTY(QObject* soundboard READ soundboard CONSTANT)
  Q_PROPERTY(QStringList soundboardClips READ soundboardClips NOTIFY changed)
  Q_PROPERTY(QStringList soundboardSets READ soundboardSets NOTIFY changed)
  Q_PROPERTY(int soundboardSetIndex READ soundboardSetIndex NOTIFY changed)
  Q_PROPERTY(bool soundboardDirty READ soundboardDirty NOTIFY changed)
  Q_PROPERTY(QString activeSoundboardClip READ activeSoundboardClip NOTIFY changed)
  Q_PROPERTY(QUrl soundboardMediaUrl READ soundboardMediaUrl NOTIFY changed)
  Q_PROPERTY(QIODevice* soundboardMediaDevice READ soundboardMediaDevice NOTIFY changed)
  Q_PROPERTY(QString soundboardFolder READ soundboardFolder NOTIFY changed)
  Q_PROPERTY(bool soundboardDialogVisible READ soundboardDialogVisible NOTIFY changed)
  Q_PROPERTY(QObject* mainAudioPipeline READ mainAudioPipeline CONSTANT)
  Q_PROPERTY(QObject* fillerAudioPipelineA READ fillerAudioPipelineA CONSTANT)
  Q_PROPERTY(QObject* fillerAudioPipelineB READ fillerAudioPipelineB CONSTANT)
  Q_PROPERTY(QObject* remoteAccess READ remoteAccess CONSTANT)
  Q_PROPERTY(QObject* lyricPresentation READ lyricPresentation CONSTANT)
  Q_PROPERTY(QWindow* focusedWindow READ focusedWindow NOTIFY focusedWindowChanged)
  // Status
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString toastMessage READ toastMessage NOTIFY toastChanged)
  Q_PROPERTY(int toastSerial READ toastSerial NOTIFY toastChanged)
  Q_PROPERTY(QString remoteQueueStatus READ remoteQueueStatus NOTIFY changed)
  Q_PROPERTY(QString recoveryStatus READ recoveryStatus NOTIFY recoveryStateChanged)
  Q_PROPERTY(QString fileEditorStatus READ fileEditorStatus NOTIFY changed)
  Q_PROPERTY(bool fileEditorVisible READ fileEditorVisible NOTIFY changed)
  Q_PROPERTY(QString fileEditorFolder READ fileEditorFolder NOTIFY changed)
  Q_PROPERTY(QVariantList fileEditorRows READ fileEditorRows NOTIFY changed)
  Q_PROPERTY(QVariantMap fileEditorTag READ fileEditorTag NOTIFY changed)
  // Media library
  Q_PROPERTY(QString mediaFolder READ mediaFolder NOTIFY changed)
  Q_PROPERTY(QVariantList mediaFolderSources READ mediaFolderSources NOTIFY changed)
  Q_PROPERTY(bool mediaFolderAvailable READ mediaFolderAvailable NOTIFY changed)
  Q_PROPERTY(QString mediaFolderAttentionText READ mediaFolderAttentionText NOTIFY changed)
  Q_PROPERTY(bool mediaIndexing READ mediaIndexing NOTIFY changed)
  Q_PROPERTY(quint64 mediaIndexProgressProcessed READ mediaIndexProgressProcessed NOTIFY changed)
  Q_PROPERTY(quint64 mediaIndexProgressTotal READ mediaIndexProgressTotal NOTIFY changed)
  Q_PROPERTY(QString mediaIndexProgressText READ mediaIndexProgressText NOTIFY changed)
  Q_PROPERTY(bool mediaPreflightInProgress READ mediaPreflightInProgress NOTIFY changed)
  Q_PROPERTY(QString mediaPreflightSummary READ mediaPreflightSummary NOTIFY changed)
  Q_PROPERTY(QVariantList mediaPreflightIssueRows READ mediaPreflightIssueRows NOTIFY changed)
  Q_PROPERTY(int mediaPreflightIssueCount READ mediaPreflightIssueCount NOTIFY changed)
  Q_PROPERTY(bool mediaPreflightIssuesVisible READ mediaPreflightIssuesVisible NOTIFY changed)
  Q_PROPERTY(int activeMediaFolderSourceCount READ activeMediaFolderSourceCount NOTIFY changed)
  Q_PROPERTY(int commonSearchCacheWordLimit READ commonSearchCacheWordLimit WRITE setCommonSearchCacheWordLimit NOTIFY changed)
  Q_PROPERTY(int commonSearchCacheMinimumWords READ commonSearchCacheMinimumWords CONSTANT)
  Q_PROPERTY(int commonSearchCacheMaximumWords READ commonSearchCacheMaximumWords CONSTANT)
  Q_PROPERTY(QString commonSearchCacheStatus READ commonSearchCacheStatus NOTIFY changed)
  Q_PROPERTY(bool fullMediaRefreshAtStartup READ fullMediaRefreshAtStartup WRITE setFullMediaRefreshAtStartup NOTIFY changed)
  Q_PROPERTY(bool skipStartupMediaIndex READ skipStartupMediaIndex WRITE setSkipStartupMediaIndex NOTIFY changed)
  // Library views
  Q_PROPERTY(bool libraryDialogVisible READ libraryDialogVisible NOTIFY changed)
  Q_PROPERTY(QVariantList libraryRows READ libraryRows NOTIFY changed)
  Q_PROPERTY(int libraryTotal READ libraryTotal NOTIFY changed)
  Q_PROPERTY(int libraryPage READ libraryPage NOTIFY changed)
  Q_PROPERTY(int libraryPageCount READ libraryPageCount NOTIFY changed)
  Q_PROPERTY(int libraryPageSize READ libraryPageSize WRITE setLibraryPageSize NOTIFY changed)
  Q_PROPERTY(QStringList libraryPageSizeOptions READ libraryPageSizeOptions NOTIFY changed)
  Q_PROPERTY(QString libraryRangeText READ libraryRangeText NOTIFY changed)
  Q_PROPERTY(QStringList searchResults READ searchResults NOTIFY changed)
  Q_PROPERTY(QString songSearchFieldFilter READ songSearchFieldFilter NOTIFY changed)
  Q_PROPERTY(QString songSearchWordFilter READ songSearchWordFilter NOTIFY changed)
  Q_PROPERTY(QString songSearchRecentFilter READ songSearchRecentFilter NOTIFY changed)
  Q_PROPERTY(QString songSearchVenueFilter READ songSearchVenueFilter NOTIFY changed)
  Q_PROPERTY(int maximumVisibleSongSearchRows READ maximumVisibleSongSearchRows CONSTANT)
  // Volumes
  Q_PROPERTY(double appVolume READ appVolume WRITE setAppVolume NOTIFY changed)
  Q_PROPERTY(double musicVolume READ musicVolume WRITE setMusicVolume NOTIFY playbackControlsChanged)
  Q_PROPERTY(double masterVolumeAtStartup READ masterVolumeAtStartup WRITE setMasterVolumeAtStartup NOTIFY changed)
  // Playback
  Q_PROPERTY(double playbackTempo READ playbackTempo WRITE setPlaybackTempo NOTIFY playbackControlsChanged)
  Q_PROPERTY(int playbackKeySemitones READ playbackKeySemitones WRITE setPlaybackKeySemitones NOTIFY playbackControlsChanged)
  Q_PROPERTY(bool crossfadeEnabled READ crossfadeEnabled WRITE setCrossfadeEnabled NOTIFY changed)
  Q_PROPERTY(int lyricsSyncLimit READ lyricsSyncLimit CONSTANT)
  Q_PROPERTY(int lyricsSyncStep READ lyricsSyncStep CONSTANT)
  Q_PROPERTY(double effectiveMusicVolume READ effectiveMusicVolume NOTIFY playbackControlsChanged)
  Q_PROPERTY(QString startStopProtection READ startStopProtection WRITE setStartStopProtection NOTIFY changed)
  Q_PROPERTY(QString primaryPlaybackButtonTitle READ primaryPlaybackButtonTitle NOTIFY playbackControlsChanged)
  Q_PROPERTY(QString primaryPlaybackConfirmationText READ primaryPlaybackConfirmationText NOTIFY playbackControlsChanged)
  Q_PROPERTY(bool quitProtectionEnabled READ quitProtectionEnabled WRITE setQuitProtectionEnabled NOTIFY changed)
  Q_PROPERTY(bool safetyMode READ safetyMode WRITE setSafetyMode NOTIFY changed)
  Q_PROPERTY(int jogSeconds READ jogSeconds WRITE setJogSeconds NOTIFY playbackControlsChanged)
  Q_PROPERTY(int introFadeSeconds READ introFadeSeconds WRITE setIntroFadeSeconds NOTIFY playbackControlsChanged)
  Q_PROPERTY(int outroFadeSeconds READ outroFadeSeconds WRITE setOutroFadeSeconds NOTIFY playbackControlsChanged)
  Q_PROPERTY(int karaokeSkipSeconds READ karaokeSkipSeconds WRITE setKaraokeSkipSeconds NOTIFY playbackControlsChanged)
  Q_PROPERTY(bool showRemainingTime READ showRemainingTime WRITE setShowRemainingTime NOTIFY changed)
  Q_PROPERTY(double playbackPositionMilliseconds READ playbackPositionMilliseconds NOTIFY playbackProgressChanged)
  Q_PROPERTY(double playbackDurationMilliseconds READ playbackDurationMilliseconds NOTIFY playbackProgressChanged)
  Q_PROPERTY(double audiencePlaybackProgress READ audiencePlaybackProgress NOTIFY playbackProgressChanged)
  Q_PROPERTY(QString currentPath READ currentPath NOTIFY changed)
  Q_PROPERTY(QString currentCdgPath READ currentCdgPath NOTIFY changed)
  // Song media and CD+G (operator_state_media_preparation.cpp, operator_state_cdg.cpp)
  Q_PROPERTY(QUrl currentMediaUrl READ currentMediaUrl NOTIFY currentMediaSourceChanged)
  Q_PROPERTY(QIODevice* currentMediaDevice READ currentMediaDevice NOTIFY currentMediaSourceChanged)
  Q_PROPERTY(QString mediaPreparationError READ mediaPreparationError NOTIFY mediaPreparationErrorChanged)
  Q_PROPERTY(QString cdgFrameDataUrl READ cdgFrameDataUrl NOTIFY cdgFrameChanged)
  Q_PROPERTY(double presentationPositionMilliseconds READ presentationPositionMilliseconds NOTIFY presentationTimeChanged)
  Q_PROPERTY(int lyricsSyncMilliseconds READ lyricsSyncMilliseconds WRITE setLyricsSyncMilliseconds NOTIFY lyricsSyncChanged)
  Q_PROPERTY(QVariantList lyricCues READ lyricCues NOTIFY lyricTimelineChanged)
  Q_PROPERTY(QString lyricProfile READ lyricProfile NOTIFY lyricTimelineChanged)
  Q_PROPERTY(QString lyricLoadError READ lyricLoadError NOTIFY lyricTimelineChanged)
  Q_PROPERTY(QVariantList embeddedLyricChoices READ embeddedLyricChoices NOTIFY lyricTimelineChanged)
  Q_PROPERTY(int embeddedLyricChoice READ embeddedLyricChoice NOTIFY lyricTimelineChanged)
  Q_PROPERTY(QString queuedPreviewTitle READ queuedPreviewTitle NOTIFY changed)
  Q_PROPERTY(QString queuedPreviewSinger READ queuedPreviewSinger NOTIFY changed)
  Q_PROPERTY(QString queuedPreviewCdgPath READ queuedPreviewCdgPath NOTIFY changed)
  Q_PROPERTY(QString queuedPreviewCdgFrameDataUrl READ queuedPreviewCdgFrameDataUrl NOTIFY changed)
  Q_PROPERTY(QString currentSinger READ currentSinger NOTIFY changed)
  Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
  Q_PROPERTY(QString currentArtist READ currentArtist NOTIFY changed)
  Q_PROPERTY(QStringList currentPerformanceSingers READ currentPerformanceSingers NOTIFY changed)
  Q_PROPERTY(bool selectedSingerReadyForPlayback READ selectedSingerReadyForPlayback NOTIFY changed)
  Q_PROPERTY(QString playbackStatus READ playbackStatus NOTIFY playbackControlsChanged)
  // Queue and singers
  Q_PROPERTY(QString singerRotationInsertMode READ singerRotationInsertMode WRITE setSingerRotationInsertMode NOTIFY changed)
  Q_PROPERTY(bool queueRemovesLoadedSongs READ queueRemovesLoadedSongs WRITE setQueueRemovesLoadedSongs NOTIFY changed)
  Q_PROPERTY(bool moveSingerToBottomWhenLive READ moveSingerToBottomWhenLive WRITE setMoveSingerToBottomWhenLive NOTIFY changed)
  Q_PROPERTY(QVariantList singerRows READ singerRows NOTIFY singerRowsChanged)
  Q_PROPERTY(QStringList singers READ singers NOTIFY changed)
  Q_PROPERTY(QVariantList queueRows READ queueRows NOTIFY queueRowsChanged)
  Q_PROPERTY(QStringList queue READ queue NOTIFY queueRowsChanged)
  Q_PROPERTY(QStringList history READ history NOTIFY historyRowsChanged)
  Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY historyRowsChanged)
  Q_PROPERTY(bool historyDialogVisible READ historyDialogVisible NOTIFY changed)
  Q_PROPERTY(QVariantList selectedSingerQueueRows READ selectedSingerQueueRows NOTIFY selectedSingerQueueRowsChanged)
  Q_PROPERTY(int selectedSingerIndex READ selectedSingerIndex WRITE setSelectedSingerIndex NOTIFY singerSelectionChanged)
  Q_PROPERTY(int undoCount READ undoCount NOTIFY changed)
  Q_PROPERTY(int redoCount READ redoCount NOTIFY changed)
  Q_PROPERTY(int songCount READ songCount NOTIFY changed)
  Q_PROPERTY(double rotationQueueDurationSeconds READ rotationQueueDurationSeconds NOTIFY changed)
  Q_PROPERTY(QString rotationQueueDurationText READ rotationQueueDurationText NOTIFY changed)
  // The singer rows for views: changed in place, never reset.
  Q_PROPERTY(QObject* singerRowModel READ singerRowModel CONSTANT)
  Q_PROPERTY(bool selectedSingerHasQueuedSong READ selectedSingerHasQueuedSong NOTIFY changed)
  Q_PROPERTY(QString selectedSingerPreviewTitle READ selectedSingerPreviewTitle NOTIFY changed)
  Q_PROPERTY(QString selectedSingerPreviewSinger READ selectedSingerPreviewSinger NOTIFY changed)
  Q_PROPERTY(QString selectedSingerPreviewCdgPath READ selectedSingerPreviewCdgPath NOTIFY changed)
  Q_PROPERTY(double selectedSingerPreviewDurationMilliseconds READ selectedSingerPreviewDurationMilliseconds NOTIFY changed)
  Q_PROPERTY(bool autoOpenSongPickerAfterSingerAdd READ autoOpenSongPickerAfterSingerAdd WRITE
                 setAutoOpenSongPickerAfterSingerAdd NOTIFY changed)
  Q_PROPERTY(bool closeSongPickerAfterQueue READ closeSongPickerAfterQueue WRITE setCloseSongPickerAfterQueue NOTIFY
                 changed)
  Q_PROPERTY(bool titleCaseSingerNames READ titleCaseSingerNames WRITE setTitleCaseSingerNames NOTIFY changed)
  // Effects
  Q_PROPERTY(double echoDelayMilliseconds READ echoDelayMilliseconds WRITE setEchoDelayMilliseconds NOTIFY effectsChanged)
  Q_PROPERTY(double echoFeedback READ echoFeedback WRITE setEchoFeedback NOTIFY effectsChanged)
  Q_PROPERTY(double echoMix READ echoMix WRITE setEchoMix NOTIFY effectsChanged)
  Q_PROPERTY(double reverbRoomSize READ reverbRoomSize WRITE setReverbRoomSize NOTIFY effectsChanged)
  Q_PROPERTY(double reverbMix READ reverbMix WRITE setReverbMix NOTIFY effectsChanged)
  Q_PROPERTY(double chorusRateHz READ chorusRateHz WRITE setChorusRateHz NOTIFY effectsChanged)
  Q_PROPERTY(double chorusDepthMilliseconds READ chorusDepthMilliseconds WRITE setChorusDepthMilliseconds NOTIFY effectsChanged)
  Q_PROPERTY(double chorusMix READ chorusMix WRITE setChorusMix NOTIFY effectsChanged)
  Q_PROPERTY(double effectsTapBpm READ effectsTapBpm NOTIFY effectsChanged)
  Q_PROPERTY(bool effectsTapOverrideActive READ effectsTapOverrideActive NOTIFY effectsBeatChanged)
  Q_PROPERTY(int effectsTapCount READ effectsTapCount NOTIFY effectsChanged)
  Q_PROPERTY(double effectsBeatBpm READ effectsBeatBpm NOTIFY effectsBeatChanged)
  Q_PROPERTY(double effectsBeatConfidence READ effectsBeatConfidence NOTIFY effectsBeatChanged)
  Q_PROPERTY(double effectsBeatLevel READ effectsBeatLevel NOTIFY effectsBeatChanged)
  Q_PROPERTY(QString effectsBeatSource READ effectsBeatSource NOTIFY effectsBeatChanged)
  Q_PROPERTY(int effectsBeatPulse READ effectsBeatPulse NOTIFY effectsBeatChanged)
  Q_PROPERTY(QString armedEffectPattern READ armedEffectPattern NOTIFY effectsChanged)
  Q_PROPERTY(QString activeEffectPattern READ activeEffectPattern NOTIFY effectsChanged)
  Q_PROPERTY(int effectPatternTapPulse READ effectPatternTapPulse NOTIFY effectsChanged)
  // Equaliser
  Q_PROPERTY(QVariantList equalizerGains READ equalizerGains NOTIFY equalizerChanged)
  Q_PROPERTY(QVariantList equalizerMeterLevels READ equalizerMeterLevels NOTIFY equalizerMetersChanged)
  Q_PROPERTY(QVariantList fillerDeckAEqualizerGains READ fillerDeckAEqualizerGains NOTIFY equalizerChanged)
  Q_PROPERTY(QVariantList fillerDeckBEqualizerGains READ fillerDeckBEqualizerGains NOTIFY equalizerChanged)
  Q_PROPERTY(QVariantList fillerDeckAEqualizerMeterLevels READ fillerDeckAEqualizerMeterLevels NOTIFY equalizerMetersChanged)
  Q_PROPERTY(QVariantList fillerDeckBEqualizerMeterLevels READ fillerDeckBEqualizerMeterLevels NOTIFY equalizerMetersChanged)
  Q_PROPERTY(bool equalizerBandsLocked READ equalizerBandsLocked WRITE setEqualizerBandsLocked NOTIFY equalizerChanged)
  Q_PROPERTY(bool fillerDeckAEqualizerVisible READ fillerDeckAEqualizerVisible WRITE setFillerDeckAEqualizerVisible NOTIFY changed)
  Q_PROPERTY(bool fillerDeckBEqualizerVisible READ fillerDeckBEqualizerVisible WRITE setFillerDeckBEqualizerVisible NOTIFY changed)
  Q_PROPERTY(bool equalizerProfilesPersist READ equalizerProfilesPersist WRITE setEqualizerProfilesPersist NOTIFY changed)
  Q_PROPERTY(bool equalizerResetOnProfileChange READ equalizerResetOnProfileChange WRITE setEqualizerResetOnProfileChange NOTIFY changed)
  Q_PROPERTY(QVariantList equalizerBandFrequencies READ equalizerBandFrequencies CONSTANT)
  Q_PROPERTY(bool mainEqualizerRouteEnabled READ mainEqualizerRouteEnabled NOTIFY equalizerChanged)
  Q_PROPERTY(bool equalizerAppliesToFiller READ equalizerAppliesToFiller WRITE setEqualizerAppliesToFiller NOTIFY equalizerChanged)
  // Audio routes
  Q_PROPERTY(QVariantList audioOutputOptions READ audioOutputOptions NOTIFY changed)
  Q_PROPERTY(QString audioOutputDeviceId READ audioOutputDeviceId WRITE setAudioOutputDeviceId NOTIFY changed)
  Q_PROPERTY(QString audioOutputDeviceName READ audioOutputDeviceName NOTIFY changed)
  // The decoded-audio taps the players are handed to.
  Q_PROPERTY(QObject* mainAudioBufferOutput READ mainAudioBufferOutput CONSTANT)
  Q_PROPERTY(QObject* fillerDeckAAudioBufferOutput READ fillerDeckAAudioBufferOutput CONSTANT)
  Q_PROPERTY(QObject* fillerDeckBAudioBufferOutput READ fillerDeckBAudioBufferOutput CONSTANT)
  // Background music
  Q_PROPERTY(QString fillerMode READ fillerMode WRITE setFillerMode NOTIFY changed)
  Q_PROPERTY(QString fillerDeckMode READ fillerDeckMode WRITE setFillerDeckMode NOTIFY changed)
  Q_PROPERTY(QString fillerPlaylistName READ fillerPlaylistName NOTIFY changed)
  Q_PROPERTY(QString fillerDeckAStatus READ fillerDeckAStatus NOTIFY playbackControlsChanged)
  Q_PROPERTY(QString fillerDeckBStatus READ fillerDeckBStatus NOTIFY playbackControlsChanged)
  Q_PROPERTY(int fillerDeckAIndex READ fillerDeckAIndex NOTIFY changed)
  Q_PROPERTY(int fillerDeckBIndex READ fillerDeckBIndex NOTIFY changed)
  Q_PROPERTY(QString fillerTrackBehavior READ fillerTrackBehavior WRITE setFillerTrackBehavior NOTIFY changed)
  Q_PROPERTY(QString fillerCrossfaderCurve READ fillerCrossfaderCurve WRITE setFillerCrossfaderCurve NOTIFY playbackControlsChanged)
  Q_PROPERTY(double fillerVolume READ fillerVolume WRITE setFillerVolume NOTIFY playbackControlsChanged)
  Q_PROPERTY(double fillerCrossfader READ fillerCrossfader WRITE setFillerCrossfader NOTIFY playbackControlsChanged)
  Q_PROPERTY(double fillerDeckAGain READ fillerDeckAGain WRITE setFillerDeckAGain NOTIFY playbackControlsChanged)
  Q_PROPERTY(double fillerDeckBGain READ fillerDeckBGain WRITE setFillerDeckBGain NOTIFY playbackControlsChanged)
  Q_PROPERTY(bool fillerAutoTransitionEnabled READ fillerAutoTransitionEnabled WRITE setFillerAutoTransitionEnabled NOTIFY playbackControlsChanged)
  Q_PROPERTY(double fillerAutoTransitionSeconds READ fillerAutoTransitionSeconds WRITE setFillerAutoTransitionSeconds NOTIFY playbackControlsChanged)
  Q_PROPERTY(bool fillerDeckAAutoFadeEnabled READ fillerDeckAAutoFadeEnabled WRITE setFillerDeckAAutoFadeEnabled NOTIFY playbackControlsChanged)
  Q_PROPERTY(bool fillerDeckBAutoFadeEnabled READ fillerDeckBAutoFadeEnabled WRITE setFillerDeckBAutoFadeEnabled NOTIFY playbackControlsChanged)
  Q_PROPERTY(bool fillerShuffle READ fillerShuffle WRITE setFillerShuffle NOTIFY changed)
  Q_PROPERTY(bool showFillerDeckEqualizer READ showFillerDeckEqualizer WRITE setShowFillerDeckEqualizer NOTIFY changed)
  Q_PROPERTY(double fillerFadeInSeconds READ fillerFadeInSeconds WRITE setFillerFadeInSeconds NOTIFY playbackControlsChanged)
  Q_PROPERTY(double fillerFadeOutSeconds READ fillerFadeOutSeconds WRITE setFillerFadeOutSeconds NOTIFY playbackControlsChanged)
  Q_PROPERTY(bool fillerEnabled READ fillerEnabled NOTIFY changed)
  Q_PROPERTY(bool fillerDialogVisible READ fillerDialogVisible NOTIFY changed)
  Q_PROPERTY(bool fillerAutomaticTransitionInProgress READ fillerAutomaticTransitionInProgress NOTIFY playbackControlsChanged)
  Q_PROPERTY(QStringList fillerTracks READ fillerTracks NOTIFY changed)
  Q_PROPERTY(QStringList fillerPlaylistNames READ fillerPlaylistNames NOTIFY changed)
  Q_PROPERTY(bool fillerEqualizerRouteEnabled READ fillerEqualizerRouteEnabled NOTIFY changed)
  Q_PROPERTY(QString fillerDeckAPath READ fillerDeckAPath NOTIFY changed)
  Q_PROPERTY(QString fillerDeckBPath READ fillerDeckBPath NOTIFY changed)
  Q_PROPERTY(QString fillerDeckATitle READ fillerDeckATitle NOTIFY changed)
  Q_PROPERTY(QString fillerDeckBTitle READ fillerDeckBTitle NOTIFY changed)
  Q_PROPERTY(QStringList fillerDeckATracks READ fillerDeckATracks NOTIFY changed)
  Q_PROPERTY(QStringList fillerDeckBTracks READ fillerDeckBTracks NOTIFY changed)
  Q_PROPERTY(double fillerDeckAPositionMilliseconds READ fillerDeckAPositionMilliseconds NOTIFY fillerProgressChanged)
  Q_PROPERTY(double fillerDeckBPositionMilliseconds READ fillerDeckBPositionMilliseconds NOTIFY fillerProgressChanged)
  Q_PROPERTY(double fillerDeckADurationMilliseconds READ fillerDeckADurationMilliseconds NOTIFY fillerProgressChanged)
  Q_PROPERTY(double fillerDeckBDurationMilliseconds READ fillerDeckBDurationMilliseconds NOTIFY fillerProgressChanged)
  Q_PROPERTY(bool sessionReadyConfirmed READ sessionReadyConfirmed NOTIFY changed)
  Q_PROPERTY(QIODevice* fillerDeckAMediaDevice READ fillerDeckAMediaDevice NOTIFY fillerMediaSourceChanged)
  Q_PROPERTY(QIODevice* fillerDeckBMediaDevice READ fillerDeckBMediaDevice NOTIFY fillerMediaSourceChanged)
  Q_PROPERTY(QUrl fillerDeckAMediaUrl READ fillerDeckAMediaUrl NOTIFY changed)
  Q_PROPERTY(QUrl fillerDeckBMediaUrl READ fillerDeckBMediaUrl NOTIFY changed)
  Q_PROPERTY(QUrl fillerPickerFolder READ fillerPickerFolder NOTIFY changed)
  Q_PROPERTY(bool fillerPanelCollapsed READ fillerPanelCollapsed WRITE setFillerPanelCollapsed NOTIFY shellLayoutChanged)
  // Appearance
  Q_PROPERTY(QString profileName READ profileName WRITE setProfileName NOTIFY changed)
  Q_PROPERTY(QString appearanceMode READ appearanceMode WRITE setAppearanceMode NOTIFY appearanceChanged)
  Q_PROPERTY(QString animationMode READ animationMode WRITE setAnimationMode NOTIFY appearanceChanged)
  Q_PROPERTY(QString accentColor READ accentColor WRITE setAccentColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString playbackGoColor READ playbackGoColor WRITE setPlaybackGoColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString playbackNoGoColor READ playbackNoGoColor WRITE setPlaybackNoGoColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString playbackHotColor READ playbackHotColor WRITE setPlaybackHotColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString themePreset READ skinPreset WRITE setSkinPreset NOTIFY appearanceChanged)
  Q_PROPERTY(QString skinPreset READ skinPreset WRITE setSkinPreset NOTIFY appearanceChanged)
  Q_PROPERTY(QString themeBasePreset READ themeBasePreset NOTIFY appearanceChanged)
  Q_PROPERTY(QStringList themePresetOptions READ themePresetOptions CONSTANT)
  Q_PROPERTY(QStringList skinPresetOptions READ themePresetOptions CONSTANT)
  Q_PROPERTY(QVariantMap customSkinColors READ customSkinColors NOTIFY appearanceChanged)
  Q_PROPERTY(QString chromePreset READ chromePreset WRITE setChromePreset NOTIFY appearanceChanged)
  Q_PROPERTY(QString chromeTrim READ chromeTrim WRITE setChromeTrim NOTIFY appearanceChanged)
  Q_PROPERTY(QString chromeTexture READ chromeTexture WRITE setChromeTexture NOTIFY appearanceChanged)
  Q_PROPERTY(QVariantList chromePresetOptions READ chromePresetOptions CONSTANT)
  Q_PROPERTY(QVariantList chromeTrimOptions READ chromeTrimOptions CONSTANT)
  Q_PROPERTY(QVariantList chromeTextureOptions READ chromeTextureOptions CONSTANT)
  Q_PROPERTY(QString chromeTrimColor READ chromeTrimColor NOTIFY appearanceChanged)
  Q_PROPERTY(double chromeThickness READ chromeThickness WRITE setChromeThickness NOTIFY appearanceChanged)
  Q_PROPERTY(double chromeShading READ chromeShading WRITE setChromeShading NOTIFY appearanceChanged)
  Q_PROPERTY(QVariantMap themeEffects READ themeEffects NOTIFY appearanceChanged)
  Q_PROPERTY(QVariantMap themeComponentMetrics READ themeComponentMetrics NOTIFY appearanceChanged)
  Q_PROPERTY(QString canvasColor READ canvasColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString surfaceColor READ surfaceColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString raisedColor READ raisedColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString selectionColor READ selectionColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString borderColor READ borderColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString textPrimaryColor READ textPrimaryColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString textSecondaryColor READ textSecondaryColor NOTIFY appearanceChanged)
  Q_PROPERTY(QString sunkenSurfaceColor READ sunkenSurfaceColor NOTIFY appearanceChanged)
  Q_PROPERTY(QVariantMap statusColors READ statusColors NOTIFY appearanceChanged)
  Q_PROPERTY(bool showAreaLabels READ showAreaLabels WRITE setShowAreaLabels NOTIFY changed)
  Q_PROPERTY(bool aboutDialogVisible READ aboutDialogVisible NOTIFY changed)
  Q_PROPERTY(bool settingsDialogVisible READ settingsDialogVisible NOTIFY changed)
  Q_PROPERTY(bool shortcutsDialogVisible READ shortcutsDialogVisible NOTIFY changed)
  Q_PROPERTY(int settingsPaneIndex READ settingsPaneIndex WRITE setSettingsPaneIndex NOTIFY changed)
  Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
  Q_PROPERTY(QString appReleaseDate READ appReleaseDate CONSTANT)
  // Layout
  Q_PROPERTY(QString operatorWindowOpenMode READ operatorWindowOpenMode WRITE setOperatorWindowOpenMode NOTIFY operatorWindowOpenModeChanged)
  Q_PROPERTY(QString commandLabelMode READ commandLabelMode WRITE setCommandLabelMode NOTIFY changed)
  Q_PROPERTY(QString toolbarCommandLabelMode READ toolbarCommandLabelMode WRITE setToolbarCommandLabelMode NOTIFY changed)
  Q_PROPERTY(QString singerCommandLabelMode READ singerCommandLabelMode WRITE setSingerCommandLabelMode NOTIFY changed)
  Q_PROPERTY(QString playbackCommandLabelMode READ playbackCommandLabelMode WRITE setPlaybackCommandLabelMode NOTIFY changed)
  Q_PROPERTY(QString fillerCommandLabelMode READ fillerCommandLabelMode NOTIFY changed)
  Q_PROPERTY(QString libraryCommandLabelMode READ libraryCommandLabelMode NOTIFY changed)
  Q_PROPERTY(int applicationFontSize READ applicationFontSize WRITE setApplicationFontSize NOTIFY appearanceChanged)
  Q_PROPERTY(int interfacePanelControlFontSize READ interfacePanelControlFontSize WRITE setInterfacePanelControlFontSize NOTIFY appearanceChanged)
  Q_PROPERTY(int interfaceCompactControlFontSize READ interfaceCompactControlFontSize WRITE setInterfaceCompactControlFontSize NOTIFY appearanceChanged)
  Q_PROPERTY(int interfaceControlHeight READ interfaceControlHeight WRITE setInterfaceControlHeight NOTIFY appearanceChanged)
  Q_PROPERTY(double interfaceControlWidthScale READ interfaceControlWidthScale WRITE setInterfaceControlWidthScale NOTIFY appearanceChanged)
  Q_PROPERTY(double mainSingerColumnFraction READ mainSingerColumnFraction WRITE setMainSingerColumnFraction NOTIFY shellLayoutChanged)
  Q_PROPERTY(double mainQueueColumnFraction READ mainQueueColumnFraction WRITE setMainQueueColumnFraction NOTIFY shellLayoutChanged)
  Q_PROPERTY(bool karaokePanelCollapsed READ karaokePanelCollapsed WRITE setKaraokePanelCollapsed NOTIFY shellLayoutChanged)
  Q_PROPERTY(bool utilityPanelCollapsed READ utilityPanelCollapsed WRITE setUtilityPanelCollapsed NOTIFY shellLayoutChanged)
  Q_PROPERTY(QVariantMap startupOpenWindows READ startupOpenWindows NOTIFY changed)
  Q_PROPERTY(int audienceScreenIndex READ audienceScreenIndex WRITE setAudienceScreenIndex NOTIFY changed)
  Q_PROPERTY(int dialogScreenIndex READ dialogScreenIndex WRITE setDialogScreenIndex NOTIFY changed)
  Q_PROPERTY(QStringList dialogScreenNames READ dialogScreenNames NOTIFY changed)
  Q_PROPERTY(QVariantList dialogScreenRows READ dialogScreenRows NOTIFY changed)
  Q_PROPERTY(int dialogScreenX READ dialogScreenX NOTIFY changed)
  Q_PROPERTY(int dialogScreenY READ dialogScreenY NOTIFY changed)
  Q_PROPERTY(int dialogScreenWidth READ dialogScreenWidth NOTIFY changed)
  Q_PROPERTY(int dialogScreenHeight READ dialogScreenHeight NOTIFY changed)
  Q_PROPERTY(bool equalizerVisible READ equalizerVisible NOTIFY changed)
  Q_PROPERTY(bool profilesDialogVisible READ profilesDialogVisible NOTIFY changed)
  Q_PROPERTY(bool statisticsDialogVisible READ statisticsDialogVisible NOTIFY changed)
  // Profiles
  Q_PROPERTY(QString selectedDJProfileId READ selectedDJProfileId NOTIFY changed)
  Q_PROPERTY(bool showProfileChooserAtStartup READ showProfileChooserAtStartup WRITE setShowProfileChooserAtStartup NOTIFY changed)
  Q_PROPERTY(QVariantList djProfileRows READ djProfileRows NOTIFY changed)
  Q_PROPERTY(QVariantList activeDJVenueRows READ activeDJVenueRows NOTIFY changed)
  Q_PROPERTY(QString activeDJVenueName READ activeDJVenueName NOTIFY changed)
  Q_PROPERTY(int venueNotesMaximumLength READ venueNotesMaximumLength CONSTANT)
  Q_PROPERTY(bool profileSecurityLocked READ profileSecurityLocked NOTIFY changed)
  Q_PROPERTY(QString profileSecurityStatus READ profileSecurityStatus NOTIFY changed)
  Q_PROPERTY(bool startupProfileSelectionRequired READ startupProfileSelectionRequired NOTIFY changed)
  // Remote access
  Q_PROPERTY(bool remoteQueueEnabled READ remoteQueueEnabled WRITE setRemoteQueueEnabled NOTIFY changed)
  Q_PROPERTY(QVariantList tonightBarRows READ tonightBarRows NOTIFY tonightBarRowsChanged)
  Q_PROPERTY(bool remoteQueueVisible READ remoteQueueVisible NOTIFY changed)
  Q_PROPERTY(bool remoteRequestsVisible READ remoteRequestsVisible NOTIFY changed)
  Q_PROPERTY(QVariantList remoteSingerRows READ remoteSingerRows NOTIFY changed)
  Q_PROPERTY(bool remoteSingerManagementVisible READ remoteSingerManagementVisible NOTIFY changed)
  Q_PROPERTY(QString remoteSingerManagementFocusKey READ remoteSingerManagementFocusKey NOTIFY changed)
  Q_PROPERTY(int remoteQueuePort READ remoteQueuePort WRITE setRemoteQueuePort NOTIFY changed)
  Q_PROPERTY(QStringList remoteQueueRequests READ remoteQueueRequests NOTIFY changed)
  Q_PROPERTY(QVariantList remoteQueueRequestRows READ remoteQueueRequestRows NOTIFY changed)
  Q_PROPERTY(QVariantList networkRequestRows READ networkRequestRows NOTIFY networkRequestLogChanged)
  Q_PROPERTY(QString networkRequestLogPath READ networkRequestLogPath CONSTANT)
  // Diagnostics
  Q_PROPERTY(bool diagnosticsEnabled READ diagnosticsEnabled WRITE setDiagnosticsEnabled NOTIFY changed)
  Q_PROPERTY(bool diagnosticCrashDumpsEnabled READ diagnosticCrashDumpsEnabled WRITE setDiagnosticCrashDumpsEnabled NOTIFY changed)
  Q_PROPERTY(bool diagnosticCapabilitiesAtStartup READ diagnosticCapabilitiesAtStartup WRITE setDiagnosticCapabilitiesAtStartup NOTIFY changed)
  Q_PROPERTY(bool debuggingMode READ debuggingMode WRITE setDebuggingMode NOTIFY changed)
  Q_PROPERTY(bool diagnosticsVisible READ diagnosticsVisible NOTIFY changed)
  Q_PROPERTY(QStringList diagnosticsRows READ diagnosticsRows NOTIFY diagnosticsChanged)
  Q_PROPERTY(QVariantList diagnosticsStatusRows READ diagnosticsStatusRows NOTIFY diagnosticsChanged)
  Q_PROPERTY(QVariantList timingRows READ timingRows NOTIFY diagnosticsChanged)
  Q_PROPERTY(QString diagnosticsFolder READ diagnosticsFolder NOTIFY changed)
  Q_PROPERTY(bool performanceProbeRunning READ performanceProbeRunning NOTIFY changed)
  Q_PROPERTY(QString performanceProbePhase READ performanceProbePhase NOTIFY changed)
  Q_PROPERTY(QString performanceProbeStatus READ performanceProbeStatus NOTIFY changed)
  Q_PROPERTY(QString performanceProbePayloadLabel READ performanceProbePayloadLabel NOTIFY changed)
  Q_PROPERTY(QString performanceProbeWriteRate READ performanceProbeWriteRate NOTIFY changed)
  Q_PROPERTY(QString performanceProbeReadRate READ performanceProbeReadRate NOTIFY changed)
  Q_PROPERTY(QString performanceProbeTotalDuration READ performanceProbeTotalDuration NOTIFY changed)
  Q_PROPERTY(QString performanceProbeExportPath READ performanceProbeExportPath NOTIFY changed)
  Q_PROPERTY(QString probePayloadLabel READ probePayloadLabel CONSTANT)
  Q_PROPERTY(QVariantMap storageInfo READ storageInfo NOTIFY diagnosticsChanged)
  // Event session
  Q_PROPERTY(bool automaticallyLoadLastSession READ automaticallyLoadLastSession WRITE setAutomaticallyLoadLastSession NOTIFY changed)
  Q_PROPERTY(bool saveSessionOnQuit READ saveSessionOnQuit WRITE setSaveSessionOnQuit NOTIFY changed)
  Q_PROPERTY(bool recoveryAvailable READ recoveryAvailable NOTIFY recoveryStateChanged)
  Q_PROPERTY(bool recoveryProtected READ recoveryProtected NOTIFY recoveryStateChanged)
  Q_PROPERTY(QString sessionStartedAtIso READ sessionStartedAtIso NOTIFY changed)
  Q_PROPERTY(QString sessionStartText READ sessionStartText NOTIFY changed)
  Q_PROPERTY(QString sessionDisplayName READ sessionDisplayName NOTIFY changed)
  Q_PROPERTY(QString sessionCustomName READ sessionCustomName NOTIFY sessionMetadataChanged)
  Q_PROPERTY(int sessionNameMaximumLength READ sessionNameMaximumLength CONSTANT)
  Q_PROPERTY(QVariantList recoveryArchiveRows READ recoveryArchiveRows NOTIFY changed)
  Q_PROPERTY(bool sessionDialogVisible READ sessionDialogVisible NOTIFY changed)
  Q_PROPERTY(bool auditAdminGateVisible READ auditAdminGateVisible NOTIFY changed)
  Q_PROPERTY(bool auditAdminVisible READ auditAdminVisible NOTIFY changed)
  Q_PROPERTY(bool auditAdminUnlocked READ auditAdminUnlocked NOTIFY changed)
  Q_PROPERTY(bool auditAdminPasswordSet READ auditAdminPasswordSet NOTIFY changed)
  Q_PROPERTY(QVariantList auditSessionRows READ auditSessionRows NOTIFY changed)
  Q_PROPERTY(int selectedAuditSessionIndex READ selectedAuditSessionIndex NOTIFY auditSelectionChanged)
  Q_PROPERTY(QString auditSessionSearchText READ auditSessionSearchText NOTIFY changed)
  Q_PROPERTY(QString auditSessionDatePreset READ auditSessionDatePreset NOTIFY changed)
  Q_PROPERTY(QString auditSessionProfileFilter READ auditSessionProfileFilter NOTIFY changed)
  Q_PROPERTY(QString auditSessionFromDate READ auditSessionFromDate NOTIFY changed)
  Q_PROPERTY(QString auditSessionToDate READ auditSessionToDate NOTIFY changed)
  Q_PROPERTY(int auditSessionMinimumSingers READ auditSessionMinimumSingers NOTIFY changed)
  Q_PROPERTY(int auditSessionMinimumSongs READ auditSessionMinimumSongs NOTIFY changed)
  Q_PROPERTY(QVariantList auditActionRows READ auditActionRows NOTIFY auditSelectionChanged)
  Q_PROPERTY(QVariantList auditReportMatchRows READ auditReportMatchRows NOTIFY auditSelectionChanged)
  // Statistics
  Q_PROPERTY(bool statisticsPersistenceEnabled READ statisticsPersistenceEnabled WRITE setStatisticsPersistenceEnabled NOTIFY changed)
  Q_PROPERTY(bool statisticsSaveSingers READ statisticsSaveSingers WRITE setStatisticsSaveSingers NOTIFY changed)
  Q_PROPERTY(bool statisticsSaveSongs READ statisticsSaveSongs WRITE setStatisticsSaveSongs NOTIFY changed)
  Q_PROPERTY(bool statisticsSaveArtists READ statisticsSaveArtists WRITE setStatisticsSaveArtists NOTIFY changed)
  Q_PROPERTY(int statisticsSnapshotLimit READ statisticsSnapshotLimit WRITE setStatisticsSnapshotLimit NOTIFY changed)
  Q_PROPERTY(int statisticsPlayCount READ statisticsPlayCount NOTIFY changed)
  Q_PROPERTY(int statisticsUniqueSingerCount READ statisticsUniqueSingerCount NOTIFY changed)
  Q_PROPERTY(int statisticsUniqueSongCount READ statisticsUniqueSongCount NOTIFY changed)
  Q_PROPERTY(int statisticsUniqueArtistCount READ statisticsUniqueArtistCount NOTIFY changed)
  Q_PROPERTY(QVariantList statisticsTopSingerRows READ statisticsTopSingerRows NOTIFY changed)
  Q_PROPERTY(QVariantList statisticsTopSongRows READ statisticsTopSongRows NOTIFY changed)
  Q_PROPERTY(QVariantList statisticsTopArtistRows READ statisticsTopArtistRows NOTIFY changed)
  Q_PROPERTY(QVariantMap statisticsPerformanceCalendar READ statisticsPerformanceCalendar NOTIFY changed)
  Q_PROPERTY(QVariantList statisticsSnapshotRows READ statisticsSnapshotRows NOTIFY changed)
  // Audience presentation
  Q_PROPERTY(bool audienceMarqueeEnabled READ audienceMarqueeEnabled WRITE setAudienceMarqueeEnabled NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString audienceMarqueeText READ audienceMarqueeText WRITE setAudienceMarqueeText NOTIFY audiencePresentationChanged)
  Q_PROPERTY(int audienceMarqueeSpeed READ audienceMarqueeSpeed WRITE setAudienceMarqueeSpeed NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString audienceMarqueeDirection READ audienceMarqueeDirection WRITE setAudienceMarqueeDirection NOTIFY audiencePresentationChanged)
  Q_PROPERTY(int audienceMarqueeSingerCount READ audienceMarqueeSingerCount WRITE setAudienceMarqueeSingerCount NOTIFY audiencePresentationChanged)
  Q_PROPERTY(bool audienceMarqueeAtTop READ audienceMarqueeAtTop WRITE setAudienceMarqueeAtTop NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString audienceMarqueeBackgroundColor READ audienceMarqueeBackgroundColor WRITE setAudienceMarqueeBackgroundColor NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString audienceMarqueeTextColor READ audienceMarqueeTextColor WRITE setAudienceMarqueeTextColor NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString audienceBackgroundColor READ audienceBackgroundColor WRITE setAudienceBackgroundColor NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString audienceBackgroundImagePath READ audienceBackgroundImagePath NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QUrl audienceBackgroundImageUrl READ audienceBackgroundImageUrl NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QVariantMap audienceImageOverlay READ audienceImageOverlay NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QVariantList audienceOverlayFields READ audienceOverlayFields NOTIFY audiencePresentationChanged)
  Q_PROPERTY(double audienceTextShadowStrength READ audienceTextShadowStrength WRITE setAudienceTextShadowStrength NOTIFY audiencePresentationChanged)
  Q_PROPERTY(double lyricDisplayScale READ lyricDisplayScale WRITE setLyricDisplayScale NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString lyricDisplayColor READ lyricDisplayColor WRITE setLyricDisplayColor NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString operatorLyricsLightBackgroundColor READ operatorLyricsLightBackgroundColor WRITE setOperatorLyricsLightBackgroundColor NOTIFY changed)
  Q_PROPERTY(QString operatorLyricsLightTextColor READ operatorLyricsLightTextColor WRITE setOperatorLyricsLightTextColor NOTIFY changed)
  Q_PROPERTY(QString operatorLyricsDarkBackgroundColor READ operatorLyricsDarkBackgroundColor WRITE setOperatorLyricsDarkBackgroundColor NOTIFY changed)
  Q_PROPERTY(QString operatorLyricsBackgroundColor READ operatorLyricsBackgroundColor NOTIFY changed)
  Q_PROPERTY(QString operatorLyricsTextColor READ operatorLyricsTextColor NOTIFY changed)
  Q_PROPERTY(QString audienceProgressBarColor READ audienceProgressBarColor WRITE setAudienceProgressBarColor NOTIFY audiencePresentationChanged)
  Q_PROPERTY(int audienceProgressBarThickness READ audienceProgressBarThickness WRITE setAudienceProgressBarThickness NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QString audienceProgressBarPosition READ audienceProgressBarPosition WRITE setAudienceProgressBarPosition NOTIFY audiencePresentationChanged)
  Q_PROPERTY(int scheduledAudienceAdIntervalSeconds READ scheduledAudienceAdIntervalSeconds WRITE setScheduledAudienceAdIntervalSeconds NOTIFY scheduledAudienceAdsChanged)
  Q_PROPERTY(int scheduledAudienceAdDurationSeconds READ scheduledAudienceAdDurationSeconds WRITE setScheduledAudienceAdDurationSeconds NOTIFY scheduledAudienceAdsChanged)
  Q_PROPERTY(QVariantList scheduledAudienceAds READ scheduledAudienceAds WRITE setScheduledAudienceAds NOTIFY scheduledAudienceAdsChanged)
  Q_PROPERTY(QString scheduledAudienceAdsJson READ scheduledAudienceAdsJson WRITE setScheduledAudienceAdsJson NOTIFY scheduledAudienceAdsChanged)
  Q_PROPERTY(QStringList audienceTextFields READ audienceTextFields NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QVariantList audienceTextFieldFontSizes READ audienceTextFieldFontSizes NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QVariantList audienceTextFieldXPositions READ audienceTextFieldXPositions NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QVariantList audienceTextFieldYPositions READ audienceTextFieldYPositions NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QStringList audienceTextColors READ audienceTextColors NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QStringList audienceTextBackgroundColors READ audienceTextBackgroundColors NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QStringList audienceTextBorderColors READ audienceTextBorderColors NOTIFY audiencePresentationChanged)
  Q_PROPERTY(QStringList singerLyricColors READ singerLyricColors WRITE setSingerLyricColors NOTIFY audiencePresentationChanged)
  Q_PROPERTY(bool audienceVisible READ audienceVisible NOTIFY changed)
  Q_PROPERTY(bool audienceFullscreen READ audienceFullscreen NOTIFY changed)
  Q_PROPERTY(QStringList audienceScreenNames READ audienceScreenNames NOTIFY changed)
  Q_PROPERTY(int audienceScreenX READ audienceScreenX NOTIFY changed)
  Q_PROPERTY(int audienceScreenY READ audienceScreenY NOTIFY changed)
  Q_PROPERTY(QString audienceNowPlayingLine READ audienceNowPlayingLine NOTIFY changed)
  Q_PROPERTY(QString audienceUpNextLine READ audienceUpNextLine NOTIFY changed)
  Q_PROPERTY(bool activeScheduledAudienceAd READ activeScheduledAudienceAd NOTIFY scheduledAudienceAdChanged)
  Q_PROPERTY(QString activeScheduledAudienceAdTitle READ activeScheduledAudienceAdTitle NOTIFY scheduledAudienceAdChanged)
  Q_PROPERTY(QString activeScheduledAudienceAdText READ activeScheduledAudienceAdText NOTIFY scheduledAudienceAdChanged)
  Q_PROPERTY(QString activeScheduledAudienceAdMediaPath READ activeScheduledAudienceAdMediaPath NOTIFY scheduledAudienceAdChanged)
  Q_PROPERTY(QString activeScheduledAudienceAdPlacement READ activeScheduledAudienceAdPlacement NOTIFY scheduledAudienceAdChanged)
  Q_PROPERTY(QString activeScheduledAudienceAdMediaType READ activeScheduledAudienceAdMediaType NOTIFY scheduledAudienceAdChanged)
  Q_PROPERTY(QUrl activeScheduledAudienceAdMediaUrl READ activeScheduledAudienceAdMediaUrl NOTIFY scheduledAudienceAdChanged)
  Q_PROPERTY(QVariantList upcomingAudienceAdSlots READ upcomingAudienceAdSlots NOTIFY upcomingAudienceAdSlotsChanged)
  Q_PROPERTY(bool audiencePerformanceActive READ audiencePerformanceActive NOTIFY playbackControlsChanged)
  // Function-row learning and action-key calibration
  Q_PROPERTY(bool actionKeyLearningVisible READ actionKeyLearningVisible NOTIFY actionKeyLearningChanged)
  Q_PROPERTY(bool actionKeyCalibrationVisible READ actionKeyCalibrationVisible NOTIFY actionKeyCalibrationChanged)
  Q_PROPERTY(QString actionKeyCalibrationLabel READ actionKeyCalibrationLabel NOTIFY actionKeyCalibrationChanged)
  Q_PROPERTY(QString actionKeyCalibrationSequence READ actionKeyCalibrationSequence NOTIFY actionKeyCalibrationChanged)
  Q_PROPERTY(QString actionKeyLearningTarget READ actionKeyLearningTarget NOTIFY actionKeyLearningChanged)
  Q_PROPERTY(QString actionKeyLearningProgress READ actionKeyLearningProgress NOTIFY actionKeyLearningChanged)
  Q_PROPERTY(int actionKeyAliasCount READ actionKeyAliasCount NOTIFY actionKeyLearningChanged)
  Q_PROPERTY(QStringList functionKeyCalibrationChoices READ functionKeyCalibrationChoices CONSTANT)
  Q_PROPERTY(bool functionKeyHotbarVisible READ functionKeyHotbarVisible WRITE setFunctionKeyHotbarVisible NOTIFY changed)
  Q_PROPERTY(bool functionKeyHotbarVisibleAtStartup READ functionKeyHotbarVisibleAtStartup WRITE setFunctionKeyHotbarVisibleAtStartup NOTIFY changed)
  // Keyboard shortcuts
  Q_PROPERTY(QVariantList hotkeyRows READ hotkeyRows NOTIFY hotkeysChanged)
  Q_PROPERTY(QVariantList functionKeyHotbarRows READ functionKeyHotbarRows NOTIFY hotkeysChanged)

 public:
  using Work = KoloMediaWorkQueue::Work;
  using Completion = KoloMediaWorkQueue::Completion;
  using CancelFlag = KoloMediaWorkQueue::CancelFlag;
  using Lane = KoloMediaWorkQueue::Lane;
  using ResponseWriter =
      std::function<void(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body)>;
  struct ProfileApplyNormalizers;

  explicit KoloQtQuickOperatorState(QObject* parent = nullptr);
  ~KoloQtQuickOperatorState() override;
  KoloQtQuickOperatorState(const KoloQtQuickOperatorState&) = delete;
  KoloQtQuickOperatorState& operator=(const KoloQtQuickOperatorState&) = delete;

  // Stops servers, timers, filters and workers and writes what must survive;
  // runs once, later calls return at once.
  void shutdown();
  bool isShuttingDown() const { return shuttingDown_.load(); }

  // The one user-feedback line: trimmed, ignored when empty; a repeated text
  // still counts, so the view shows it again.
  Q_INVOKABLE void showToast(const QString& text);
  // True while background tasks, the search cache worker, indexing or
  // preflight keep the media library busy.
  Q_INVOKABLE bool mediaLibraryBusy() const;
  int outstandingTaskCount() const { return outstandingTasks_; }
  ProfileApplyNormalizers profileApplyNormalizers() const;
  // The live settings as a profile settings object, and the built-in default
  // profile's object; both computed anew on every call.
  QJsonObject currentProfileSettings() const;
  QJsonObject defaultDJProfileSettings() const;
  // Makes the settings object the settings in effect, every value normalised;
  // writes no settings and emits nothing, the caller does.
  void applyProfileSettings(const QJsonObject& settings);

  // Callbacks for the singer request server, the scanners and the remote routes.
  ResponseWriter remoteResponseWriter();
  std::function<bool()> stopCheck() const;
  std::function<bool(int32_t songId)> songExistsCheck() const;
  // Holds a queue request until the operator answers the duplicate question;
  // a newer one replaces it.
  void holdDuplicateQueueAction(std::function<void()> action, const QString& question);
  // Event recovery
  Q_INVOKABLE void saveEventRecovery();
  Q_INVOKABLE void restoreEventRecovery();
  Q_INVOKABLE void restoreRecoveryArchive(int row);
  Q_INVOKABLE bool renameSession(const QString& name);
  Q_INVOKABLE void startNewEvent();
  Q_INVOKABLE void archiveCurrentSessionAndStartFresh();
  Q_INVOKABLE void discardEventRecovery();
  Q_INVOKABLE void openRecoveryArchivesFolder();
  // Starts the session vault window as a program of its own.
  Q_INVOKABLE void openSessionVault();
  Q_INVOKABLE void refreshRecoveryArchives();
  Q_INVOKABLE void showSessionDialog();
  Q_INVOKABLE void hideSessionDialog();
  QVariantList recoveryArchiveRows() const { return recoverySave_.archiveRows; }
  QStringList recoveryArchivePaths() const { return recoverySave_.archivePaths; }
  bool sessionDialogVisible() const { return recoverySave_.sessionDialogVisible; }
  Q_INVOKABLE void exportHistoryCsv(const QString& path);
  Q_INVOKABLE void exportHistoryText(const QString& path);
  Q_INVOKABLE void exportHistoryPdf(const QString& path, bool twoColumns, bool landscape);
  QStringList history() const { return history_.publishedLines; }
  QVariantList historyRows() const { return history_.publishedRows; }
  bool historyDialogVisible() const { return history_.dialogVisible; }
  Q_INVOKABLE void showHistoryDialog();
  Q_INVOKABLE void hideHistoryDialog();
  Q_INVOKABLE void replayHistoryEntry(int historyIndex, int singerIndex);
  Q_INVOKABLE void reAddHistoryEntry(int historyIndex, int singerIndex);
  Q_INVOKABLE void revealHistoryEntry(int historyIndex);
  Q_INVOKABLE bool importLegacySession(const QString& fileUrl);
  Q_INVOKABLE void confirmDuplicateQueueAction();
  Q_INVOKABLE void cancelDuplicateQueueAction();
  bool duplicateQueueActionHeld() const { return heldQueueAction_.isHeld(); }
  // The job routes' view of the operator state: operation-job queue,
  // app-owned jobs and the library callbacks.
  kolo::core::RemoteJobHost& remoteJobHost() { return remoteJobs_; }

  // Hooks of the application object.
  void setCdgImageProvider(KoloCdgImageProvider* provider) { cdgImageProvider_ = provider; }
  // Update readiness, the session checkpoint and the private data snapshot
  // (operator_state_update.cpp). The reason is empty when an update may
  // proceed now; `message` is filled only when given.
  QString updateBlockReason() const;
  bool saveSessionForUpdate(QString* message = nullptr);
  // `outputPath` names the kept folder even when its final validation fails.
  bool prepareUpdateDataSnapshot(QString* outputPath, QString* message = nullptr);
  void performanceSyncSnapshot(QJsonObject& record) const;
  void setRemoteQueuePort(int port);
  void setOperatorWindowOpenMode(const QString& mode);
  Q_INVOKABLE void startRemoteQueue();
  Q_INVOKABLE void stopRemoteQueue();
  Q_INVOKABLE void flushNetworkRequestLog();
  Q_INVOKABLE void completeStartupProfileSelection();
  // Audience window placement, ads, branding and presentation
  // (operator_state_audience*.cpp).
  Q_INVOKABLE void showAudience();
  Q_INVOKABLE void hideAudience();
  Q_INVOKABLE void toggleAudience();
  Q_INVOKABLE void toggleAudienceFullscreen();
  Q_INVOKABLE void cycleAudienceDisplay();
  void setAudienceScreenIndex(int index);
  Q_INVOKABLE void setScheduledAudienceAds(const QVariantList& ads);
  Q_INVOKABLE void setScheduledAudienceAdsJson(const QString& json);
  Q_INVOKABLE void setScheduledAudienceAdIntervalSeconds(int value);
  Q_INVOKABLE void setScheduledAudienceAdDurationSeconds(int value);
  Q_INVOKABLE void addAudienceOverlayField(const QString& type, const QString& path = QString());
  Q_INVOKABLE void updateAudienceOverlayField(const QString& id, const QVariantMap& changes);
  Q_INVOKABLE void removeAudienceOverlayField(const QString& id);
  Q_INVOKABLE void setAudienceImageOverlay(const QString& path);
  Q_INVOKABLE void updateAudienceImageOverlay(const QVariantMap& changes, bool persist);
  Q_INVOKABLE void clearAudienceImageOverlay();
  Q_INVOKABLE void setAudienceBackgroundImage(const QString& path);
  Q_INVOKABLE void clearAudienceBackgroundImage();
  Q_INVOKABLE void setAudienceTextField(int index, const QString& text);
  Q_INVOKABLE void setAudienceTextFieldFontSize(int index, double value);
  Q_INVOKABLE void setAudienceTextFieldPosition(int index, double x, double y, bool persist);
  Q_INVOKABLE void resetAudienceTextFieldPosition(int index);
  Q_INVOKABLE void setAudienceTextFieldColor(int index, const QString& value);
  Q_INVOKABLE void setAudienceTextFieldBackgroundColor(int index, const QString& value);
  Q_INVOKABLE void setAudienceTextFieldBorderColor(int index, const QString& value);
  Q_INVOKABLE void resetAudienceSettings();
  Q_INVOKABLE void setSingerLyricColor(int index, const QString& color);
  Q_INVOKABLE void setSingerLyricColorCount(int count);
  Q_INVOKABLE void resetSingerLyricColors();
  // Stores the choice for the current song and prepares its lyrics again.
  Q_INVOKABLE bool selectEmbeddedLyricChoice(int index);
  void setAudienceMarqueeEnabled(bool value);
  void setAudienceMarqueeText(const QString& text);
  void setAudienceMarqueeSpeed(int value);
  void setAudienceMarqueeDirection(const QString& value);
  void setAudienceMarqueeSingerCount(int value);
  void setAudienceMarqueeAtTop(bool value);
  void setAudienceMarqueeBackgroundColor(const QString& value);
  void setAudienceMarqueeTextColor(const QString& value);
  void setAudienceTextShadowStrength(double value);
  void setAudienceBackgroundColor(const QString& value);
  void setLyricDisplayScale(double value);
  void setLyricDisplayColor(const QString& value);
  void setAudienceProgressBarColor(const QString& value);
  void setAudienceProgressBarThickness(int value);
  void setAudienceProgressBarPosition(const QString& value);
  void setSingerLyricColors(const QStringList& colors);
  kolo_core* coreHandle() const { return core_.get(); }
  QString fuzzyIndexCacheDirectory() const;
  // The audience presentation at once; neither emits a signal.
  void applyAudienceDefaults(bool clearImages, bool clearAds);
  void applyAudienceSettings(const AudienceSettings& record);
  AudienceSettings audienceSettingsSnapshot() const;

  QObject* library() const;
  QObject* recording() const;
  bool recordingArmed() const;
  bool recordingDialogVisible() const;
  QString recordingDestinationFolder() const;
  void setRecordingDestinationFolder(const QString& folder);
  QString recordingDefaultFormat() const;
  void setRecordingDefaultFormat(const QString& format);
  QVariantList recordingFormatOptions() const;
  bool recordingSplitTracks() const;
  void setRecordingSplitTracks(bool value);
  bool recordingIncludeDeviceInputs() const;
  void setRecordingIncludeDeviceInputs(bool value);
  bool recordingIncludeAppSources() const;
  void setRecordingIncludeAppSources(bool value);
  bool recordingAutoStartWithPerformance() const;
  void setRecordingAutoStartWithPerformance(bool value);
  bool recordingOpenFolderAfterStop() const;
  void setRecordingOpenFolderAfterStop(bool value);
  QString recordingStatus() const;
  QString recordingLastFilePath() const;
  QVariantList recordingTrackRows() const;
  QVariantMap recordingCapabilities() const;
  Q_INVOKABLE void showRecordingDialog();
  Q_INVOKABLE void hideRecordingDialog();
  Q_INVOKABLE void setRecordingDestinationFolderUrl(const QString& url);
  Q_INVOKABLE void resetRecordingDestinationFolder();
  Q_INVOKABLE void openRecordingDestinationFolder();
  Q_INVOKABLE void startRecording();
  Q_INVOKABLE void stopRecording();
  Q_INVOKABLE void openRecordingPreview();
  QObject* adTracking() const;
  QObject* soundboard() const { return const_cast<KoloSoundboardController*>(&soundboard_); }
  QObject* mainAudioPipeline() const;
  QObject* fillerAudioPipelineA() const;
  QObject* fillerAudioPipelineB() const;
  QObject* remoteAccess() const;
  QObject* lyricPresentation() const { return const_cast<KoloLyricProjection*>(&lyricProjection_); }
  QWindow* focusedWindow() const;

  // Status
  QString status() const { return status_.status; }
  QString toastMessage() const { return status_.toastMessage; }
  int toastSerial() const { return status_.toastSerial; }
  QString remoteQueueStatus() const { return status_.remoteQueueStatus; }
  QString recoveryStatus() const { return session_.recoveryStatus; }
  QString fileEditorStatus() const { return status_.fileEditorStatus; }
  bool fileEditorVisible() const { return fileEditor_.visible; }
  QString fileEditorFolder() const { return fileEditor_.listing.folder; }
  QVariantList fileEditorRows() const { return fileEditor_.listing.rows; }
  QVariantMap fileEditorTag() const { return fileEditor_.tag; }
  Q_INVOKABLE void showFileEditor();
  Q_INVOKABLE void hideFileEditor();
  Q_INVOKABLE void loadFileEditorFolder(const QString& folderUrl);
  Q_INVOKABLE void selectFileEditorFile(int rowIndex);
  Q_INVOKABLE QString fileEditorTagPreview(int rowIndex) const;
  Q_INVOKABLE bool saveFileEditorTag(const QString& title, const QString& artist, const QString& album,
                                     const QString& year, const QString& track, const QString& genre,
                                     const QString& comment);
  // Media library
  QString mediaFolder() const { return settings_.mediaFolders.mediaFolder; }
  QVariantList mediaFolderSources() const;
  bool mediaFolderAvailable() const { return libraryState_.mediaFolderAvailable; }
  QString mediaFolderAttentionText() const { return libraryState_.mediaFolderAttentionText; }
  bool mediaIndexing() const { return libraryState_.mediaIndexing; }
  quint64 mediaIndexProgressProcessed() const { return libraryState_.mediaIndexProgressProcessed; }
  quint64 mediaIndexProgressTotal() const { return libraryState_.mediaIndexProgressTotal; }
  QString mediaIndexProgressText() const { return mediaIndexProgressTextValue(); }
  bool mediaPreflightInProgress() const { return libraryState_.mediaPreflightInProgress; }
  QString mediaPreflightSummary() const { return libraryState_.mediaPreflightSummary; }
  QVariantList mediaPreflightIssueRows() const { return libraryState_.mediaPreflightIssueRows; }
  int mediaPreflightIssueCount() const { return static_cast<int>(libraryState_.mediaPreflightIssueRows.size()); }
  bool mediaPreflightIssuesVisible() const { return libraryState_.mediaPreflightIssuesVisible; }
  int commonSearchCacheWordLimit() const { return settings_.layout.commonSearchCacheWordLimit; }
  void setCommonSearchCacheWordLimit(int value);
  int commonSearchCacheMinimumWords() const { return 100; }
  int commonSearchCacheMaximumWords() const { return 50000; }
  QString commonSearchCacheStatus() const;
  bool fullMediaRefreshAtStartup() const { return settings_.layout.fullMediaRefreshAtStartup; }
  void setFullMediaRefreshAtStartup(bool value);
  bool skipStartupMediaIndex() const { return settings_.layout.skipStartupMediaIndex; }
  void setSkipStartupMediaIndex(bool value);
  // Library views
  bool libraryDialogVisible() const { return libraryView_.dialogVisible; }
  int activeMediaFolderSourceCount() const;
  QVariantList libraryRows() const { return libraryView_.page.rows; }
  int libraryTotal() const { return libraryView_.page.total; }
  int libraryPage() const { return libraryView_.page.page; }
  int libraryPageCount() const { return libraryView_.page.pageCount(); }
  int libraryPageSize() const { return libraryView_.page.pageSize; }
  void setLibraryPageSize(int value);
  QStringList libraryPageSizeOptions() const;
  QString libraryRangeText() const { return libraryView_.page.rangeText(); }
  QStringList searchResults() const { return libraryView_.search.displayRows; }
  QString songSearchProviderFilter() const { return libraryView_.providerFilter; }
  int maximumVisibleSongSearchRows() const { return 250; }
  QString songSearchFieldFilter() const;
  QString songSearchWordFilter() const;
  QString songSearchRecentFilter() const;
  QString songSearchVenueFilter() const;
  void setLibraryCommandLabelMode(const QString& mode);
  void loadLibraryPage();
  Q_INVOKABLE void setSongSearchProviderFilter(const QString& provider, const QString& query);
  Q_INVOKABLE void showLibraryDialog();
  Q_INVOKABLE void hideLibraryDialog();
  Q_INVOKABLE void searchLibrary(const QString& query);
  Q_INVOKABLE void searchLibraryPage(const QString& query, bool resetPage);
  Q_INVOKABLE void goToLibraryPage(int page);
  Q_INVOKABLE void cycleSongSearchFieldFilter(const QString& query);
  Q_INVOKABLE void cycleSongSearchWordFilter(const QString& query);
  Q_INVOKABLE void cycleSongSearchRecentFilter(const QString& query);
  Q_INVOKABLE void cycleSongSearchVenueFilter(const QString& query);
  Q_INVOKABLE void queueLibraryResult(int resultIndex, int singerIndex);
  Q_INVOKABLE void queueLibraryResults(const QVariantList& resultIndexes, int singerIndex);
  Q_INVOKABLE void queueSearchResult(int resultIndex, int singerIndex);
  Q_INVOKABLE void queueSearchResults(const QVariantList& resultIndexes, int singerIndex);
  Q_INVOKABLE void playLibraryResultNow(int resultIndex, int singerIndex);
  Q_INVOKABLE void copyLibraryResultText(int index);
  Q_INVOKABLE void copyLibraryResultPath(int index);
  Q_INVOKABLE void copySearchResultText(int index);
  Q_INVOKABLE void copySearchResultPath(int index);
  Q_INVOKABLE void revealLibraryResult(int index);
  Q_INVOKABLE void revealSearchResult(int index);
  Q_INVOKABLE void addMediaFolderSource(const QString& folderPath);
  Q_INVOKABLE void updateMediaFolderSource(int index, const QString& folderPath);
  Q_INVOKABLE void removeMediaFolderSource(int index);
  Q_INVOKABLE void setMediaFolderSourceActive(int index, bool active);
  Q_INVOKABLE void scanMediaFolder(const QString& folderPath);
  // fullRefresh is accepted for callers; every rebuild is a full one.
  Q_INVOKABLE void rebuildActiveMediaFolders(bool fullRefresh);
  Q_INVOKABLE void rebuildMediaIndex(const QString& folderPath, bool fullRefresh);
  Q_INVOKABLE void rebuildCommonSearchCache();
  Q_INVOKABLE void exportLibraryText(const QString& path);
  Q_INVOKABLE void exportLibraryCsv(const QString& path);
  Q_INVOKABLE void exportLibraryPdf(const QString& path, bool twoColumns, bool landscape);
  Q_INVOKABLE void runMediaPreflight();
  Q_INVOKABLE void showMediaPreflightIssues();
  Q_INVOKABLE void hideMediaPreflightIssues();
  Q_INVOKABLE void revealMediaPreflightIssue(int index);
  // Volumes
  double appVolume() const { return settings_.playback.appVolume; }
  void setAppVolume(double volume);
  double musicVolume() const { return settings_.playback.musicVolume; }
  void setMusicVolume(double volume);
  double masterVolumeAtStartup() const { return settings_.playback.masterVolumeAtStartup; }
  // Playback
  double playbackTempo() const { return settings_.playback.playbackTempo; }
  QString startStopProtection() const { return settings_.playback.startStopProtection; }
  bool quitProtectionEnabled() const { return settings_.playback.quitProtectionEnabled; }
  bool safetyMode() const { return settings_.playback.safetyMode; }
  int jogSeconds() const { return settings_.playback.jogSeconds; }
  int introFadeSeconds() const { return settings_.playback.introFadeSeconds; }
  int outroFadeSeconds() const { return settings_.playback.outroFadeSeconds; }
  int karaokeSkipSeconds() const { return settings_.playback.karaokeSkipSeconds; }
  bool showRemainingTime() const { return settings_.playback.showRemainingTime; }
  double playbackPositionMilliseconds() const { return playback_.positionMilliseconds; }
  QString currentPath() const { return playback_.currentPath; }
  QString playbackStatus() const;
  // Karaoke transport (operator_state_playback_transport.cpp).
  double playbackDurationMilliseconds() const { return loaded_.durationMilliseconds; }
  double audiencePlaybackProgress() const { return loaded_.audienceProgress; }
  QString currentCdgPath() const;
  // Song media and CD+G.
  QUrl currentMediaUrl() const;
  QIODevice* currentMediaDevice() const;
  QString mediaPreparationError() const { return media_.error; }
  QString cdgFrameDataUrl() const { return cdg_.frameDataUrl; }
  double presentationPositionMilliseconds() const { return cdg_.presentationPositionMilliseconds; }
  int lyricsSyncMilliseconds() const { return cdg_.lyricsSyncMilliseconds; }
  void setLyricsSyncMilliseconds(int milliseconds);
  Q_INVOKABLE void updatePresentationTime(double sourceMilliseconds);
  QVariantList lyricCues() const { return playback_.lyricCues; }
  QString lyricProfile() const { return playback_.lyricProfile; }
  QString lyricLoadError() const { return lyrics_.loadError; }
  QVariantList embeddedLyricChoices() const { return lyrics_.embeddedChoices; }
  int embeddedLyricChoice() const { return lyrics_.embeddedChoice; }
  QString queuedPreviewTitle() const { return cdg_.queuedPreviewTitle; }
  QString queuedPreviewSinger() const { return cdg_.queuedPreviewSinger; }
  QString queuedPreviewCdgPath() const { return cdg_.queuedPreviewCdgPath; }
  QString queuedPreviewCdgFrameDataUrl() const { return cdg_.queuedPreviewFrameDataUrl; }
  QString currentSinger() const { return playback_.currentSinger; }
  QString currentTitle() const { return playback_.currentTitle; }
  QString currentArtist() const { return playback_.currentArtist; }
  Q_INVOKABLE void playPause();
  Q_INVOKABLE void stopPlayback();
  Q_INVOKABLE void finishCurrentPlayback();
  Q_INVOKABLE void reportPlaybackError(const QString& message);
  // Rotation turn (operator_state_playback_rotation.cpp).
  QStringList currentPerformanceSingers() const;
  bool selectedSingerReadyForPlayback() const;
  Q_INVOKABLE void nextPerformance();
  Q_INVOKABLE void previousPerformance();
  // Seek, jog and progress (operator_state_playback_seek.cpp).
  Q_INVOKABLE void seekPlayback(double positionMilliseconds);
  Q_INVOKABLE void requestPlaybackSeek(double positionMilliseconds, bool finalPosition = false);
  Q_INVOKABLE void jogPlayback(double seconds);
  Q_INVOKABLE void updatePlaybackProgress(double positionMilliseconds, double durationMilliseconds);
  void setKaraokeSkipSeconds(int seconds);
  // The main playback button (operator_state_playback_control.cpp).
  QString primaryPlaybackButtonTitle() const;
  QString primaryPlaybackConfirmationText() const;
  void setStartStopProtection(const QString& value);
  Q_INVOKABLE void activatePrimaryPlaybackControl();
  Q_INVOKABLE void confirmPrimaryPlaybackAction();
  Q_INVOKABLE void cancelPrimaryPlaybackAction();
  // Key, tempo, volume and safety (operator_state_playback_settings.cpp).
  int playbackKeySemitones() const { return settings_.playback.playbackKeySemitones; }
  bool crossfadeEnabled() const { return settings_.playback.crossfadeEnabled; }
  int lyricsSyncLimit() const;
  int lyricsSyncStep() const;
  double effectiveMusicVolume() const;
  void setPlaybackTempo(double tempo);
  void setPlaybackKeySemitones(int semitones);
  void setMasterVolumeAtStartup(double volume);
  void setSafetyMode(bool on);
  void setCrossfadeEnabled(bool on);
  void setMainSingerColumnFraction(double fraction);
  void setMainQueueColumnFraction(double fraction);
  Q_INVOKABLE void resetPlaybackAdjustments();
  Q_INVOKABLE void setMainAudioRouteVolume(double volume);
  // Queue and singers
  QString singerRotationInsertMode() const { return settings_.playback.singerRotationInsertMode; }
  bool queueRemovesLoadedSongs() const { return settings_.playback.queueRemovesLoadedSongs; }
  bool moveSingerToBottomWhenLive() const { return settings_.playback.moveSingerToBottomWhenLive; }
  bool autoOpenSongPickerAfterSingerAdd() const { return settings_.playback.autoOpenSongPickerAfterSingerAdd; }
  bool closeSongPickerAfterQueue() const { return settings_.playback.closeSongPickerAfterQueue; }
  bool titleCaseSingerNames() const { return settings_.playback.titleCaseSingerNames; }
  QVariantList singerRows() const { return rows_.publishedSingerRows; }
  QStringList singers() const { return rows_.singers; }
  QVariantList queueRows() const { return rows_.queueRows; }
  QStringList queue() const { return rows_.queue; }
  QVariantList selectedSingerQueueRows() const { return rows_.selectedSingerQueueRows; }
  int selectedSingerIndex() const { return rows_.selectedSingerIndex; }
  int undoCount() const { return rows_.undoCount; }
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  int redoCount() const { return rows_.redoCount; }
  int songCount() const { return rows_.songCount; }
  void setSingerRotationInsertMode(const QString& mode);
  void setQueueRemovesLoadedSongs(bool value);
  void setMoveSingerToBottomWhenLive(bool value);
  void setSelectedSingerIndex(int index);
  Q_INVOKABLE int firstQueueEntryIdOfSinger(int singerId) const;
  Q_INVOKABLE QList<int> orderedQueueEntryIds(const QVariantList& queueIds) const;
  Q_INVOKABLE bool addSinger(const QString& name);
  Q_INVOKABLE void addSingerWithRestore(const QString& name, bool restoreQueuedSongs);
  Q_INVOKABLE int restorableSingerQueueCount(const QString& name) const;
  Q_INVOKABLE void deleteSinger(int index);
  Q_INVOKABLE void renameSinger(int index, const QString& name);
  Q_INVOKABLE void moveSinger(int index, int direction);
  Q_INVOKABLE void moveSingerBefore(int sourceIndex, int targetIndex);
  Q_INVOKABLE void updateSingerState(int index, const QString& state);
  // Position at which the singer just added after `existingCount` others stands.
  Q_INVOKABLE int addSingerPlacement(int existingCount, bool fair) const;
  // Selects without a trace or signal; unknown ids change nothing.
  void selectSingerById(int singerId);
  int selectedSingerId() const;
  // Performer record of a queued entry (kind 0), the current performance (1)
  // or a history entry (2).
  QVariantMap performersForQueueEntry(int kind, int index) const;
  // Null texts of the core read as empty.
  static QString coreText(const char* text);
  bool ensureEventEditable();
  bool singerEditGuard();
  bool beginQueueEdit();
  bool commitQueueEdit(const QString& label);
  void abortQueueEdit();
  bool syncTimelineOffsets();
  void resetOperatorHistory();
  // Undo (false) or redo (true) of the timeline's last step.
  void stepTimeline(bool forward);
  void applySelectionSnapshot(const kolo::records::RotationSnapshot& snapshot);
  void refreshRotationProjection();
  Q_INVOKABLE void queueSongById(int songId, int singerIndex);
  Q_INVOKABLE void queueSongBefore(int songId, int targetQueueIndex);
  Q_INVOKABLE void addSongsToSinger(const QVariantList& paths, int singerIndex);
  Q_INVOKABLE void activateQueueEntry(int index);
  Q_INVOKABLE void playQueueEntryNow(int index);
  Q_INVOKABLE void confirmQueueActivation();
  Q_INVOKABLE void cancelQueueActivation();
  Q_INVOKABLE void moveQueueEntry(int index, int direction);
  Q_INVOKABLE void moveQueueEntries(const QVariantList& queueIds, int direction);
  Q_INVOKABLE void moveQueueEntryBefore(int sourceIndex, int targetIndex);
  Q_INVOKABLE void moveQueueEntriesBefore(const QVariantList& queueIds, int targetIndex);
  Q_INVOKABLE void moveQueueEntryToTop(int index);
  Q_INVOKABLE void moveQueueEntriesToTop(const QVariantList& queueIds);
  Q_INVOKABLE void moveQueueEntriesToBottom(const QVariantList& queueIds);
  Q_INVOKABLE void moveQueueEntryToSinger(int index, int singerIndex);
  Q_INVOKABLE void moveQueueEntriesToSinger(const QVariantList& queueIds, int singerIndex);
  Q_INVOKABLE void removeQueueEntry(int index);
  Q_INVOKABLE void removeQueueEntries(const QVariantList& queueIds);
  Q_INVOKABLE void clearQueue();
  Q_INVOKABLE void clearSingerQueue(int index);
  void queueSongIdsForSinger(const QList<int>& songIds, int singerId, bool playNow, bool closeLibraryAfter,
                             bool confirmed);
  void queueSongIdBeforeNow(int songId, int singerId, int beforeQueueId);
  void requestQueueActivation(int index, bool autoplay);
  void activateQueueEntryNow(int queueId, int singerId, int songId, bool autoplay);
  // Queue position of the entry, -1 when it is not queued.
  int queueIndexOfEntry(int queueId) const;
  // True when the request is held for the operator's duplicate confirmation.
  bool deferDuplicateQueueIfNeeded(const QList<int>& songIds, int singerId, bool playNow, bool closeLibraryAfter);
  // The partners editor's record of a queued entry, {"valid": false} when it is gone.
  Q_INVOKABLE QVariantMap queuedPerformancePartners(int queueId) const;
  Q_INVOKABLE bool setQueuedPerformancePartners(int queueId, const QVariantList& singerIds);
  double rotationQueueDurationSeconds() const { return durations_.rotationQueueDurationSeconds; }
  QString rotationQueueDurationText() const;
  // "3:07" or "1:02:03" once the file's length is known, else "--:--".
  Q_INVOKABLE QString queueEntryDurationText(const QString& path) const;
  QObject* singerRowModel() const { return const_cast<kolo::queue::KoloSingerRowModel*>(&singerRowModel_); }
  Q_INVOKABLE void revealQueueEntry(int index);
  Q_INVOKABLE void revealQueueEntries(const QVariantList& queueIds);
  // The selected singer's next song: the loaded one when live, else their first queued.
  QVariantMap selectedSingerPreview() const;
  bool selectedSingerHasQueuedSong() const { return !selectedSingerPreview().isEmpty(); }
  QString selectedSingerPreviewTitle() const { return selectedSingerPreview().value(QStringLiteral("title")).toString(); }
  QString selectedSingerPreviewSinger() const { return selectedSingerPreview().value(QStringLiteral("singer")).toString(); }
  QString selectedSingerPreviewCdgPath() const { return selectedSingerPreview().value(QStringLiteral("cdgPath")).toString(); }
  double selectedSingerPreviewDurationMilliseconds() const;
  // Effects
  double echoDelayMilliseconds() const { return effects_.echoDelayMilliseconds; }
  double echoFeedback() const { return effects_.echoFeedback; }
  double echoMix() const { return effects_.echoMix; }
  double reverbRoomSize() const { return effects_.reverbRoomSize; }
  double reverbMix() const { return effects_.reverbMix; }
  double chorusRateHz() const { return effects_.chorusRateHz; }
  double chorusDepthMilliseconds() const { return effects_.chorusDepthMilliseconds; }
  double chorusMix() const { return effects_.chorusMix; }
  void setEchoDelayMilliseconds(double value);
  void setEchoFeedback(double value);
  void setEchoMix(double value);
  void setReverbRoomSize(double value);
  void setReverbMix(double value);
  void setChorusRateHz(double value);
  void setChorusDepthMilliseconds(double value);
  void setChorusMix(double value);
  double effectsTapBpm() const { return vocalEffects_.tapBpm; }
  bool effectsTapOverrideActive() const { return vocalEffects_.tapOverrideActive; }
  int effectsTapCount() const { return static_cast<int>(vocalEffects_.taps.size()); }
  double effectsBeatBpm() const { return vocalEffects_.beatBpm; }
  double effectsBeatConfidence() const { return vocalEffects_.beatConfidence; }
  double effectsBeatLevel() const { return vocalEffects_.beatLevel; }
  QString effectsBeatSource() const { return vocalEffects_.beatSource; }
  int effectsBeatPulse() const { return vocalEffects_.beatPulse; }
  QString armedEffectPattern() const { return vocalEffects_.armedPattern; }
  QString activeEffectPattern() const { return vocalEffects_.activePattern; }
  int effectPatternTapPulse() const { return vocalEffects_.patternTapPulse; }
  Q_INVOKABLE void tapEffectsTempo();
  Q_INVOKABLE void startEffectsTapOverride();
  Q_INVOKABLE void resetEffectsTapTempo();
  Q_INVOKABLE void armEffectPattern(const QString& effect);
  Q_INVOKABLE void tapArmedEffectPattern();
  Q_INVOKABLE void finishArmedEffectPattern();
  Q_INVOKABLE void clearEffectPattern();
  Q_INVOKABLE void resetEffects();
  // Equaliser
  QVariantList equalizerGains() const { return toVariantList(settings_.playback.equalizerGains); }
  QVariantList equalizerMeterLevels() const { return toVariantList(meters_.meterLevels); }
  QVariantList fillerDeckAEqualizerGains() const { return toVariantList(settings_.playback.fillerDeckAEqualizerGains); }
  QVariantList fillerDeckBEqualizerGains() const { return toVariantList(settings_.playback.fillerDeckBEqualizerGains); }
  QVariantList fillerDeckAEqualizerMeterLevels() const { return toVariantList(meters_.deckAMeterLevels); }
  QVariantList fillerDeckBEqualizerMeterLevels() const { return toVariantList(meters_.deckBMeterLevels); }
  bool equalizerBandsLocked() const { return settings_.playback.equalizerBandsLocked; }
  bool fillerDeckAEqualizerVisible() const { return settings_.filler.fillerDeckAEqualizerVisible; }
  bool fillerDeckBEqualizerVisible() const { return settings_.filler.fillerDeckBEqualizerVisible; }
  bool equalizerProfilesPersist() const { return settings_.playback.equalizerProfilesPersist; }
  void setEqualizerBandsLocked(bool locked);
  void setEqualizerProfilesPersist(bool persist);
  void setEqualizerResetOnProfileChange(bool reset);
  QVariantList equalizerBandFrequencies() const;
  bool mainEqualizerRouteEnabled() const;
  // Always reads false; writing it routes the equaliser back to the singers.
  bool equalizerAppliesToFiller() const { return false; }
  void setEqualizerAppliesToFiller(bool applies);
  Q_INVOKABLE void setEqualizerBandGain(int index, double gainDb);
  Q_INVOKABLE void resetEqualizer();
  Q_INVOKABLE void saveCurrentEqualizerAsSingerDefault();
  Q_INVOKABLE void loadSingerDefaultEqualizer();
  Q_INVOKABLE void resetSingerDefaultEqualizer();
  // Audio routes
  QVariantList audioOutputOptions() const { return audioOutput_.options; }
  QString audioOutputDeviceId() const { return settings_.playback.audioOutputDeviceId; }
  QString audioOutputDeviceName() const { return audioOutput_.name; }
  Q_INVOKABLE void setAudioOutputDeviceId(const QString& deviceId);
  Q_INVOKABLE void refreshAudioOutputDevices();
  QObject* mainAudioBufferOutput() const;
  QObject* fillerDeckAAudioBufferOutput() const;
  QObject* fillerDeckBAudioBufferOutput() const;
  bool equalizerResetOnProfileChange() const { return settings_.playback.equalizerResetOnProfileChange; }
  // Background music
  QString fillerMode() const { return settings_.filler.fillerMode; }
  QString fillerDeckMode() const { return settings_.filler.fillerDeckMode; }
  QString fillerPlaylistName() const { return settings_.filler.fillerPlaylistName; }
  QString fillerDeckAStatus() const { return music_.fillerDeckAStatus; }
  QString fillerDeckBStatus() const { return music_.fillerDeckBStatus; }
  int fillerDeckAIndex() const { return settings_.filler.fillerDeckAIndex; }
  int fillerDeckBIndex() const { return music_.fillerDeckBIndex; }
  QString fillerTrackBehavior() const { return settings_.filler.fillerTrackBehavior; }
  QString fillerCrossfaderCurve() const { return settings_.filler.fillerCrossfaderCurve; }
  double fillerVolume() const { return settings_.filler.fillerVolume; }
  double fillerCrossfader() const { return settings_.filler.fillerCrossfader; }
  double fillerDeckAGain() const { return settings_.filler.fillerDeckAGain; }
  double fillerDeckBGain() const { return settings_.filler.fillerDeckBGain; }
  bool fillerAutoTransitionEnabled() const { return settings_.filler.fillerAutoTransitionEnabled; }
  double fillerAutoTransitionSeconds() const { return settings_.filler.fillerAutoTransitionSeconds; }
  bool fillerDeckAAutoFadeEnabled() const { return settings_.filler.fillerDeckAAutoFadeEnabled; }
  bool fillerDeckBAutoFadeEnabled() const { return settings_.filler.fillerDeckBAutoFadeEnabled; }
  bool fillerShuffle() const { return settings_.filler.fillerShuffle; }
  bool showFillerDeckEqualizer() const { return settings_.filler.showFillerDeckEqualizer; }
  double fillerFadeInSeconds() const { return settings_.filler.fillerFadeInSeconds; }
  double fillerFadeOutSeconds() const { return settings_.filler.fillerFadeOutSeconds; }
  bool fillerEnabled() const { return settings_.filler.fillerMode != QLatin1String("off"); }
  bool fillerDialogVisible() const { return fillerRuntime_.dialogVisible; }
  bool fillerAutomaticTransitionInProgress() const { return music_.transitionInProgress; }
  QStringList fillerTracks() const { return settings_.filler.fillerTracks; }
  QStringList fillerPlaylistNames() const;
  bool fillerEqualizerRouteEnabled() const;
  QString fillerDeckAPath() const;
  QString fillerDeckBPath() const;
  QString fillerDeckATitle() const;
  QString fillerDeckBTitle() const;
  QStringList fillerDeckATracks() const;
  QStringList fillerDeckBTracks() const;
  double fillerDeckAPositionMilliseconds() const { return fillerRuntime_.deckAPositionMilliseconds; }
  double fillerDeckBPositionMilliseconds() const { return fillerRuntime_.deckBPositionMilliseconds; }
  double fillerDeckADurationMilliseconds() const { return fillerRuntime_.deckADurationMilliseconds; }
  double fillerDeckBDurationMilliseconds() const { return fillerRuntime_.deckBDurationMilliseconds; }
  bool sessionReadyConfirmed() const { return fillerRuntime_.sessionReadyConfirmed; }
  QIODevice* fillerDeckAMediaDevice() const;
  QIODevice* fillerDeckBMediaDevice() const;
  QUrl fillerDeckAMediaUrl() const;
  QUrl fillerDeckBMediaUrl() const;
  void setFillerMode(const QString& mode);
  void setFillerDeckMode(const QString& mode);
  void setFillerTrackBehavior(const QString& behavior);
  void setFillerCrossfaderCurve(const QString& curve);
  void setFillerVolume(double volume);
  void setFillerCrossfader(double position);
  void setFillerDeckAGain(double gain);
  void setFillerDeckBGain(double gain);
  void setFillerAutoTransitionEnabled(bool enabled);
  void setFillerAutoTransitionSeconds(double seconds);
  void setFillerDeckAAutoFadeEnabled(bool enabled);
  void setFillerDeckBAutoFadeEnabled(bool enabled);
  void setFillerShuffle(bool shuffle);
  void setShowFillerDeckEqualizer(bool show);
  void setFillerFadeInSeconds(double seconds);
  void setFillerFadeOutSeconds(double seconds);
  void setFillerDeckAEqualizerVisible(bool visible);
  void setFillerDeckBEqualizerVisible(bool visible);
  // Music deck commands and player reports (operator_state_music.cpp).
  Q_INVOKABLE void showFillerDialog();
  Q_INVOKABLE void hideFillerDialog();
  Q_INVOKABLE void playPauseFillerDeckA();
  Q_INVOKABLE void playPauseFillerDeckB();
  Q_INVOKABLE void stopFillerDeck(bool deckA);
  Q_INVOKABLE void stopFillerDecks();
  Q_INVOKABLE void ejectFillerDeck(bool deckA);
  Q_INVOKABLE void loadFillerTrackToDeck(int index, bool deckA);
  Q_INVOKABLE void selectFillerTrack(int index);
  Q_INVOKABLE void toggleFillerAutoplay();
  Q_INVOKABLE void toggleFillerDeckAutoFade(bool deckA);
  Q_INVOKABLE void cycleFillerDeckView();
  Q_INVOKABLE void updateFillerDeckProgress(bool deckA, double positionMilliseconds, double durationMilliseconds);
  Q_INVOKABLE void finishFillerDeck(bool deckA);
  Q_INVOKABLE void completeFillerFadeOut(bool deckA);
  // A deck player's error, passed on as its text.
  Q_INVOKABLE void reportFillerError(bool deckA, const QString& message);
  Q_INVOKABLE void confirmSessionReady();
  Q_INVOKABLE void loadFillerPlaylistTrackForDeck(int playlistIndex, bool deckA);
  Q_INVOKABLE void nextFillerTrack();
  Q_INVOKABLE void nextFillerTrackForDeck(bool deckA);
  Q_INVOKABLE void previousFillerTrack();
  Q_INVOKABLE void previousFillerTrackForDeck(bool deckA);
  Q_INVOKABLE void setFillerAudioRouteVolume(bool deckA, double volume);
  // Music playlists (operator_state_music_playlists.cpp).
  Q_INVOKABLE void addFillerTrack(const QString& path);
  Q_INVOKABLE void addFillerPath(const QString& path);
  Q_INVOKABLE void addFillerFolder(const QString& path);
  Q_INVOKABLE void addFillerPathToDeck(const QString& path, bool deckA);
  Q_INVOKABLE void createFillerPlaylist(const QString& name);
  Q_INVOKABLE void selectFillerPlaylist(const QString& name);
  Q_INVOKABLE void renameFillerPlaylist(const QString& name);
  Q_INVOKABLE void deleteFillerPlaylist();
  Q_INVOKABLE void removeFillerTrack(int index);
  Q_INVOKABLE void removeFillerTracks(const QVariantList& indexes);
  Q_INVOKABLE void moveFillerTrack(int index, int direction);
  // One move to the final row `to`, saved once (operator_state_music_moves.cpp).
  Q_INVOKABLE void moveFillerTrackTo(int from, int to);
  // The playlist row of a deck-list row, -1 when there is none.
  Q_INVOKABLE int fillerPlaylistRowForDeckTrack(int deckRow, bool deckA) const;
  // The music panel (operator_state_music_panel.cpp): where the pickers open, and its collapse.
  QUrl fillerPickerFolder() const;
  bool fillerPanelCollapsed() const { return settings_.layout.fillerPanelCollapsed; }
  void setFillerPanelCollapsed(bool collapsed);
  // Deck equalisers (operator_state_music_equalizers.cpp); the flag is true for deck B.
  Q_INVOKABLE void setFillerDeckEqualizerBandGain(bool deckB, int index, double gainDb);
  Q_INVOKABLE void resetFillerDeckEqualizer(bool deckB);
  // Karaoke playback drives the decks: a starting performance fades them out,
  // a stopped or finished one starts music between singers.
  void fadeOutFillerForKaraoke();
  void startFillerBetweenSingers();
  // Appearance
  QString profileName() const { return settings_.appearance.profileName; }
  QString appearanceMode() const { return settings_.appearance.appearanceMode; }
  QString animationMode() const { return settings_.appearance.animationMode; }
  QString accentColor() const { return settings_.appearance.accentColor; }
  QString playbackGoColor() const { return settings_.playback.playbackGoColor; }
  QString playbackNoGoColor() const { return settings_.playback.playbackNoGoColor; }
  QString playbackHotColor() const { return settings_.playback.playbackHotColor; }
  QString skinPreset() const { return settings_.appearance.skinPreset; }
  QString themeBasePreset() const { return themeBasePresetValue(); }
  QStringList themePresetOptions() const;
  QVariantMap customSkinColors() const { return settings_.appearance.customSkinColors; }
  QString chromePreset() const { return settings_.appearance.chromePreset; }
  QString chromeTrim() const { return settings_.appearance.chromeTrim; }
  QString chromeTexture() const { return settings_.appearance.chromeTexture; }
  QVariantList chromePresetOptions() const;
  QVariantList chromeTrimOptions() const;
  QVariantList chromeTextureOptions() const;
  QString chromeTrimColor() const;
  double chromeThickness() const { return settings_.appearance.chromeThickness; }
  double chromeShading() const { return settings_.appearance.chromeShading; }
  QVariantMap themeEffects() const { return settings_.appearance.themeEffects; }
  QVariantMap themeComponentMetrics() const { return settings_.appearance.themeComponentMetrics; }
  QString canvasColor() const { return skinRoleColor(QStringLiteral("canvas")); }
  QString surfaceColor() const { return skinRoleColor(QStringLiteral("surface")); }
  QString raisedColor() const { return skinRoleColor(QStringLiteral("raised")); }
  QString selectionColor() const { return skinRoleColor(QStringLiteral("selectionSurface")); }
  QString borderColor() const { return skinRoleColor(QStringLiteral("border")); }
  QString textPrimaryColor() const { return skinRoleColor(QStringLiteral("textPrimary")); }
  QString textSecondaryColor() const { return skinRoleColor(QStringLiteral("textSecondary")); }
  QString sunkenSurfaceColor() const;
  QVariantMap statusColors() const;
  void setAppearanceMode(const QString& mode);
  void setAnimationMode(const QString& mode);
  void setAccentColor(const QString& colour);
  void setSkinPreset(const QString& presetId);
  void setChromePreset(const QString& id);
  void setChromeTrim(const QString& id);
  void setChromeTexture(const QString& id);
  void setChromeThickness(double value);
  void setChromeShading(double value);
  Q_INVOKABLE QString themeTextColor(const QString& preferred) const;
  Q_INVOKABLE QString surfaceTextColor(const QString& background) const;
  Q_INVOKABLE QString contrastColor(const QString& preferred, const QString& background, double minimum = 4.55) const;
  Q_INVOKABLE double contrastRatio(const QString& foreground, const QString& background) const;
  Q_INVOKABLE QVariantMap themeDefinitionFor(const QString& preset) const;
  Q_INVOKABLE void setCustomSkinColor(const QString& token, const QString& value);
  Q_INVOKABLE void buildMonochromaticSkin();
  Q_INVOKABLE void resetCustomSkin();
  Q_INVOKABLE void setThemeComponentMetric(const QString& component, const QString& key, double value);
  Q_INVOKABLE void setThemeEffectValue(const QString& group, const QString& key, double value);
  Q_INVOKABLE void resetThemeMaterialOverrides();
  Q_INVOKABLE void saveThemeEditorSettings();
  Q_INVOKABLE void importClassicWinampSkin(const QUrl& url);
  bool showAreaLabels() const { return settings_.layout.showAreaLabels; }
  bool aboutDialogVisible() const { return appearance_.aboutDialogVisible; }
  bool settingsDialogVisible() const { return appearance_.settingsDialogVisible; }
  bool shortcutsDialogVisible() const { return appearance_.shortcutsDialogVisible; }
  int settingsPaneIndex() const { return settings_.interfaceSettings.settingsPaneIndex; }
  QString appVersion() const { return QStringLiteral("1.3.6"); }
  QString appReleaseDate() const { return QStringLiteral("2026-10-13"); }
  void setPlaybackGoColor(const QString& colour);
  void setPlaybackNoGoColor(const QString& colour);
  void setPlaybackHotColor(const QString& colour);
  void setShowAreaLabels(bool show);
  void setSettingsPaneIndex(int index);
  void setCommandLabelMode(const QString& mode);
  void setToolbarCommandLabelMode(const QString& mode);
  void setSingerCommandLabelMode(const QString& mode);
  void setPlaybackCommandLabelMode(const QString& mode);
  void setApplicationFontSize(int pixels);
  void setInterfacePanelControlFontSize(int pixels);
  void setInterfaceCompactControlFontSize(int pixels);
  void setInterfaceControlHeight(int pixels);
  void setInterfaceControlWidthScale(double scale);
  Q_INVOKABLE void showAboutDialog();
  Q_INVOKABLE void hideAboutDialog();
  Q_INVOKABLE void showSettingsDialog();
  Q_INVOKABLE void hideSettingsDialog();
  Q_INVOKABLE void showShortcutsDialog();
  Q_INVOKABLE void hideShortcutsDialog();
  Q_INVOKABLE void browseSoundboardCatalog();
  QStringList soundboardClips() const;
  QStringList soundboardSets() const;
  int soundboardSetIndex() const;
  bool soundboardDirty() const;
  QString activeSoundboardClip() const;
  QUrl soundboardMediaUrl() const;
  QIODevice* soundboardMediaDevice() const;
  QString soundboardFolder() const;
  bool soundboardDialogVisible() const;
  Q_INVOKABLE QString soundboardClipPath(int index) const;
  Q_INVOKABLE bool saveSoundboardSet(const QString& name);
  Q_INVOKABLE void selectSoundboardSet(int index);
  Q_INVOKABLE void createSoundboardSet();
  Q_INVOKABLE void discardSoundboardChanges();
  Q_INVOKABLE void editSoundboardClip(int index, const QString& name, const QString& fileUrl);
  Q_INVOKABLE void deleteSoundboardClip(int index);
  Q_INVOKABLE void moveSoundboardClip(int from, int to);
  Q_INVOKABLE void playSoundboardClip(int index);
  Q_INVOKABLE void stopSoundboard();
  Q_INVOKABLE void finishSoundboardClip();
  Q_INVOKABLE void reportSoundboardError(const QString& message);
  Q_INVOKABLE void showSoundboardDialog();
  Q_INVOKABLE void hideSoundboardDialog();
  Q_INVOKABLE void refreshSoundboardClips();
  Q_INVOKABLE void openSoundboardFolder();
  void setJogSeconds(int seconds);
  void setIntroFadeSeconds(int seconds);
  void setOutroFadeSeconds(int seconds);
  void setShowRemainingTime(bool show);
  void setTitleCaseSingerNames(bool enabled);
  void setAutoOpenSongPickerAfterSingerAdd(bool enabled);
  void setCloseSongPickerAfterQueue(bool enabled);
  // Layout
  QString operatorWindowOpenMode() const { return settings_.interfaceSettings.operatorWindowOpenMode; }
  QString commandLabelMode() const { return settings_.interfaceSettings.commandLabelMode; }
  QString toolbarCommandLabelMode() const { return settings_.interfaceSettings.toolbarCommandLabelMode; }
  QString singerCommandLabelMode() const { return settings_.interfaceSettings.singerCommandLabelMode; }
  QString playbackCommandLabelMode() const { return settings_.interfaceSettings.playbackCommandLabelMode; }
  QString fillerCommandLabelMode() const { return settings_.interfaceSettings.fillerCommandLabelMode; }
  QString libraryCommandLabelMode() const { return settings_.interfaceSettings.libraryCommandLabelMode; }
  int applicationFontSize() const { return settings_.interfaceSettings.applicationFontSize; }
  int interfacePanelControlFontSize() const { return settings_.interfaceSettings.interfacePanelControlFontSize; }
  int interfaceCompactControlFontSize() const { return settings_.interfaceSettings.interfaceCompactControlFontSize; }
  int interfaceControlHeight() const { return settings_.interfaceSettings.interfaceControlHeight; }
  double interfaceControlWidthScale() const { return settings_.interfaceSettings.interfaceControlWidthScale; }
  double mainSingerColumnFraction() const { return settings_.layout.mainSingerColumnFraction; }
  double mainQueueColumnFraction() const { return settings_.layout.mainQueueColumnFraction; }
  bool utilityPanelCollapsed() const { return settings_.layout.utilityPanelCollapsed; }
  int audienceScreenIndex() const { return audience_.screenIndex; }
  int dialogScreenIndex() const { return settings_.interfaceSettings.dialogScreenIndex; }
  // Profiles
  QString selectedDJProfileId() const { return settings_.profileSelection.selectedDJProfileId; }
  bool showProfileChooserAtStartup() const { return settings_.playback.showProfileChooserAtStartup; }
  bool profileSecurityLocked() const { return profiles_.profileSecurityLocked; }
  // Empty while the store is open; otherwise why it could not be opened.
  QString profileSecurityStatus() const { return profileSecurity_.lockText(); }
  // The file the store was opened from (and is written to).
  QString profileSecurityFilePath() const { return profileSecurity_.path(); }
  bool startupProfileSelectionRequired() const { return profiles_.startupProfileSelectionRequired; }
  QVariantList djProfileRows() const;
  void setProfileName(const QString& text);
  void setShowProfileChooserAtStartup(bool show);
  // Profile registry (operator_state_profiles_registry.cpp); rows are row
  // indexes of djProfileRows, 0 being the built-in default profile.
  Q_INVOKABLE void createDJProfile(const QString& name, const QString& password);
  Q_INVOKABLE void renameDJProfile(int index, const QString& name, const QString& currentPassword);
  Q_INVOKABLE void saveDJProfile(int index, const QString& name, const QString& password,
                                 const QString& currentPassword);
  Q_INVOKABLE bool loadDJProfile(int index, const QString& password);
  Q_INVOKABLE void deleteDJProfile(int index, const QString& password);
  // Venues of the saved profiles (operator_state_venues.cpp).
  Q_INVOKABLE QVariantList djVenueRows(int profileIndex) const;
  QVariantList activeDJVenueRows() const;
  QString activeDJVenueName() const;
  int venueNotesMaximumLength() const { return 16000; }
  Q_INVOKABLE void createDJVenue(int profileIndex, const QString& name, const QString& currentPassword);
  Q_INVOKABLE void saveDJVenue(int profileIndex, int venueIndex, const QString& name, const QString& currentPassword);
  Q_INVOKABLE bool loadDJVenue(int profileIndex, int venueIndex, const QString& currentPassword);
  Q_INVOKABLE bool loadActiveDJVenue(int venueIndex);
  Q_INVOKABLE void deleteDJVenue(int profileIndex, int venueIndex, const QString& currentPassword);
  Q_INVOKABLE void setDJVenueShared(int profileIndex, int venueIndex, bool shared, const QString& currentPassword);
  Q_INVOKABLE void setDefaultDJVenue(int profileIndex, int venueIndex, const QString& currentPassword);
  Q_INVOKABLE bool saveDJVenueNotes(int profileIndex, const QString& venueId, const QString& notes);
  // Profile files (operator_state_profiles_files.cpp).
  Q_INVOKABLE void exportDJProfile(int index, const QString& path, const QString& password = QString());
  Q_INVOKABLE QVariantMap preflightDJProfileImport(const QString& path);
  Q_INVOKABLE bool importDJProfile(const QString& path, bool createNewProfile = false,
                                   const QString& newProfileName = QString());
  Q_INVOKABLE QString suggestedDJProfileImportName(const QString& importedName) const;
  // Remote access
  bool remoteQueueEnabled() const { return settings_.remoteQueue.remoteQueueEnabled; }
  int remoteQueuePort() const { return settings_.remoteQueue.remoteQueuePort; }
  QStringList remoteQueueRequests() const { return remoteQueue_.log; }
  // Empty while the Session History administration is locked.
  QVariantList networkRequestRows() const;
  // Built afresh on every read.
  QVariantList tonightBarRows() const;
  QString networkRequestLogPath() const;
  // Singer accounts of the request page, in the current profile and venue
  // (the routes call these with the store document they read once).
  QString remoteProfileKey() const;
  QString remoteVenueKey() const;
  KoloRemoteSingerScope remoteSingerScope() const;
  bool remoteSingerNameTaken(const QJsonObject& document, const QString& name) const;
  QJsonObject remoteSingerAccount(const QJsonObject& document, const QString& name) const;
  bool remoteSingerCodeConfigured(const QJsonObject& document, const QString& name) const;
  bool checkRemoteSingerCode(const QJsonObject& document, const QString& name, const QString& code) const;
  bool checkStoredRemoteSingerCode(const QString& name, const QString& code) const;
  bool remoteSingerVenueRegular(const QJsonObject& document, const QString& name) const;
  bool storedRemoteSingerVenueRegular(const QString& name) const;
  QJsonObject remoteSingerCheckJson(const QString& name, int& status) const;
  QJsonObject remoteSingerClaimJson(const QJsonObject& body, int& status);
  QJsonObject remoteSingerLoginJson(const QJsonObject& body, int& status) const;
  QJsonObject remoteSingerChangeCodeJson(const QJsonObject& body, int& status);
  QJsonObject remoteSingerFavoritesJson(const QJsonObject& body, int& status) const;
  RemoteStateSnapshot remoteStateSnapshot() const;
  QJsonObject remoteSearchJson(const QString& query, int limit) const;
  // Song requests: each a row the operator accepts or denies.
  QVariantList remoteQueueRequestRows() const { return remoteQueue_.rows; }
  QJsonObject remoteQueueJson(const QJsonObject& body, const QString& peer, int& status);
  void refreshRemoteQueueRequestRows();
  Q_INVOKABLE void removeRemoteQueueRequest(int index);
  Q_INVOKABLE void retryRemoteQueueRequest(int index);
  Q_INVOKABLE void acceptRemoteQueueRequest(int index);
  Q_INVOKABLE void denyRemoteQueueRequest(int index);
  Q_INVOKABLE void clearRemoteQueueRequests();
  void storeRemoteQueueState(const RemoteQueueState& state);
  // The singer management panel: the accounts of the current venue, built
  // anew on every read.
  QVariantList remoteSingerRows() const;
  bool remoteSingerManagementVisible() const { return remoteSingerManagementVisible_; }
  QString remoteSingerManagementFocusKey() const { return remoteSingerManagementFocusKey_; }
  Q_INVOKABLE void showRemoteSingerManagement();
  Q_INVOKABLE void showRemoteSingerManagementForSinger(const QString& singerName);
  Q_INVOKABLE void hideRemoteSingerManagement();
  Q_INVOKABLE void clearRemoteSingerManagementFocus();
  Q_INVOKABLE void resetRemoteSingerCode(int index, const QString& code, const QString& confirmCode);
  Q_INVOKABLE void setRemoteSingerTags(int index, const QString& tags);
  Q_INVOKABLE void setRemoteSingerVenueRegular(int index, bool regular);
  Q_INVOKABLE void deleteRemoteSinger(int index);
  // Gives every rotation singer an account in the current venue and takes the
  // venue's flags for the rows; false when the import failed.
  bool rebuildRemoteSingerRows();
  // The Remote Queue panel and the request server's switch.
  bool remoteQueueVisible() const { return remoteQueueVisible_; }
  bool remoteRequestsVisible() const { return remoteRequestsVisible_; }
  void setRemoteQueueEnabled(bool enabled);
  Q_INVOKABLE void showRemoteQueue();
  Q_INVOKABLE void hideRemoteQueue();
  Q_INVOKABLE void showRemoteRequests();
  // Runs the request road once against this state; false at the first failed check.
  bool runRemoteQueueSelfCheck();
  void seedMockShow();
  // Diagnostics
  bool diagnosticsEnabled() const { return settings_.layout.diagnosticsEnabled; }
  bool diagnosticCrashDumpsEnabled() const { return settings_.layout.diagnosticCrashDumpsEnabled; }
  bool diagnosticCapabilitiesAtStartup() const { return settings_.layout.diagnosticCapabilitiesAtStartup; }
  QVariantMap storageInfo() const { return diagnostics_.storage; }
  bool debuggingMode() const { return settings_.layout.debuggingMode; }
  bool diagnosticsVisible() const { return diagnostics_.visible; }
  QStringList diagnosticsRows() const { return diagnostics_.rows; }
  QVariantList diagnosticsStatusRows() const { return diagnostics_.statusRows; }
  QVariantList timingRows() const;
  QString diagnosticsFolder() const;
  bool performanceProbeRunning() const;
  QString performanceProbePhase() const;
  QString performanceProbeStatus() const;
  QString performanceProbePayloadLabel() const;
  QString performanceProbeWriteRate() const;
  QString performanceProbeReadRate() const;
  QString performanceProbeTotalDuration() const;
  QString performanceProbeExportPath() const;
  QString probePayloadLabel() const;
  void setDiagnosticsEnabled(bool enabled);
  void setDiagnosticCrashDumpsEnabled(bool enabled);
  void setDiagnosticCapabilitiesAtStartup(bool enabled);
  void setDebuggingMode(bool enabled);
  Q_INVOKABLE void showDiagnostics();
  Q_INVOKABLE void hideDiagnostics();
  Q_INVOKABLE void refreshDiagnostics();
  Q_INVOKABLE void resetTimingMetrics();
  Q_INVOKABLE void writeDiagnosticDump();
  Q_INVOKABLE void openDiagnosticsFolder();
  Q_INVOKABLE void runPerformanceProbe();
  // Event session
  bool automaticallyLoadLastSession() const { return settings_.layout.automaticallyLoadLastSession; }
  bool saveSessionOnQuit() const { return settings_.layout.saveSessionOnQuit; }
  void setAutomaticallyLoadLastSession(bool enabled);
  void setSaveSessionOnQuit(bool enabled);
  void setQuitProtectionEnabled(bool enabled);
  bool recoveryAvailable() const { return session_.recoveryAvailable; }
  bool recoveryProtected() const { return session_.recoveryProtected; }
  QString sessionStartedAtIso() const;
  QString sessionStartText() const;
  QString sessionDisplayName() const;
  QString sessionCustomName() const { return recoverySave_.sessionCustomName; }
  int sessionNameMaximumLength() const { return kSessionNameMaximumLength; }
  bool auditAdminGateVisible() const { return session_.auditAdminGateVisible; }
  bool auditAdminVisible() const { return session_.auditAdminVisible; }
  bool auditAdminUnlocked() const { return session_.auditAdminUnlocked; }
  bool auditAdminPasswordSet() const;
  Q_INVOKABLE void showAuditAdmin();
  Q_INVOKABLE void lockAuditAdmin();
  Q_INVOKABLE bool unlockAuditAdmin(const QString& password);
  Q_INVOKABLE bool setAuditAdminPassword(const QString& password, const QString& confirmPassword);
  Q_INVOKABLE bool clearAuditAdminPassword(const QString& password);
  // Session History rows and report: empty lists while locked.
  QVariantList auditSessionRows() const;
  int selectedAuditSessionIndex() const { return audit_.selectedIndex; }
  QString auditSessionSearchText() const { return audit_.searchText; }
  QString auditSessionDatePreset() const { return audit_.datePreset; }
  QString auditSessionProfileFilter() const { return audit_.profileFilter; }
  QString auditSessionFromDate() const { return audit_.fromDate; }
  QString auditSessionToDate() const { return audit_.toDate; }
  int auditSessionMinimumSingers() const { return audit_.minimumSingers; }
  int auditSessionMinimumSongs() const { return audit_.minimumSongs; }
  QVariantList auditActionRows() const;
  QVariantList auditReportMatchRows() const;
  Q_INVOKABLE void refreshAuditSessions();
  Q_INVOKABLE void selectAuditSession(int index);
  Q_INVOKABLE void setAuditSessionFilters(const QString& searchText, const QString& datePreset);
  Q_INVOKABLE void setAuditSessionFilters(const QString& searchText, const QString& datePreset, int minimumSingers);
  Q_INVOKABLE void setAuditSessionFilters(const QString& searchText, const QString& datePreset, int minimumSingers,
                                          int minimumSongs);
  Q_INVOKABLE void setAuditSessionFilters(const QString& searchText, const QString& datePreset, int minimumSingers,
                                          int minimumSongs, const QString& profileFilter);
  Q_INVOKABLE void clearAuditSessionFilters();
  Q_INVOKABLE QString auditExportDefaultFolder() const;
  Q_INVOKABLE QString auditExportDefaultName() const;
  Q_INVOKABLE void exportSelectedAuditSessionReport(const QString& folderPath, const QString& fileName,
                                                    const QString& format);
  // Statistics
  bool statisticsPersistenceEnabled() const { return settings_.layout.statisticsPersistenceEnabled; }
  bool statisticsSaveSingers() const { return settings_.layout.statisticsSaveSingers; }
  bool statisticsSaveSongs() const { return settings_.layout.statisticsSaveSongs; }
  bool statisticsSaveArtists() const { return settings_.layout.statisticsSaveArtists; }
  int statisticsSnapshotLimit() const { return settings_.layout.statisticsSnapshotLimit; }
  void setStatisticsPersistenceEnabled(bool enabled);
  void setStatisticsSaveSingers(bool save);
  void setStatisticsSaveSongs(bool save);
  void setStatisticsSaveArtists(bool save);
  void setStatisticsSnapshotLimit(int limit);
  int statisticsPlayCount() const;
  int statisticsUniqueSingerCount() const;
  int statisticsUniqueSongCount() const;
  int statisticsUniqueArtistCount() const;
  QVariantList statisticsTopSingerRows() const;
  QVariantList statisticsTopSongRows() const;
  QVariantList statisticsTopArtistRows() const;
  QVariantMap statisticsPerformanceCalendar() const;
  QVariantList statisticsSnapshotRows() const { return statistics_.snapshotRows; }
  Q_INVOKABLE void captureStatisticsSnapshotNow();
  Q_INVOKABLE void clearStatisticsSnapshots();
  Q_INVOKABLE void exportStatisticsText(const QString& path);
  Q_INVOKABLE void exportStatisticsCsv(const QString& path);
  Q_INVOKABLE void exportStatisticsPdf(const QString& path, bool twoColumns, bool landscape);
  // A copy of the summary of the live history with "id" and "createdAt".
  QJsonObject currentStatisticsSnapshot(bool applyPrivacy);
  QString statisticsDirectory() const;
  // Audience presentation
  bool audienceMarqueeEnabled() const { return audience_.marqueeEnabled; }
  // Composed afresh on every read; the stored text is not part of it.
  QString audienceMarqueeText() const;
  int audienceMarqueeSpeed() const { return audience_.marqueeSpeed; }
  QString audienceMarqueeDirection() const { return audience_.marqueeDirection; }
  int audienceMarqueeSingerCount() const { return audience_.marqueeSingerCount; }
  bool audienceMarqueeAtTop() const { return audience_.marqueeAtTop; }
  QString audienceMarqueeBackgroundColor() const { return audience_.marqueeBackgroundColor; }
  QString audienceMarqueeTextColor() const { return audience_.marqueeTextColor; }
  QString audienceBackgroundColor() const { return audience_.backgroundColor; }
  QString audienceBackgroundImagePath() const { return audience_.backgroundImagePath; }
  QUrl audienceBackgroundImageUrl() const;
  QVariantMap audienceImageOverlay() const;
  QVariantList audienceOverlayFields() const;
  double audienceTextShadowStrength() const { return audience_.textShadowStrength; }
  double lyricDisplayScale() const { return audience_.lyricDisplayScale; }
  QString lyricDisplayColor() const { return audience_.lyricDisplayColor; }
  QString operatorLyricsLightBackgroundColor() const { return audience_.operatorLyricsLightBackgroundColor; }
  QString operatorLyricsLightTextColor() const { return audience_.operatorLyricsLightTextColor; }
  QString operatorLyricsDarkBackgroundColor() const { return audience_.operatorLyricsDarkBackgroundColor; }
  void setOperatorLyricsLightBackgroundColor(const QString& color);
  void setOperatorLyricsLightTextColor(const QString& color);
  void setOperatorLyricsDarkBackgroundColor(const QString& color);
  // The operator's lyric view follows the canvas: light colours on a light canvas.
  QString operatorLyricsBackgroundColor() const;
  QString operatorLyricsTextColor() const;
  QString audienceProgressBarColor() const { return audience_.progressBarColor; }
  int audienceProgressBarThickness() const { return audience_.progressBarThickness; }
  QString audienceProgressBarPosition() const { return audience_.progressBarPosition; }
  int scheduledAudienceAdIntervalSeconds() const { return audience_.scheduledAdIntervalSeconds; }
  int scheduledAudienceAdDurationSeconds() const { return audience_.scheduledAdDurationSeconds; }
  QVariantList scheduledAudienceAds() const { return audience_.scheduledAds; }
  QString scheduledAudienceAdsJson() const;
  QStringList audienceTextFields() const { return audience_.textFields; }
  QVariantList audienceTextFieldFontSizes() const { return toVariantList(audience_.textFieldFontSizes); }
  QVariantList audienceTextFieldXPositions() const { return toVariantList(audience_.textFieldXPositions); }
  QVariantList audienceTextFieldYPositions() const { return toVariantList(audience_.textFieldYPositions); }
  QStringList audienceTextColors() const { return audience_.textColors; }
  QStringList audienceTextBackgroundColors() const { return audience_.textBackgroundColors; }
  QStringList audienceTextBorderColors() const { return audience_.textBorderColors; }
  QStringList singerLyricColors() const { return audience_.singerLyricColors; }
  bool activeScheduledAudienceAd() const { return audienceExtras_.activeAd.found; }
  QString activeScheduledAudienceAdTitle() const { return activeAudienceAdText("title"); }
  QString activeScheduledAudienceAdText() const { return activeAudienceAdText("text"); }
  QString activeScheduledAudienceAdMediaPath() const { return activeAudienceAdText("mediaPath"); }
  QString activeScheduledAudienceAdPlacement() const { return activeAudienceAdText("placement"); }
  QString activeScheduledAudienceAdMediaType() const { return activeAudienceAdText("mediaType"); }
  QUrl activeScheduledAudienceAdMediaUrl() const;
  QVariantList upcomingAudienceAdSlots() const { return audienceExtras_.upcomingAdSlots; }
  bool audiencePerformanceActive() const;
  bool audienceVisible() const { return audienceExtras_.visible; }
  bool audienceFullscreen() const { return audienceExtras_.fullscreen; }
  QStringList audienceScreenNames() const;
  int audienceScreenX() const { return audienceScreenTopLeftPoint().x(); }
  int audienceScreenY() const { return audienceScreenTopLeftPoint().y(); }
  QString audienceNowPlayingLine() const { return audienceExtras_.nowPlayingLine; }
  QString audienceUpNextLine() const { return audienceExtras_.upNextLine; }

  bool eventFilter(QObject* watched, QEvent* event) override;

  // Settings saves (operator_state_settings.cpp).
  Q_INVOKABLE bool persistSettings(bool confirmed);
  Q_INVOKABLE void flushControlSettings();
  Q_INVOKABLE void persistShellLayout();
  void scheduleSettingsSave();

  // Function-row learning and action-key calibration (operator_state_keys.cpp).
  bool actionKeyLearningVisible() const { return actionKeys_.learningPosition() >= 0; }
  bool actionKeyCalibrationVisible() const { return actionKeys_.calibrationVisible(); }
  QString actionKeyCalibrationLabel() const { return actionKeys_.pendingLabel(); }
  Q_INVOKABLE void startActionKeyLearning();
  Q_INVOKABLE void cancelActionKeyLearning();
  Q_INVOKABLE void assignActionKeyAlias(const QString& functionKey, bool remember);
  Q_INVOKABLE void dismissActionKeyCalibration();
  Q_INVOKABLE void clearActionKeyAliases();
  QString actionKeyCalibrationSequence() const { return actionKeys_.pendingKey(); }
  QString actionKeyLearningTarget() const { return actionKeys_.learningTarget(); }
  QString actionKeyLearningProgress() const { return actionKeys_.learningProgress(); }
  int actionKeyAliasCount() const { return actionKeys_.aliasCount(); }
  QStringList functionKeyCalibrationChoices() const;
  bool functionKeyHotbarVisible() const { return functionKeyHotbarVisible_; }
  bool functionKeyHotbarVisibleAtStartup() const { return settings_.layout.functionKeyHotbarVisibleAtStartup; }
  void setFunctionKeyHotbarVisible(bool visible);
  void setFunctionKeyHotbarVisibleAtStartup(bool visible);
  Q_INVOKABLE void toggleFunctionKeyHotbar();

  // Keyboard shortcuts (operator_state_shortcuts.cpp).
  QVariantList hotkeyRows() const { return hotkeyRows_; }
  QVariantList functionKeyHotbarRows() const { return functionKeyHotbarRows_; }
  Q_INVOKABLE QString hotkeySequence(const QString& actionId) const;
  Q_INVOKABLE void setHotkeySequence(const QString& actionId, const QString& sequence);
  Q_INVOKABLE void resetHotkeySequence(const QString& actionId);
  Q_INVOKABLE void resetAllHotkeys();
  Q_INVOKABLE QStringList shortcutSequences(const QVariant& sequences, bool aliasesOnly = false) const;

  // Shell layout, start-up windows and dialog placement (operator_state_layout.cpp).
  bool karaokePanelCollapsed() const { return settings_.layout.karaokePanelCollapsed; }
  void setKaraokePanelCollapsed(bool collapsed);
  void setUtilityPanelCollapsed(bool collapsed);
  Q_INVOKABLE void resetShellLayout();
  QVariantMap startupOpenWindows() const { return settings_.interfaceSettings.startupOpenWindows; }
  Q_INVOKABLE bool startupOpenWindowEnabled(const QString& key) const;
  Q_INVOKABLE void setStartupOpenWindow(const QString& key, bool enabled);
  void setDialogScreenIndex(int index);
  QStringList dialogScreenNames() const;
  QVariantList dialogScreenRows() const;
  int dialogScreenX() const { return dialogScreenRect().x(); }
  int dialogScreenY() const { return dialogScreenRect().y(); }
  int dialogScreenWidth() const { return dialogScreenRect().width(); }
  int dialogScreenHeight() const { return dialogScreenRect().height(); }
  bool equalizerVisible() const { return equalizerVisible_; }
  Q_INVOKABLE void toggleKaraokePanelMode();
  // The playback panel's shared view: now playing or the equaliser alone.
  Q_INVOKABLE void showLyrics();
  Q_INVOKABLE void showEqualizer();
  Q_INVOKABLE void bringAllWindowsToFront();
  // Least members of the profiles and statistics windows until they land.
  bool profilesDialogVisible() const { return profilesDialogVisible_; }
  Q_INVOKABLE void showProfilesDialog();
  Q_INVOKABLE void hideProfilesDialog();
  bool statisticsDialogVisible() const { return statisticsDialogVisible_; }
  Q_INVOKABLE void showStatisticsDialog();
  Q_INVOKABLE void hideStatisticsDialog();
  Q_INVOKABLE void hideAuditAdmin();

  // Where the local control descriptor file lies.
  static QString runtimeControlPath();

 signals:
  void changed();
  void fillerProgressChanged();
  void fillerMediaSourceChanged(bool deckA);
  void sessionConfirmationRequested();
  void statusChanged();
  void appearanceChanged();
  void toastChanged();
  void recoveryStateChanged();
  void sessionMetadataChanged();
  void restorePlaybackPositionRequested(double positionMilliseconds);
  void focusedWindowChanged();
  void currentMediaSourceChanged();
  void lyricTimelineChanged();
  void equalizerMetersChanged();
  // The vocal effect values, the tap tempo and the effect pattern.
  void effectsChanged();
  // The beat follower: tempo, confidence, level, source, pulse and the tap override.
  void effectsBeatChanged();
  // The gains of the three routes, the band lock and the filler flag.
  void equalizerChanged();
  void playbackControlsChanged();
  void scheduledAudienceAdsChanged();
  void scheduledAudienceAdChanged();
  void upcomingAudienceAdSlotsChanged();
  void audienceMarqueeChanged();
  void audiencePresentationChanged();
  void tonightBarRowsChanged();
  void diagnosticsChanged();
  void cdgFrameChanged();
  void cdgFrameSampled();
  void presentationTimeChanged();
  void lyricsSyncChanged();
  void mediaPreparationErrorChanged();
  void duplicateQueueConfirmationRequested(const QString& question);
  void networkRequestLogChanged();
  void singerRowsChanged();
  void queueRowsChanged();
  void historyRowsChanged();
  void auditSelectionChanged();
  void selectedSingerQueueRowsChanged();
  void singerSelectionChanged();
  void songSearchRequested();
  void queueActivationConfirmationRequested(const QString& message);
  void actionKeyAliasActivated(const QString& actionId);
  void actionKeyLearningChanged();
  void actionKeyCalibrationChanged();
  void hotkeysChanged();
  void playbackProgressChanged();
  void seekRequested(double positionMilliseconds);
  void primaryPlaybackConfirmationRequested(const QString& actionName);
  void shellLayoutChanged();
  void operatorWindowOpenModeChanged();

 private:
  friend class OperatorStateTestAccess;

  struct CoreDeleter {
    void operator()(kolo_core* core) const;
  };
  struct JobQueueDeleter {
    void operator()(kolo_operation_job_queue* queue) const;
  };

  // Construction, in start-up order.
  void createFrameMembers();
  void wireRemoteAccess();
  void startFrameClocks();
  void watchWindowsAndScreens();
  void applyConstantDefaults();
  void createLibraryAndRecording();
  void wireSoundboard();
  void loadStartupSettings();
  void createRecoveryWriter();
  void createAudioRoutes();
  void createCdgPlayback();
  void createAudienceAndAds();
  void createJobsAndProbe();
  void wireRemoteJobHost();
  void createLibraryServices();
  void createWatchersAndServers();
  void createSessionTimers();
  void createDurationProbe();
  void createCrossfade();
  void finishStartup();

  // Background tasks.
  void runMediaCheck(Work work, Completion completion, Lane lane, CancelFlag cancel = {});
  void onSongIndexUpdated(const QString& status);
  void onSongIndexProgress(int percent, qulonglong processed, qulonglong total, const QString& status);
  void onSongIndexUnavailable(const QString& status);
  void checkSavedLibraryCache();
  void applyPreflightWatcherResult();
  QString storageProbePath() const;
  void finishStorageProbe(const QString& probedPath, const QVariantMap& result);
  QString mediaIndexProgressTextValue() const;
  QString themeBasePresetValue() const;
  // Appearance (operator_state_theme.cpp).
  QString skinRoleColor(const QString& role) const;
  void refreshEffectiveSkinColors();
  void applySkinPalette();
  void refreshAppearanceSignature();
  void storeSettingsInActiveProfile();
  AppliedProfileSettings currentAppliedProfileSettings() const;
  void storeAppliedProfileSettings(const AppliedProfileSettings& applied);
  void reconfigureRemoteQueueForProfile(bool enabled, int port);
  void finishAppearanceNow();
  void finishAppearanceSoon(bool refreshControls);
  void setChromeChoice(QString AppearanceSettings::*member, const QString& id, const QStringList& ids,
                       const QString& fallback);
  void setChromeMeasure(double AppearanceSettings::*member, double value, double fallback, double lo, double hi);
  void setPlaybackSignalColor(QString PlaybackSettings::*member, const QString& colour, const QString& updated);
  void setAreaLabelMode(QString InterfaceSettings::*member, const QString& mode);
  void setInterfaceSize(int InterfaceSettings::*member, int value, const QString& message);
  void setDialogVisible(bool AppearanceValues::*flag, bool visible, const QString& message);
  bool setPlaybackSeconds(int PlaybackSettings::*member, int value);
  void setWorkflowSwitch(bool PlaybackSettings::*member, bool value);

  // Frame helpers.
  void setStatusText(const QString& text);
  void removeEventFilters();
  void onScreenRemoved();
  void onMeterLevels(KoloQtQuickAudioProcessor* processor);
  void onRecoveryWriteResult(const KoloRecoveryWriter::Result& result);
  static QVariantList toVariantList(const QList<double>& values);
  static QVariantList toVariantList(const QList<int>& values);

  // Feature operations the frame calls; each lives with its feature.
  void loadOperatorSettings();
  bool loadPortableSettingsAtStartup();
  bool savePortableSettings(bool synchronous) override;
  void reloadPortableSettingsIfChanged();
  void persistSettingsNow();
  // Settings load, save source, appliers and the portable document
  // (operator_state_settings.cpp, operator_state_portable.cpp).
  void loadAudienceSettings(QSettings& store, int screenCount) override;
  void loadRecordingSettings(QSettings& store) override;
  void setCoreMusicVolume(double volume) override;
  bool loadProfileSecurityStore(const QJsonObject& legacyPasswordHashes, bool securityStoreInitialized,
                                bool storedProfilesAccepted) override;
  OperatorSettingsRecords currentOperatorSettings() const override;
  LayoutSettings currentLayoutSettings() const override;
  void saveAudienceSettings(QSettings& store) override;
  void saveRecordingSettings(QSettings& store) override;
  bool profileSecurityStoreAvailable() const override;
  QByteArray profileSecurityStoreContent() const override;
  bool saveProfileSecurityStore() override;
  bool applyingPortableSettings() const override { return settingsReloadGuard_; }
  void applyLoadedSettings(const LoadedOperatorSettings& loaded);
  void applyFillerSettings(const FillerSettings& record);
  void applyPortableAudienceSettings(const AudienceSettings& record);
  void applyRemoteSettings(const RemoteQueueSettings& record);
  void applyPortableSettingsSections(const QJsonObject& document, const QString& platformKey);
  QJsonObject portableSettingsDocument() const;
  void finishPortableSettingsSave(const QVariantMap& result);
  // Stores or removes the current song's lyric choice, confirmed by a
  // synchronous save of the portable document.
  bool storeLyricChoiceAndSave(const QString& key, const std::optional<QJsonObject>& record);
  void applyActionKeyOutcome(const ActionKeyOutcome& outcome);
  bool recordActionKeyLearningPress(const QKeyEvent& event);
  bool translateActionKeyAlias(const QKeyEvent& event);
  bool keepProfileChooserOpen(QObject* watched, QEvent* event);
  void flushPendingEqualizerFileSave();
  void publishChangedState();
  void refreshPublishedState();
  void refreshSingerRowTimes();
  void refreshPlaybackControls();
  void acceptCdgFrame(KoloCdgPlayback::Frame frame);
  // Transport steps (operator_state_playback_*.cpp).
  void finishPerformance(const QString& message);
  void rewindPlayback(double positionMilliseconds);
  void handOverFromMusic();
  void markLiveSingerBadge();
  void moveLiveSingerToBottom(const QString& label);
  qint64 transportNow() const;
  bool advanceRotation();
  int nextReadySingerId() const;
  int currentQueueEntryIdFor(int singerId) const;
  void traceTransportAction(const QString& name);
  // Media hooks the transport calls (operator_state_media_preparation.cpp,
  // operator_state_lyric_timeline.cpp, operator_state_cdg.cpp).
  void activateCurrentMediaBufferForPath(const QString& path);
  void prepareLyricTimeline();
  void prepareCdgRenderer();
  void requestCdgFrame(double positionMilliseconds);
  // Song media preparation (operator_state_media_preparation.cpp).
  void setCurrentMediaBuffer(const QString& path, const QByteArray& bytes);
  void clearCurrentMediaBuffer();
  void failMediaPreparation(const QString& reason);
  void clearMediaPreparationError();
  void finishPreloadActivation(const QString& path, const PreparationCancel& token, const QVariantMap& result);
  void mediaPreloadCompletion(const QString& path, const PreparationCancel& token, const QVariantMap& result);
  qint64 mediaPreloadNow() const;
  void installPreparedMedia(const QString& path, const QByteArray& bytes);
  void prepareArchivePlayback(const QString& path);
  void finishArchivePreparation(const QString& path, const PreparationCancel& token,
                                const std::shared_ptr<KoloZipPreparation>& preparation, const QVariantMap& result);
  QJsonObject currentArchiveRecoveryRecord() const;
  void readSavedArchiveRecord(const QJsonObject& document);
  void prepareUltraStarPlayback(const QString& path);
  void finishUltraStarPreparation(const QString& path, const PreparationCancel& token, const QVariantMap& result);
  // CD+G (operator_state_cdg.cpp).
  void resetCdgState();
  void finishCdgPreparation(const std::shared_ptr<PreparedCdgRenderer>& holder, const QString& path,
                            uint64_t generation, const QVariantMap& result);
  // The transport calls this whenever the current song changes.
  void resetLyricsSync();
  void finishQueuedPreviewStill(const QString& path, uint64_t serial, const QVariantMap& result);
  // Lyric timeline (operator_state_lyric_timeline.cpp).
  bool clearLyricTimeline();
  void finishLyricTimeline(const QString& path, uint64_t generation, const QVariantMap& result);
  void completeFillerTransition();
  QString& fillerDeckStatusRef(bool deckA);
  int& fillerDeckIndexRef(bool deckA);
  void setFillerDeckProgress(bool deckA, double position, double duration);
  bool fillerSessionGateOpen(bool askOperator);
  void stopFillerTransition();
  // Music tracks in memory (operator_state_music_preloads.cpp).
  FillerDeckBuffer& fillerDeckBuffer(bool deckA);
  const FillerDeckBuffer& fillerDeckBuffer(bool deckA) const;
  bool fillerDeckHoldsItsTrack(bool deckA) const;
  void storeFillerPreload(const QString& path, const QByteArray& bytes);
  void evictFillerPreload(const QString& path);
  bool reserveMediaPreloadBudget(int kind);
  void requestFillerPreloadRefresh();
  qint64 fillerPreloadNow() const;
  void scheduleFillerMediaPreloads();
  void finishFillerPreload(const QString& path, const std::shared_ptr<std::atomic_bool>& flag,
                           const QVariantMap& result);
  void holdFillerDeckBytes(bool deckA, const QString& path, const QByteArray& bytes);
  void releaseFillerDeckBytes(bool deckA);
  void activateFillerMediaBufferForDeck(bool deckA, bool restart);
  void finishFillerActivation(bool deckA, const QString& absolute, const std::shared_ptr<std::atomic_bool>& flag,
                              const QVariantMap& result);
  void startFillerFadeIn(bool deckA);
  void finishFillerCommand(const QString& message);
  void playPauseFillerDeck(bool deckA);
  void applyFillerDeckChange(bool deckA, const kolo::music::FillerDeckChange& change);
  void queueNextFillerTrackOnDeckB();
  void checkFillerAutoTransition(bool fromDeckA);
  void applyFillerTransition(const kolo::music::FillerTransitionPlan& plan);
  void startFillerCrossfade(bool fromDeckA, const kolo::music::FillerTransitionPlan& plan);
  bool transitionFillerDecks(bool fromDeckA);
  void selectFillerTrackForDeck(bool deckA, bool next);
  bool consumeFillerDeckTrack(bool deckA, int index);
  void saveFillerPlaylistNow();
  void syncFillerPlaylistStore();
  void showFillerStatus(const QString& message);
  void applyFillerAddition(const kolo::music::FillerTrackAddition& addition);
  void applyFillerPlaylistChange(const kolo::music::FillerPlaylistChange& change);
  void scanFillerFolderInBackground(const QString& folder, Completion completion);
  bool fillerImportApplies(const QVariantMap& result, const QString& startName, const QStringList& startTracks,
                           bool folderImport);
  void removeFillerTrackIndexes(const QVariantList& indexes, bool single);
  void applyFillerDeckEqualizer(bool deckB, const QList<double>& gains, const QList<double>& applied, bool saveSoon,
                                const QString& message);
  void writeFillerNumber(double FillerSettings::*member, const kolo::music::FillerNumberChange& change);
  void writeFillerFlag(bool FillerSettings::*member, bool value);
  void writeFillerVisibility(bool FillerSettings::*member, bool visible);
  void setFillerDialogShown(bool visible);
  void applyEqualizerRouting();
  void applyAudioRoutes();
  void markEqualizerProfileDirty();
  void applyVocalEffects();
  void writeEffectParameter(double EffectValues::*field, double value, double fallback, double low, double high);
  bool resetBeatState();
  void publishEqualizerSnapshot();
  void commitArmedEffectPattern();
  void tickEffectPattern();
  void updateEffectsBeat(const QList<double>& levels, const QString& label);
  void finishQueueDurationProbe(double durationMs, int delayMs);
  void refreshScheduledAudienceAd();
  void refreshScheduledAudienceAd(const QDateTime& now);
  QString activeAudienceAdText(const char* key) const;
  // Audience presentation (operator_state_audience*.cpp).
  void wireAudiencePresentation();
  bool applyScheduledAudienceAds(const QVariantList& ads, bool persist, bool announce);
  void setScheduledAudienceAdSetting(int AudienceDefaults::*member, int value, const QString& message);
  void publishAudienceChange();
  void finishAudienceWrite(const QString& status, AudienceSave save);
  void writeAudienceText(QString AudienceSettings::*member, const QString& value, const QString& status);
  void writeAudienceColor(QString AudienceSettings::*member, const QString& value);
  void writeAudienceNumber(int AudienceSettings::*member, int value, const QString& status, AudienceSave save);
  void writeAudienceReal(double AudienceSettings::*member, double value);
  void writeAudienceFlag(bool AudienceSettings::*member, bool value, const QString& status);
  void writeAudienceFieldColor(QStringList AudienceSettings::*list, int index, const QString& value,
                               const QString& status);
  void checkAudienceImage(const QString& path, std::function<void(const QVariantMap&)> done);
  void storeAudienceOverlay(const QVariantMap& document);
  void appendAudienceOverlayLayer(const QString& type, const QString& path);
  void finishAudienceOverlayImageLayer(quint64 generation, const QVariantMap& result);
  void finishAudienceImageOverlay(quint64 generation, const QVariantMap& result);
  void finishAudienceBackgroundImage(quint64 generation, const QVariantMap& result);
  void applyAudiencePlacement(const AudiencePlacement& placement);
  QPoint audienceScreenTopLeftPoint() const;
  QString currentPerformersText() const;
  int nextRotationSingerId() const;
  void refreshAudienceScreenLines();
  void rebuildHotkeyRows();
  void rebuildDJProfileRows();
  std::optional<int> storedDJProfileIndex(int rowIndex) const;
  // Refusals that set the status line and emit `changed`.
  bool refuseWhileProfilesLocked();
  bool refuseWrongProfilePassword(const QJsonObject& entry, const QString& password);
  void selectDJProfileEntry(const QJsonObject& entry, const QString& name, const QString& text);
  struct VenueTarget {
    int profilePosition = -1;
    QJsonObject profile;
    QJsonArray venues;
    int venueIndex = -1;
    QJsonObject venue;
  };
  // The profile (and venue) of a venue operation after its password check.
  std::optional<VenueTarget> venueTarget(int profileIndex, int venueIndex, const QString& currentPassword,
                                         bool needsVenue);
  void activateVenue(const VenueTarget& target, const QString& venueName);
  void finishVenueChange(VenueTarget& target, const QString& text);
  // Venue event repository (operator_state_venues_repository.cpp).
  QJsonObject captureVenueSnapshot() const;
  void applyVenueRepository(const QJsonObject& repository);
  bool liveEventEmpty() const;
  // Archives a running show before a venue's event replaces it; false after reporting.
  bool preserveLiveEventForVenueLoad();
  void finishDJProfileExport(const QVariantMap& result);
  // The refusal text of the import admission, empty when admitted.
  QString validateImportedDJProfileSettings(const QJsonObject& settings, const QString& label) const;
  ProfileFileCheck validateImportedDJProfile(const QJsonObject& document, const QString& fallbackName,
                                             bool replace) const;
  QString importedProfileName(const QString& name) const;
  void openStartupWindows();
  void handleRemoteConnection();
  void handleLocalControlConnection();
  void startLocalControl();
  QJsonObject handleLocalControlCommand(const QJsonObject& command, int& statusCode);
  void runLocalControlCheckpoint(QJsonObject& reply, const LocalControlSavePlan& plan, int& statusCode);
  LocalControlSnapshot localControlSnapshot() const;
  void writeNetworkRequestLog();
  void logNetworkRequest(QTcpSocket* socket, int status, const QByteArray& contentType, qint64 bodyBytes);
  void sweepRemoteTables();
  void handleRemoteRequest(QTcpSocket* socket, const QByteArray& requestBytes);
  void sendRemoteResponse(QTcpSocket* socket, const RemoteResponse& response);
  bool passRemoteRateLimit(QTcpSocket* socket);
  void recordRemoteRequestContext(QTcpSocket* socket, const RemoteHttpRequest& request, RemoteRoute route);
  void dispatchRemoteRoute(QTcpSocket* socket, const RemoteHttpRequest& request, RemoteRoute route);
  RemoteSingerCredentials remoteSingerCredentials(const QJsonObject& document, const QJsonObject& body) const;
  QString remoteQueueSelfCheckFailure(const QString& name, const QString& key);
  QJsonObject handleRemoteOperation(const QJsonObject& body, int& httpStatus);
  std::optional<QJsonObject> runHostOperation(const RemoteOperationRequest& request, int& httpStatus);
  void traceRejectedOperation(const QJsonObject& reply, int status) const;
  void applyRemoteQueueSettings(bool enabled, int port, const QJsonObject& access);
  void requestHardwareDiagnostics();
  void refreshDiagnosticsPanelRows();
  kolo::diagnostics::DiagnosticsInputs collectDiagnosticsInputs() const;
  kolo::diagnostics::DiagnosticsFlags diagnosticsFlags() const;
  void applyDiagnosticsTransition(const kolo::diagnostics::DiagnosticsTransition& transition);
  void pollPerformanceProbe();
  void recordTimingSample(const QString& label, double milliseconds, const QString& detail);
  void rebuildStatisticsRows();
  void loadStatisticsSnapshots();
  StatisticsHistoryKey statisticsHistoryKey() const;
  void finishStatisticsSummary(const StatisticsHistoryKey& key, const QVariantMap& result);
  void finishStatisticsSnapshotLoad(const QVariantMap& result);
  void offerAutomaticStatisticsSnapshot();
  void pruneStatisticsSnapshots();
  void saveStatisticsSnapshots();
  void writeStatisticsMonthFiles(const QJsonArray& snapshots);
  void setStatisticsPrivacy(bool LayoutSettings::*member, bool value);
  std::optional<QJsonObject> statisticsExportSnapshot();
  void runStatisticsExport(const QString& destination, const QString& busy, const QString& done, const QString& failed,
                           std::function<bool()> write);
  // Session History.
  kolo::statistics::AuditAdminLockState auditAdminLockState() const;
  bool applyAuditAdminLock(const kolo::statistics::AuditAdminLockResult& result);
  QJsonObject liveAuditSessionDocument() const;
  void readAuditSessionRecords();
  std::optional<kolo::history::SavedSessionFacts> savedAuditSessionFacts(const QString& folder,
                                                                         const QDateTime& snapshotAt);
  void applyAuditSessionFilters();
  QVariantList savedAuditTimeline(const QString& folder);
  void buildAuditReportRows(const QJsonObject& liveDocument);
  void buildAuditReportMatchRows();
  void warmAuditTimelineCache();
  void clearAuditReport();
  void clearAuditReportCaches();
  void refreshMediaLocationState();
  void finishMediaLocationCheck(const QString& folder, const QVariantMap& result);
  void mediaIndexLoadCompletion(const QVariantMap& result, const QString& status);
  void applyMediaPreflightResult(const QVariantMap& result);
  // The current library view again: page 1 of the dialog, or the quick search.
  void rerunLibraryView(const QString& query);
  bool librarySingerIndexValid(int singerIndex, const QString& refusal);
  void queueLibrarySongIds(const QList<int>& songIds, int singerIndex, bool playNow, bool closeLibraryAfter);
  void copyLibraryText(const QString& text, const QString& status);
  void revealLibraryPath(const QString& path);
  void startMediaIndexRebuild(const QStringList& folders, bool announce = false);
  void startDeferredMediaIndexRebuild(const QStringList& folders, bool announce);
  void rebuildFolderOrActiveSources(const QString& folderPath);
  bool mediaIndexRebuildUnavailable() const;
  void reportRebuildMessage(const QString& message, bool announce);
  bool isActiveMediaFolderSource(const QString& path) const;
  void applyMediaFolderEdit(FolderEdit edit, bool reportChange);
  // The job writes the export on a worker: (core, destination, library files) -> result.
  using LibraryExportJob = std::function<QVariantMap(kolo_core*, const QString&, const QStringList&)>;
  void startLibraryExport(const QString& path, const QString& extension, const QString& kind,
                          const LibraryExportJob& job);
  void finishLibraryExport(const QString& kind, const QVariantMap& result);
  // Completes a remote library rebuild job waiting for this load, if any.
  void completeRemoteRebuildJob(bool succeeded, int indexed, const QString& message);
  void finishHistoryCsvExport(const QVariantMap& result);
  void finishHistoryTextExport(const QVariantMap& result);
  void finishHistoryPdfExport(const QVariantMap& result);
  // Rebuilds the history rows when the history or the venue's singers changed;
  // the core's history count.
  int performanceRows();
  void publishHistoryRows();
  void refreshLibraryMediaPaths();
  QList<kolo::records::HistoryExportRow> historyExportRows() const;
  // The destination of a history export, or empty after reporting why not.
  QString historyExportDestination(const QString& path, const QString& extension);
  void finishLegacySessionImport();
  void requestRecoveryRestore(bool startup);
  // Waits for the writer and applies its last result; false when the event
  // is not ours, or when strict and the last write failed.
  bool refreshRecoveryWriterStatus(bool strict);
  void applyRecoveryWriteResult(const KoloRecoveryWriter::Result& result);
  void wireEventAutosave();
  void scheduleRecoveryAutosave();
  void setRecoverySentence(const QString& sentence);
  void protectForUnownedEvent();
  bool secureSavedShow();
  // Saves the live event (unless protected) and freezes the files into an archive.
  bool archiveCurrentEventRecovery(QString* name);
  void finishRecoveryArchiveScan(int generation, const QVariantMap& result);
  QJsonObject recoverySessionDocument(int selectedSingerId) const;
  QStringList recoveryMediaFolderCandidates(const QJsonObject& document) const;
  // True when the rebuild was submitted; `completion` runs only after an exact restore.
  bool restoreEventRecoveryDocument(const QJsonObject& document, bool fromBackup, std::function<void()> completion,
                                    bool afterStartup);
  void finishRecoveryRestore(const QVariantMap& result, const QJsonObject& document, bool fromBackup,
                             const std::shared_ptr<RecoveryRestoreWorkspace>& workspace,
                             const std::function<void()>& completion, int generation);
  void applyRestoredEvent(const QJsonObject& document, bool fromBackup, RecoveryRestoreWorkspace& workspace,
                          const QString& folder, const std::function<void()>& completion);

  // Singer and queue edits.
  struct RotationCounts {
    int singers = 0;
    int queue = 0;
  };
  qint64 nowEpochMilliseconds() const;
  bool refuseWhenEventLocked();
  kolo::records::RotationSnapshot selectionSnapshot() const;
  bool pushUndoStep(kolo::records::TimelineStep step);
  void reportTimelineUnavailable(bool toast);
  int singerCount() const;
  int singerIdAt(int index) const;
  int singerIndexOfId(int singerId) const;
  QList<int> queueEntryIds() const;
  void traceSingerAdd(bool ok, bool duplicate);
  void moveSingerInFrame(int index, int beforeId);
  QVariantMap currentVenueData() const;
  void storeVenueData(const QVariantMap& venueData);
  void saveRemoteSinger(const QString& name);
  kolo::transport::RotationTurn rotationPlan() const;
  bool isCurrentPerformanceLoaded() const;
  void syncPlaybackState();
  void buildQueueRows();
  void buildSelectedSingerQueueRows();
  void buildSingerRows(int singerCount);
  QVariantMap liveQueueRow(int singerId) const;
  RotationCounts rebuildRotationRows();
  void refreshWaitEstimates();
  std::function<qint64()> queueClock() const;
  void addSongsToSingerCompletion(const QVariantMap& result, int singerId);
  QHash<int, int> snapshotFirstQueuedEntries(const QList<int>& singerIds) const;
  void checkReplacementEntry(int singerId, int previousFirstId);
  QList<int> singersOfEntries(const QList<int>& queueIds) const;
  void runQueueMoves(const QList<int>& ids, const std::function<bool(int)>& move, const QList<int>& checkedSingers,
                     const QueueMoveTexts& texts);
  int queueEntryIdAt(int index) const;
  std::pair<int, int> moveTarget(int targetIndex) const;
  int removeQueueEntryIds(const QList<int>& ids);
  void scheduleQueueDurationProbes();
  void loadNextQueueDuration();
  void applyDurationProbeRead(const QVariantMap& result, qint64 generation, const QString& path);
  void finishDurationProbe(qint64 milliseconds);
  qint64 queueDurationTotalMilliseconds() const;
  void stopDurationProbePlayer();
  void revealTargets(const QStringList& targets);
  void refreshQueuedPreview();
  void refreshQueueMediaIssues();
  void applyQueueMediaIssues(const QVariantMap& result);
  void updateQueuedPreview(const QVariantMap& record);
  void scheduleQueuedMediaPreloads(const QStringList& candidates);

  // Members, declared so that teardown runs in reverse: library facade first,
  // lyric projection last.
  std::unique_ptr<kolo_core, CoreDeleter> core_;
  KoloLyricProjection lyricProjection_;
  std::unique_ptr<KoloAdTracking> adTracking_;
  std::unique_ptr<KoloRecordingController> recording_;
  KoloSoundboardController soundboard_;
  std::unique_ptr<PerformanceProbeState> probe_;
  std::unique_ptr<KoloRecoveryWriter> recoveryWriter_;
  QThreadPool ownPool_;
  std::unique_ptr<KoloMediaWorkQueue> mediaWorkQueue_;
  std::unique_ptr<KoloCommonCacheController> commonCache_;
  std::unique_ptr<KoloSongIndexController> songIndex_;
  std::unique_ptr<KoloLibraryController> library_;
  std::unique_ptr<kolo_operation_job_queue, JobQueueDeleter> jobQueue_;

  std::atomic_bool shuttingDown_{false};
  int outstandingTasks_ = 0;
  bool settingsReloadGuard_ = false;
  QElapsedTimer startupClock_;
  kolo::records::TimingMetrics timingStats_;
  HeldQueueAction heldQueueAction_;
  NetworkRequestLog networkLog_;
  RemotePendingRequests remotePending_{kolo::remote::remoteServerLimits()};
  kolo::remote::RemoteRequestLimiter remoteLimiter_;
  QHash<QTcpSocket*, QVariantMap> remoteRequestInfo_;
  QHash<QString, QVariantMap> remotePeerIdentities_;
  RemoteQueueState remoteQueue_;
  bool remoteSingerManagementVisible_ = false;
  QString remoteSingerManagementFocusKey_;
  bool remoteQueueVisible_ = false;
  bool remoteRequestsVisible_ = false;
  // The operator routes' bearer token: the local control token, empty
  // until local control starts.
  QString localControlToken_;
  QString localControlServerName_;
  LocalControlPending localControlPending_;
  // 1 after construction, raised (never to 0) when the library's songs change.
  quint64 libraryRevision_ = 1;
  kolo::core::RemoteJobHost remoteJobs_;

  OperatorSettingsRecords settings_;
  StatusValues status_;
  LibraryValues libraryState_;
  LibraryViewState libraryView_;
  PlaybackValues playback_;
  EffectValues effects_;
  MeterValues meters_;
  AudioOutputChoice audioOutput_;
  EqualizerRouteState equalizerRoute_;
  VocalEffectsState vocalEffects_;
  MusicValues music_;
  FillerRuntime fillerRuntime_;
  FillerPreloadState fillerPreloads_;
  AppearanceValues appearance_;
  ProfileValues profiles_;
  DiagnosticsValues diagnostics_;
  SessionValues session_;
  RecoverySaveState recoverySave_;
  StatisticsValues statistics_;
  AudienceSettings audience_;
  AudienceExtras audienceExtras_;
  QueueEditState edits_;
  QueueRowsState rows_;
  MediaPreparationState media_;
  CdgPlaybackState cdg_;
  LyricTimelineState lyrics_;
  LoadedPerformance loaded_;
  HistoryState history_;
  AuditState audit_;
  kolo::queue::QueueActivationConfirmation pendingActivation_;
  QueueDurationState durations_;
  kolo::queue::KoloSingerRowModel singerRowModel_;
  std::function<void(const QStringList&)> revealOpener_;  // tests record instead of opening
  OperatorSettingsSaver settingsSaver_{*this};
  ActionKeyState actionKeys_;
  QRect dialogScreenRect() const;
  QVariantList hotkeyRows_;
  QVariantList functionKeyHotbarRows_;
  bool functionKeyHotbarVisible_ = false;
  bool startupWindowsOpened_ = false;
  bool equalizerVisible_ = false;
  bool profilesDialogVisible_ = false;
  QVariantList djProfileRows_;
  bool statisticsDialogVisible_ = false;
  bool profileSecurityStoreUsable_ = false;
  ProfileSecurityStore profileSecurity_;
  // The portable document's file time as last read or written here, and the
  // time its writer recorded (set on the writing thread, before completion).
  qint64 portableModifiedMs_ = -1;
  qint64 portableFailureReportedMs_ = -1;
  // The store's lyric choices as last exported; reset wherever they change.
  mutable std::optional<QJsonObject> lyricSelectionsCache_;
  std::shared_ptr<std::atomic<qint64>> portableWrittenMs_ = std::make_shared<std::atomic<qint64>>(-1);
  std::shared_ptr<std::atomic<uint64_t>> portableSaveCounter_ = std::make_shared<std::atomic<uint64_t>>(0);

  // Children (deleted by QObject after the members above).
  QTimer* adClock_ = nullptr;
  QTimer* meterTimer_ = nullptr;
  QTimer* effectPatternClock_ = nullptr;
  QTcpServer* remoteServer_ = nullptr;
  QTimer* requestLogTimer_ = nullptr;
  QTimer* remoteSweepTimer_ = nullptr;
  QLocalServer* localControlServer_ = nullptr;
  QTimer* recoveryAutosaveTimer_ = nullptr;
  QTimer* playbackSafetyTimer_ = nullptr;
  QMediaPlayer* durationProbePlayer_ = nullptr;
  QBuffer* durationProbeBuffer_ = nullptr;
  QString durationProbePath_;
  KoloRemoteAccess* remoteAccess_ = nullptr;
  QTimer* deferredSeekTimer_ = nullptr;
  KoloQtQuickAudioProcessor* mainAudio_ = nullptr;
  KoloQtQuickAudioProcessor* deckAAudio_ = nullptr;
  KoloQtQuickAudioProcessor* deckBAudio_ = nullptr;
  QMediaDevices* mediaDevices_ = nullptr;
  KoloCdgPlayback* cdgPlayback_ = nullptr;
  KoloCdgImageProvider* cdgImageProvider_ = nullptr;  // the engine owns it
  QTimer* equalizerFileTimer_ = nullptr;
  QTimer* probePollTimer_ = nullptr;
  QTimer* portablePollTimer_ = nullptr;
  QFutureWatcher<QVariantMap>* preflightWatcher_ = nullptr;
  QFileSystemWatcher* soundboardFolderWatcher_ = nullptr;
  bool soundboardRefreshPending_ = false;
  QFileSystemWatcher* mediaFolderWatcher_ = nullptr;
  bool mediaLocationCheckInFlight_ = false;
  FileEditorState fileEditor_;
  void setFileEditorStatus(const QString& text);
  QTimer* mediaLocationTimer_ = nullptr;
  QVariantAnimation* crossfade_ = nullptr;
};

}  // namespace kolo::qtquick
