// The profile settings object of the operator state: the snapshot of the
// live settings and the built-in default profile's object.
#include "operator_state/operator_state.h"
#include "profiles/profile_settings_snapshot.h"
#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"

namespace kolo::qtquick {

QJsonObject KoloQtQuickOperatorState::currentProfileSettings() const {
  const auto& layout = settings_.layout;
  const auto& filler = settings_.filler;
  ProfileSettingsRecord r;
  r.appearanceMode = appearanceMode();
  r.accentColor = accentColor();
  r.playbackGoColor = playbackGoColor();
  r.playbackNoGoColor = playbackNoGoColor();
  r.playbackHotColor = playbackHotColor();
  r.skinPreset = skinPreset();
  r.animationMode = animationMode();
  r.themeBasePreset = themeBasePreset();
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
  return captureProfileSettings(r);
}

QJsonObject KoloQtQuickOperatorState::defaultDJProfileSettings() const {
  const QVariantMap skin = resolveSkinColors(builtInThemePresets(), QStringLiteral("default"));
  return defaultProfileSettings(currentProfileSettings(), makeProfileSettingsDefaults(skin, appVolume()));
}

}  // namespace kolo::qtquick
