// The profile settings object as a snapshot of the operator's settings, the
// built-in default profile's object, and removal of the machine-local keys.
#pragma once

#include "audience/audience_settings.h"
#include "settings/filler_settings.h"
#include "settings/shortcut_table.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::qtquick {

// One field per key of a snapshot, copied unchanged from the live values.
struct ProfileSettingsRecord {
  QString appearanceMode;
  QString accentColor;
  QString playbackGoColor;
  QString playbackNoGoColor;
  QString playbackHotColor;
  QString skinPreset;
  QString animationMode;
  QString themeBasePreset;
  QVariantMap customSkinColors;
  QString chromePreset;
  QString chromeTrim;
  QString chromeTexture;
  double chromeThickness = 0;
  double chromeShading = 0;
  QVariantMap themeEffects;
  QVariantMap themeComponentMetrics;

  int applicationFontSize = 0;
  int interfacePanelControlFontSize = 0;
  int interfaceCompactControlFontSize = 0;
  int interfaceControlHeight = 0;
  double interfaceControlWidthScale = 0;
  QString operatorWindowOpenMode;
  int dialogScreenIndex = -1;
  QString commandLabelMode;
  QString toolbarCommandLabelMode;
  QString singerCommandLabelMode;
  QString playbackCommandLabelMode;
  QString fillerCommandLabelMode;
  QString libraryCommandLabelMode;
  bool showAreaLabels = false;
  bool functionKeyHotbarVisibleAtStartup = false;

  HotkeyTable hotkeys;

  int jogSeconds = 0;
  int karaokeSkipSeconds = 0;
  bool showRemainingTime = false;
  QString startStopProtection;
  bool quitProtectionEnabled = false;
  bool showProfileChooserAtStartup = false;

  bool moveSingerToBottomWhenLive = false;
  QString singerRotationInsertMode;
  bool queueRemovesLoadedSongs = false;
  bool safetyMode = false;
  bool autoOpenSongPickerAfterSingerAdd = false;
  bool closeSongPickerAfterQueue = false;
  bool titleCaseSingerNames = false;

  double musicVolume = 0;
  bool crossfadeEnabled = false;
  double masterVolumeAtStartup = 0;
  int introFadeSeconds = 0;
  int outroFadeSeconds = 0;

  bool equalizerProfilesPersist = false;
  bool equalizerResetOnProfileChange = false;
  bool equalizerBandsLocked = false;
  bool equalizerAppliesToFiller = false;
  QVariantList equalizerGains;
  QVariantList fillerDeckAEqualizerGains;
  QVariantList fillerDeckBEqualizerGains;
  bool fillerDeckAEqualizerVisible = false;
  bool fillerDeckBEqualizerVisible = false;

  bool statisticsPersistenceEnabled = false;
  bool statisticsSaveSingers = false;
  bool statisticsSaveSongs = false;
  bool statisticsSaveArtists = false;
  int statisticsSnapshotLimit = 0;

  bool diagnosticsEnabled = false;
  bool diagnosticCrashDumpsEnabled = false;
  bool diagnosticCapabilitiesAtStartup = false;
  bool debuggingMode = false;

  int commonSearchCacheWordLimit = 0;

  bool remoteQueueServerEnabled = false;
  int remoteQueueServerPort = 0;

  bool audienceMarqueeEnabled = false;
  int audienceMarqueeSingerCount = 0;
  bool audienceMarqueeAtTop = false;
  QString audienceMarqueeDirection;
  int audienceMarqueeSpeed = 0;
  QString audienceBackgroundColor;
  QString audienceMarqueeBackgroundColor;
  QString audienceMarqueeTextColor;
  QStringList audienceTextFields;
  QVariantList audienceTextFieldFontSizes;
  QVariantList audienceTextFieldXPositions;
  QVariantList audienceTextFieldYPositions;
  QStringList audienceTextColors;
  QStringList audienceTextBackgroundColors;
  QStringList audienceTextBorderColors;
  double audienceTextShadowStrength = 0;
  double lyricDisplayScale = 0;
  QString lyricDisplayColor;
  QString operatorLyricsLightBackgroundColor;
  QString operatorLyricsLightTextColor;
  QString operatorLyricsDarkBackgroundColor;
  QString audienceProgressBarColor;
  int audienceProgressBarThickness = 0;
  QString audienceProgressBarPosition;

  QString fillerMode;
  QStringList fillerTracks;
  QString fillerPlaylistName;
  FillerPlaylists fillerPlaylists;
  QString fillerDeckMode;
  bool fillerShuffle = false;
  double fillerVolume = 0;
  double fillerCrossfader = 0;
  double fillerDeckAGain = 0;
  double fillerDeckBGain = 0;
  double fillerFadeInSeconds = 0;
  double fillerFadeOutSeconds = 0;
  double fillerAutoTransitionSeconds = 0;
  bool fillerAutoTransitionEnabled = false;
  bool fillerDeckAAutoFadeEnabled = false;
  bool fillerDeckBAutoFadeEnabled = false;
  QString fillerCrossfaderCurve;
  bool showFillerDeckEqualizer = false;
};

// The defaults of the built-in profile that are not literals.
struct ProfileSettingsDefaults {
  QVariantMap customSkinColors;
  HotkeyTable hotkeys;
  double appVolume = 0;
  int applicationFontSize = 0;
  int jogSeconds = 5;
  double musicVolume = 0;
  int statisticsSnapshotLimit = 0;
  bool diagnosticsEnabled = false;
  bool diagnosticCrashDumpsEnabled = true;
  bool diagnosticCapabilitiesAtStartup = false;
  int commonSearchCacheWordLimit = 25000;
  int remoteQueueServerPort = 0;
  int equalizerBandCount = 15;
  AudienceDefaults audience;
  double fillerVolume = 0;
  double fillerCrossfader = 0;
  double fillerDeckGain = 0;
  double fillerAutoTransitionSeconds = 0;
  bool fillerDeckAutoFade = true;
};

// `customSkinColors` is the skin of the built-in "default" preset; the rest
// comes from the core's constants and the default tables.
ProfileSettingsDefaults makeProfileSettingsDefaults(const QVariantMap& customSkinColors, double appVolume);

// The record as a settings object; the current playlist always carries the live tracks.
QJsonObject captureProfileSettings(const ProfileSettingsRecord& record);
QJsonObject defaultProfileSettings(QJsonObject snapshot, const ProfileSettingsDefaults& defaults);
QJsonObject removeMachineMediaKeys(QJsonObject settings);

}  // namespace kolo::qtquick
