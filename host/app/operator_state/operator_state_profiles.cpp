// The profile settings object of the operator state: the snapshot of the
// live settings and the built-in default profile's object.
#include "operator_state/operator_state.h"
#include "operator_state/profile_apply_normalizers.h"
#include "profiles/applied_profile_settings.h"
#include "profiles/profile_settings_snapshot.h"
#include "remote/remote_access.h"
#include "remote/remote_server_lifecycle.h"
#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"

#include <QFont>
#include <QGuiApplication>
#include <QTimer>

namespace kolo::qtquick {
namespace {

template <typename T>
QList<T> listOf(const QVariantList& values) {
  QList<T> list;
  list.reserve(values.size());
  for (const QVariant& v : values) list.append(v.value<T>());
  return list;
}

}  // namespace

AppliedProfileSettings KoloQtQuickOperatorState::currentAppliedProfileSettings() const {
  const auto& layout = settings_.layout;
  const auto& filler = settings_.filler;
  AppliedProfileSettings r;
  r.appVolume = appVolume();
  r.fillerTrackBehavior = fillerTrackBehavior();
  r.appearanceMode = appearanceMode();
  r.accentColor = accentColor();
  r.playbackGoColor = playbackGoColor();
  r.playbackNoGoColor = playbackNoGoColor();
  r.playbackHotColor = playbackHotColor();
  r.skinPreset = skinPreset();
  r.animationMode = animationMode();
  r.themeBasePreset = settings_.appearance.themeBasePreset;
  r.customSkinColors = customSkinColors();
  r.chromePreset = chromePreset();
  r.chromeTrim = chromeTrim();
  r.chromeTexture = chromeTexture();
  r.chromeThickness = chromeThickness();
  r.chromeShading = chromeShading();
  r.themeEffects = themeEffects();
  r.themeComponentMetrics = themeComponentMetrics();

  r.applicationFontSize = applicationFontSize();
  r.interfacePanelControlFontSize = interfacePanelControlFontSize();
  r.interfaceCompactControlFontSize = interfaceCompactControlFontSize();
  r.interfaceControlHeight = interfaceControlHeight();
  r.interfaceControlWidthScale = interfaceControlWidthScale();
  r.operatorWindowOpenMode = operatorWindowOpenMode();
  r.dialogScreenIndex = dialogScreenIndex();
  r.commandLabelMode = commandLabelMode();
  r.toolbarCommandLabelMode = toolbarCommandLabelMode();
  r.singerCommandLabelMode = singerCommandLabelMode();
  r.playbackCommandLabelMode = playbackCommandLabelMode();
  r.fillerCommandLabelMode = fillerCommandLabelMode();
  r.libraryCommandLabelMode = libraryCommandLabelMode();
  r.showAreaLabels = showAreaLabels();
  r.functionKeyHotbarVisibleAtStartup = layout.functionKeyHotbarVisibleAtStartup;

  r.hotkeys = settings_.hotkeys;

  r.jogSeconds = jogSeconds();
  r.karaokeSkipSeconds = karaokeSkipSeconds();
  r.showRemainingTime = showRemainingTime();
  r.startStopProtection = startStopProtection();
  r.quitProtectionEnabled = quitProtectionEnabled();
  r.showProfileChooserAtStartup = showProfileChooserAtStartup();

  r.moveSingerToBottomWhenLive = moveSingerToBottomWhenLive();
  r.singerRotationInsertMode = singerRotationInsertMode();
  r.queueRemovesLoadedSongs = queueRemovesLoadedSongs();
  r.safetyMode = safetyMode();
  r.autoOpenSongPickerAfterSingerAdd = autoOpenSongPickerAfterSingerAdd();
  r.closeSongPickerAfterQueue = closeSongPickerAfterQueue();
  r.titleCaseSingerNames = titleCaseSingerNames();

  r.musicVolume = musicVolume();
  r.crossfadeEnabled = settings_.playback.crossfadeEnabled;
  r.masterVolumeAtStartup = masterVolumeAtStartup();
  r.introFadeSeconds = introFadeSeconds();
  r.outroFadeSeconds = outroFadeSeconds();

  r.equalizerProfilesPersist = equalizerProfilesPersist();
  r.equalizerResetOnProfileChange = equalizerResetOnProfileChange();
  r.equalizerBandsLocked = equalizerBandsLocked();
  // The music decks never take the singer equaliser: the stored switch is always off.
  r.equalizerAppliesToFiller = false;
  r.equalizerGains = equalizerGains();
  r.fillerDeckAEqualizerGains = fillerDeckAEqualizerGains();
  r.fillerDeckBEqualizerGains = fillerDeckBEqualizerGains();
  r.fillerDeckAEqualizerVisible = fillerDeckAEqualizerVisible();
  r.fillerDeckBEqualizerVisible = fillerDeckBEqualizerVisible();

  r.statisticsPersistenceEnabled = statisticsPersistenceEnabled();
  r.statisticsSaveSingers = statisticsSaveSingers();
  r.statisticsSaveSongs = statisticsSaveSongs();
  r.statisticsSaveArtists = statisticsSaveArtists();
  r.statisticsSnapshotLimit = statisticsSnapshotLimit();

  r.diagnosticsEnabled = diagnosticsEnabled();
  r.diagnosticCrashDumpsEnabled = diagnosticCrashDumpsEnabled();
  r.diagnosticCapabilitiesAtStartup = diagnosticCapabilitiesAtStartup();
  r.debuggingMode = layout.debuggingMode;

  r.commonSearchCacheWordLimit = commonSearchCacheWordLimit();

  r.remoteQueueServerEnabled = remoteQueueEnabled();
  r.remoteQueueServerPort = remoteQueuePort();

  r.audienceMarqueeEnabled = audienceMarqueeEnabled();
  r.audienceMarqueeSingerCount = audienceMarqueeSingerCount();
  r.audienceMarqueeAtTop = audienceMarqueeAtTop();
  r.audienceMarqueeDirection = audienceMarqueeDirection();
  r.audienceMarqueeSpeed = audienceMarqueeSpeed();
  r.audienceBackgroundColor = audienceBackgroundColor();
  r.audienceMarqueeBackgroundColor = audienceMarqueeBackgroundColor();
  r.audienceMarqueeTextColor = audienceMarqueeTextColor();
  r.audienceTextFields = audienceTextFields();
  r.audienceTextFieldFontSizes = audienceTextFieldFontSizes();
  r.audienceTextFieldXPositions = audienceTextFieldXPositions();
  r.audienceTextFieldYPositions = audienceTextFieldYPositions();
  r.audienceTextColors = audienceTextColors();
  r.audienceTextBackgroundColors = audienceTextBackgroundColors();
  r.audienceTextBorderColors = audienceTextBorderColors();
  r.audienceTextShadowStrength = audienceTextShadowStrength();
  r.lyricDisplayScale = lyricDisplayScale();
  r.lyricDisplayColor = lyricDisplayColor();
  r.operatorLyricsLightBackgroundColor = operatorLyricsLightBackgroundColor();
  r.operatorLyricsLightTextColor = operatorLyricsLightTextColor();
  r.operatorLyricsDarkBackgroundColor = operatorLyricsDarkBackgroundColor();
  r.audienceProgressBarColor = audienceProgressBarColor();
  r.audienceProgressBarThickness = audienceProgressBarThickness();
  r.audienceProgressBarPosition = audienceProgressBarPosition();

  r.fillerMode = fillerMode();
  r.fillerTracks = filler.fillerTracks;
  r.fillerPlaylistName = fillerPlaylistName();
  r.fillerPlaylists = filler.fillerPlaylists;
  r.fillerDeckMode = fillerDeckMode();
  r.fillerShuffle = fillerShuffle();
  r.fillerVolume = fillerVolume();
  r.fillerCrossfader = fillerCrossfader();
  r.fillerDeckAGain = fillerDeckAGain();
  r.fillerDeckBGain = fillerDeckBGain();
  r.fillerFadeInSeconds = filler.fillerFadeInSeconds;
  r.fillerFadeOutSeconds = filler.fillerFadeOutSeconds;
  r.fillerAutoTransitionSeconds = fillerAutoTransitionSeconds();
  r.fillerAutoTransitionEnabled = fillerAutoTransitionEnabled();
  r.fillerDeckAAutoFadeEnabled = fillerDeckAAutoFadeEnabled();
  r.fillerDeckBAutoFadeEnabled = fillerDeckBAutoFadeEnabled();
  r.fillerCrossfaderCurve = fillerCrossfaderCurve();
  r.showFillerDeckEqualizer = showFillerDeckEqualizer();
  return r;
}

QJsonObject KoloQtQuickOperatorState::currentProfileSettings() const {
  ProfileSettingsRecord r = currentAppliedProfileSettings();
  r.themeBasePreset = themeBasePreset();
  return captureProfileSettings(r);
}

QJsonObject KoloQtQuickOperatorState::defaultDJProfileSettings() const {
  const QVariantMap skin = resolveSkinColors(builtInThemePresets(), QStringLiteral("default"));
  return defaultProfileSettings(currentProfileSettings(), makeProfileSettingsDefaults(skin, appVolume()));
}

void KoloQtQuickOperatorState::applyProfileSettings(const QJsonObject& settings) {
  const AppliedProfileSettings applied =
      buildAppliedProfileSettings(settings, currentAppliedProfileSettings(), profileApplyNormalizers());
  const QString openMode = operatorWindowOpenMode();
  storeAppliedProfileSettings(applied);
  if (operatorWindowOpenMode() != openMode) emit operatorWindowOpenModeChanged();

  reconfigureRemoteQueueForProfile(applied.remoteQueueServerEnabled, applied.remoteQueueServerPort);
  QFont font = QGuiApplication::font();
  font.setPixelSize(applied.applicationFontSize);
  QGuiApplication::setFont(font);
  refreshEffectiveSkinColors();
  rebuildHotkeyRows();
  rebuildStatisticsRows();
  music_.fillerDeckBIndex = nextAvailableFillerTrackIndex(
      settings_.filler.fillerTracks, settings_.filler.fillerDeckBConsumedTracks, settings_.filler.fillerDeckAIndex);
  applyEqualizerRouting();
  refreshMediaLocationState();
  // After the caller has finished, so the cache is built once with the new word limit.
  QTimer::singleShot(0, this, [this] { rebuildCommonSearchCache(); });
}

void KoloQtQuickOperatorState::reconfigureRemoteQueueForProfile(bool enabled, int port) {
  const bool loopback = remoteAccess_->remoteNetworkModeFromEnvironment();
  const RemoteQueueConfiguration configured =
      configureRemoteQueueServer(remoteServer_, enabled, port, settings_.remoteQueue.remoteQueuePort, loopback);
  settings_.remoteQueue.remoteQueueEnabled = configured.enabled;
  settings_.remoteQueue.remoteQueuePort = configured.port;
  status_.remoteQueueStatus = configured.status;
  remoteAccess_->setServerState(configured.enabled, configured.port, loopback);
}

void KoloQtQuickOperatorState::storeAppliedProfileSettings(const AppliedProfileSettings& r) {
  AppearanceSettings& appearance = settings_.appearance;
  appearance.appearanceMode = r.appearanceMode;
  appearance.accentColor = r.accentColor;
  appearance.animationMode = r.animationMode;
  appearance.skinPreset = r.skinPreset;
  appearance.themeBasePreset = r.themeBasePreset;
  appearance.customSkinColors = r.customSkinColors;
  appearance.chromePreset = r.chromePreset;
  appearance.chromeTrim = r.chromeTrim;
  appearance.chromeTexture = r.chromeTexture;
  appearance.chromeThickness = r.chromeThickness;
  appearance.chromeShading = r.chromeShading;
  appearance.themeEffects = r.themeEffects;
  appearance.themeComponentMetrics = r.themeComponentMetrics;

  InterfaceSettings& ui = settings_.interfaceSettings;
  ui.applicationFontSize = r.applicationFontSize;
  ui.interfacePanelControlFontSize = r.interfacePanelControlFontSize;
  ui.interfaceCompactControlFontSize = r.interfaceCompactControlFontSize;
  ui.interfaceControlHeight = r.interfaceControlHeight;
  ui.interfaceControlWidthScale = r.interfaceControlWidthScale;
  ui.operatorWindowOpenMode = r.operatorWindowOpenMode;
  ui.dialogScreenIndex = r.dialogScreenIndex;
  ui.commandLabelMode = r.commandLabelMode;
  ui.toolbarCommandLabelMode = r.toolbarCommandLabelMode;
  ui.singerCommandLabelMode = r.singerCommandLabelMode;
  ui.playbackCommandLabelMode = r.playbackCommandLabelMode;
  ui.fillerCommandLabelMode = r.fillerCommandLabelMode;
  ui.libraryCommandLabelMode = r.libraryCommandLabelMode;

  LayoutSettings& layout = settings_.layout;
  layout.showAreaLabels = r.showAreaLabels;
  layout.functionKeyHotbarVisibleAtStartup = r.functionKeyHotbarVisibleAtStartup;
  layout.statisticsPersistenceEnabled = r.statisticsPersistenceEnabled;
  layout.statisticsSaveSingers = r.statisticsSaveSingers;
  layout.statisticsSaveSongs = r.statisticsSaveSongs;
  layout.statisticsSaveArtists = r.statisticsSaveArtists;
  layout.statisticsSnapshotLimit = r.statisticsSnapshotLimit;
  layout.diagnosticsEnabled = r.diagnosticsEnabled;
  layout.diagnosticCrashDumpsEnabled = r.diagnosticCrashDumpsEnabled;
  layout.diagnosticCapabilitiesAtStartup = r.diagnosticCapabilitiesAtStartup;
  layout.debuggingMode = r.debuggingMode;
  layout.commonSearchCacheWordLimit = r.commonSearchCacheWordLimit;

  settings_.hotkeys = r.hotkeys;

  PlaybackSettings& playback = settings_.playback;
  playback.playbackGoColor = r.playbackGoColor;
  playback.playbackNoGoColor = r.playbackNoGoColor;
  playback.playbackHotColor = r.playbackHotColor;
  playback.jogSeconds = r.jogSeconds;
  playback.karaokeSkipSeconds = r.karaokeSkipSeconds;
  playback.showRemainingTime = r.showRemainingTime;
  playback.startStopProtection = r.startStopProtection;
  playback.quitProtectionEnabled = r.quitProtectionEnabled;
  playback.showProfileChooserAtStartup = r.showProfileChooserAtStartup;
  playback.moveSingerToBottomWhenLive = r.moveSingerToBottomWhenLive;
  playback.singerRotationInsertMode = r.singerRotationInsertMode;
  playback.queueRemovesLoadedSongs = r.queueRemovesLoadedSongs;
  playback.safetyMode = r.safetyMode;
  playback.autoOpenSongPickerAfterSingerAdd = r.autoOpenSongPickerAfterSingerAdd;
  playback.closeSongPickerAfterQueue = r.closeSongPickerAfterQueue;
  playback.titleCaseSingerNames = r.titleCaseSingerNames;
  playback.appVolume = r.appVolume;
  playback.musicVolume = r.musicVolume;
  playback.crossfadeEnabled = r.crossfadeEnabled;
  playback.masterVolumeAtStartup = r.masterVolumeAtStartup;
  playback.introFadeSeconds = r.introFadeSeconds;
  playback.outroFadeSeconds = r.outroFadeSeconds;
  playback.equalizerProfilesPersist = r.equalizerProfilesPersist;
  playback.equalizerResetOnProfileChange = r.equalizerResetOnProfileChange;
  playback.equalizerBandsLocked = r.equalizerBandsLocked;
  playback.equalizerGains = listOf<double>(r.equalizerGains);
  playback.fillerDeckAEqualizerGains = listOf<double>(r.fillerDeckAEqualizerGains);
  playback.fillerDeckBEqualizerGains = listOf<double>(r.fillerDeckBEqualizerGains);

  AudienceSettings& audience = audience_;
  audience.marqueeEnabled = r.audienceMarqueeEnabled;
  audience.marqueeSingerCount = r.audienceMarqueeSingerCount;
  audience.marqueeAtTop = r.audienceMarqueeAtTop;
  audience.marqueeDirection = r.audienceMarqueeDirection;
  audience.marqueeSpeed = r.audienceMarqueeSpeed;
  audience.backgroundColor = r.audienceBackgroundColor;
  audience.marqueeBackgroundColor = r.audienceMarqueeBackgroundColor;
  audience.marqueeTextColor = r.audienceMarqueeTextColor;
  audience.textFields = r.audienceTextFields;
  audience.textFieldFontSizes = listOf<double>(r.audienceTextFieldFontSizes);
  audience.textFieldXPositions = listOf<int>(r.audienceTextFieldXPositions);
  audience.textFieldYPositions = listOf<int>(r.audienceTextFieldYPositions);
  audience.textColors = r.audienceTextColors;
  audience.textBackgroundColors = r.audienceTextBackgroundColors;
  audience.textBorderColors = r.audienceTextBorderColors;
  audience.textShadowStrength = r.audienceTextShadowStrength;
  audience.lyricDisplayScale = r.lyricDisplayScale;
  audience.lyricDisplayColor = r.lyricDisplayColor;
  audience.operatorLyricsLightBackgroundColor = r.operatorLyricsLightBackgroundColor;
  audience.operatorLyricsLightTextColor = r.operatorLyricsLightTextColor;
  audience.operatorLyricsDarkBackgroundColor = r.operatorLyricsDarkBackgroundColor;
  audience.progressBarColor = r.audienceProgressBarColor;
  audience.progressBarThickness = r.audienceProgressBarThickness;
  audience.progressBarPosition = r.audienceProgressBarPosition;

  FillerSettings& filler = settings_.filler;
  filler.fillerMode = r.fillerMode;
  filler.fillerTracks = r.fillerTracks;
  filler.fillerPlaylistName = r.fillerPlaylistName;
  filler.fillerPlaylists = r.fillerPlaylists;
  filler.fillerDeckMode = r.fillerDeckMode;
  filler.fillerShuffle = r.fillerShuffle;
  filler.fillerVolume = r.fillerVolume;
  filler.fillerCrossfader = r.fillerCrossfader;
  filler.fillerDeckAGain = r.fillerDeckAGain;
  filler.fillerDeckBGain = r.fillerDeckBGain;
  filler.fillerFadeInSeconds = r.fillerFadeInSeconds;
  filler.fillerFadeOutSeconds = r.fillerFadeOutSeconds;
  filler.fillerAutoTransitionSeconds = r.fillerAutoTransitionSeconds;
  filler.fillerAutoTransitionEnabled = r.fillerAutoTransitionEnabled;
  filler.fillerDeckAAutoFadeEnabled = r.fillerDeckAAutoFadeEnabled;
  filler.fillerDeckBAutoFadeEnabled = r.fillerDeckBAutoFadeEnabled;
  filler.fillerTrackBehavior = r.fillerTrackBehavior;
  filler.fillerCrossfaderCurve = r.fillerCrossfaderCurve;
  filler.showFillerDeckEqualizer = r.showFillerDeckEqualizer;
  filler.fillerDeckAEqualizerVisible = r.fillerDeckAEqualizerVisible;
  filler.fillerDeckBEqualizerVisible = r.fillerDeckBEqualizerVisible;
}

}  // namespace kolo::qtquick
