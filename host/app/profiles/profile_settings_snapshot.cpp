#include "profiles/profile_settings_snapshot.h"

#include "settings/settings_values.h"

#include <QJsonArray>

namespace kolo::qtquick {
namespace {

QJsonArray stringArray(const QStringList& list) { return QJsonArray::fromStringList(list); }

QJsonObject hotkeyObject(const HotkeyTable& table) {
  QJsonObject object;
  for (auto it = table.cbegin(); it != table.cend(); ++it) object.insert(it.key(), it.value());
  return object;
}

// The current playlist is written with the live tracks, and added when missing.
QJsonObject playlistObject(const ProfileSettingsRecord& r) {
  QJsonObject object;
  for (auto it = r.fillerPlaylists.cbegin(); it != r.fillerPlaylists.cend(); ++it) {
    const bool current = it.key() == r.fillerPlaylistName;
    object.insert(it.key(), stringArray(current ? r.fillerTracks : it.value()));
  }
  if (!object.contains(r.fillerPlaylistName)) object.insert(r.fillerPlaylistName, stringArray(r.fillerTracks));
  return object;
}

QJsonArray zeroGains(int bandCount) { return QJsonArray::fromVariantList(QVariantList(std::max(bandCount, 1), 0.0)); }

template <typename T>
QJsonArray numberArray(const QList<T>& values) {
  QJsonArray array;
  for (const T v : values) array.append(static_cast<double>(v));
  return array;
}

}  // namespace

ProfileSettingsDefaults makeProfileSettingsDefaults(const QVariantMap& customSkinColors, double appVolume) {
  ProfileSettingsDefaults d;
  d.customSkinColors = customSkinColors;
  d.hotkeys = defaultHotkeyTable();
  d.appVolume = appVolume;
  d.applicationFontSize = kolo_default_application_font_size();
  d.musicVolume = kolo_default_music_volume();
  d.statisticsSnapshotLimit = kolo_default_statistics_snapshot_limit();
  d.diagnosticCrashDumpsEnabled = kolo_default_enabled() != 0;
  d.remoteQueueServerPort = kolo_default_remote_queue_port();
  d.audience = defaultAudienceSettings();
  d.fillerVolume = kolo_default_filler_volume();
  d.fillerCrossfader = kolo_default_crossfader();
  d.fillerDeckGain = kolo_default_gain();
  d.fillerAutoTransitionSeconds = kolo_default_music_fade_seconds();
  d.fillerDeckAutoFade = kolo_default_enabled() != 0;
  return d;
}

QJsonObject captureProfileSettings(const ProfileSettingsRecord& r) {
  QJsonObject o;
  o.insert("appearanceMode", r.appearanceMode);
  o.insert("accentColor", r.accentColor);
  o.insert("playbackGoColor", r.playbackGoColor);
  o.insert("playbackNoGoColor", r.playbackNoGoColor);
  o.insert("playbackHotColor", r.playbackHotColor);
  o.insert("skinPreset", r.skinPreset);
  o.insert("animationMode", r.animationMode);
  o.insert("themeBasePreset", r.themeBasePreset);
  o.insert("customSkinColors", QJsonObject::fromVariantMap(r.customSkinColors));
  o.insert("chromePreset", r.chromePreset);
  o.insert("chromeTrim", r.chromeTrim);
  o.insert("chromeTexture", r.chromeTexture);
  o.insert("chromeThickness", r.chromeThickness);
  o.insert("chromeShading", r.chromeShading);
  o.insert("themeEffects", QJsonObject::fromVariantMap(r.themeEffects));
  o.insert("themeComponentMetrics", QJsonObject::fromVariantMap(r.themeComponentMetrics));

  o.insert("applicationFontSize", r.applicationFontSize);
  o.insert("interfacePanelControlFontSize", r.interfacePanelControlFontSize);
  o.insert("interfaceCompactControlFontSize", r.interfaceCompactControlFontSize);
  o.insert("interfaceControlHeight", r.interfaceControlHeight);
  o.insert("interfaceControlWidthScale", r.interfaceControlWidthScale);
  o.insert("operatorWindowOpenMode", r.operatorWindowOpenMode);
  o.insert("dialogScreenIndex", r.dialogScreenIndex);
  o.insert("commandLabelMode", r.commandLabelMode);
  o.insert("toolbarCommandLabelMode", r.toolbarCommandLabelMode);
  o.insert("singerCommandLabelMode", r.singerCommandLabelMode);
  o.insert("playbackCommandLabelMode", r.playbackCommandLabelMode);
  o.insert("fillerCommandLabelMode", r.fillerCommandLabelMode);
  o.insert("libraryCommandLabelMode", r.libraryCommandLabelMode);
  o.insert("showAreaLabels", r.showAreaLabels);
  o.insert("functionKeyHotbarVisibleAtStartup", r.functionKeyHotbarVisibleAtStartup);

  o.insert("hotkeys", hotkeyObject(r.hotkeys));

  o.insert("jogSeconds", r.jogSeconds);
  o.insert("karaokeSkipSeconds", r.karaokeSkipSeconds);
  o.insert("showRemainingTime", r.showRemainingTime);
  o.insert("startStopProtection", r.startStopProtection);
  o.insert("quitProtectionEnabled", r.quitProtectionEnabled);
  o.insert("showProfileChooserAtStartup", r.showProfileChooserAtStartup);

  o.insert("moveSingerToBottomWhenLive", r.moveSingerToBottomWhenLive);
  o.insert("singerRotationInsertMode", r.singerRotationInsertMode);
  o.insert("queueRemovesLoadedSongs", r.queueRemovesLoadedSongs);
  o.insert("safetyMode", r.safetyMode);
  o.insert("autoOpenSongPickerAfterSingerAdd", r.autoOpenSongPickerAfterSingerAdd);
  o.insert("closeSongPickerAfterQueue", r.closeSongPickerAfterQueue);
  o.insert("titleCaseSingerNames", r.titleCaseSingerNames);

  o.insert("musicVolume", r.musicVolume);
  o.insert("crossfadeEnabled", r.crossfadeEnabled);
  o.insert("masterVolumeAtStartup", r.masterVolumeAtStartup);
  o.insert("introFadeSeconds", r.introFadeSeconds);
  o.insert("outroFadeSeconds", r.outroFadeSeconds);

  o.insert("equalizerProfilesPersist", r.equalizerProfilesPersist);
  o.insert("equalizerResetOnProfileChange", r.equalizerResetOnProfileChange);
  o.insert("equalizerBandsLocked", r.equalizerBandsLocked);
  o.insert("equalizerAppliesToFiller", r.equalizerAppliesToFiller);
  o.insert("equalizerGains", QJsonArray::fromVariantList(r.equalizerGains));
  o.insert("fillerDeckAEqualizerGains", QJsonArray::fromVariantList(r.fillerDeckAEqualizerGains));
  o.insert("fillerDeckBEqualizerGains", QJsonArray::fromVariantList(r.fillerDeckBEqualizerGains));
  o.insert("fillerDeckAEqualizerVisible", r.fillerDeckAEqualizerVisible);
  o.insert("fillerDeckBEqualizerVisible", r.fillerDeckBEqualizerVisible);

  o.insert("statisticsPersistenceEnabled", r.statisticsPersistenceEnabled);
  o.insert("statisticsSaveSingers", r.statisticsSaveSingers);
  o.insert("statisticsSaveSongs", r.statisticsSaveSongs);
  o.insert("statisticsSaveArtists", r.statisticsSaveArtists);
  o.insert("statisticsSnapshotLimit", r.statisticsSnapshotLimit);

  o.insert("diagnosticsEnabled", r.diagnosticsEnabled);
  o.insert("diagnosticCrashDumpsEnabled", r.diagnosticCrashDumpsEnabled);
  o.insert("diagnosticCapabilitiesAtStartup", r.diagnosticCapabilitiesAtStartup);
  o.insert("debuggingMode", r.debuggingMode);

  o.insert("commonSearchCacheWordLimit", r.commonSearchCacheWordLimit);

  o.insert("remoteQueueServerEnabled", r.remoteQueueServerEnabled);
  o.insert("remoteQueueServerPort", r.remoteQueueServerPort);

  o.insert("audienceMarqueeEnabled", r.audienceMarqueeEnabled);
  o.insert("audienceMarqueeSingerCount", r.audienceMarqueeSingerCount);
  o.insert("audienceMarqueeAtTop", r.audienceMarqueeAtTop);
  o.insert("audienceMarqueeDirection", r.audienceMarqueeDirection);
  o.insert("audienceMarqueeSpeed", r.audienceMarqueeSpeed);
  o.insert("audienceBackgroundColor", r.audienceBackgroundColor);
  o.insert("audienceMarqueeBackgroundColor", r.audienceMarqueeBackgroundColor);
  o.insert("audienceMarqueeTextColor", r.audienceMarqueeTextColor);
  o.insert("audienceTextFields", stringArray(r.audienceTextFields));
  o.insert("audienceTextFieldFontSizes", QJsonArray::fromVariantList(r.audienceTextFieldFontSizes));
  o.insert("audienceTextFieldXPositions", QJsonArray::fromVariantList(r.audienceTextFieldXPositions));
  o.insert("audienceTextFieldYPositions", QJsonArray::fromVariantList(r.audienceTextFieldYPositions));
  o.insert("audienceTextColors", stringArray(r.audienceTextColors));
  o.insert("audienceTextBackgroundColors", stringArray(r.audienceTextBackgroundColors));
  o.insert("audienceTextBorderColors", stringArray(r.audienceTextBorderColors));
  o.insert("audienceTextShadowStrength", r.audienceTextShadowStrength);
  o.insert("lyricDisplayScale", r.lyricDisplayScale);
  o.insert("lyricDisplayColor", r.lyricDisplayColor);
  o.insert("operatorLyricsLightBackgroundColor", r.operatorLyricsLightBackgroundColor);
  o.insert("operatorLyricsLightTextColor", r.operatorLyricsLightTextColor);
  o.insert("operatorLyricsDarkBackgroundColor", r.operatorLyricsDarkBackgroundColor);
  o.insert("audienceProgressBarColor", r.audienceProgressBarColor);
  o.insert("audienceProgressBarThickness", r.audienceProgressBarThickness);
  o.insert("audienceProgressBarPosition", r.audienceProgressBarPosition);

  o.insert("fillerMode", r.fillerMode);
  o.insert("fillerTracks", stringArray(r.fillerTracks));
  o.insert("fillerPlaylistName", r.fillerPlaylistName);
  o.insert("fillerPlaylists", playlistObject(r));
  o.insert("fillerDeckMode", r.fillerDeckMode);
  o.insert("fillerShuffle", r.fillerShuffle);
  o.insert("fillerVolume", r.fillerVolume);
  o.insert("fillerCrossfader", r.fillerCrossfader);
  o.insert("fillerDeckAGain", r.fillerDeckAGain);
  o.insert("fillerDeckBGain", r.fillerDeckBGain);
  o.insert("fillerFadeInSeconds", r.fillerFadeInSeconds);
  o.insert("fillerFadeOutSeconds", r.fillerFadeOutSeconds);
  o.insert("fillerAutoTransitionSeconds", r.fillerAutoTransitionSeconds);
  o.insert("fillerAutoTransitionEnabled", r.fillerAutoTransitionEnabled);
  o.insert("fillerDeckAAutoFadeEnabled", r.fillerDeckAAutoFadeEnabled);
  o.insert("fillerDeckBAutoFadeEnabled", r.fillerDeckBAutoFadeEnabled);
  o.insert("fillerCrossfaderCurve", r.fillerCrossfaderCurve);
  o.insert("showFillerDeckEqualizer", r.showFillerDeckEqualizer);
  // The record holds no machine-local media values, so none reach the object.
  return o;
}

QJsonObject defaultProfileSettings(QJsonObject o, const ProfileSettingsDefaults& d) {
  const AudienceDefaults& a = d.audience;
  o.insert("appearanceMode", "system");
  o.insert("accentColor", "#4F9BFF");
  o.insert("playbackGoColor", "#18A957");
  o.insert("playbackNoGoColor", "#D33F3F");
  o.insert("playbackHotColor", "#D33F3F");
  o.insert("skinPreset", "default");
  o.insert("animationMode", "subtle");
  o.insert("themeBasePreset", "default");
  o.insert("customSkinColors", QJsonObject::fromVariantMap(d.customSkinColors));
  o.insert("chromePreset", "system");
  o.insert("chromeTrim", "automatic");
  o.insert("chromeTexture", "automatic");
  o.insert("chromeThickness", 2.0);
  o.insert("chromeShading", 0.56);
  o.insert("themeEffects", QJsonObject());
  o.insert("themeComponentMetrics", QJsonObject());

  o.insert("applicationFontSize", d.applicationFontSize);
  o.insert("interfacePanelControlFontSize", 14);
  o.insert("interfaceCompactControlFontSize", 14);
  o.insert("interfaceControlHeight", 40);
  o.insert("interfaceControlWidthScale", 1.2);
  o.insert("operatorWindowOpenMode", "maximized");
  o.insert("dialogScreenIndex", -1);
  for (const char* key : {"commandLabelMode", "toolbarCommandLabelMode", "singerCommandLabelMode",
                          "playbackCommandLabelMode", "fillerCommandLabelMode", "libraryCommandLabelMode"})
    o.insert(QLatin1String(key), "both");
  o.insert("showAreaLabels", true);
  o.insert("functionKeyHotbarVisibleAtStartup", false);

  o.insert("hotkeys", hotkeyObject(d.hotkeys));

  o.insert("jogSeconds", d.jogSeconds);
  o.insert("karaokeSkipSeconds", 3);
  o.insert("showRemainingTime", false);
  o.insert("startStopProtection", "doubleClick");
  o.insert("quitProtectionEnabled", true);
  o.insert("showProfileChooserAtStartup", true);

  o.insert("moveSingerToBottomWhenLive", false);
  o.insert("singerRotationInsertMode", "half");
  o.insert("queueRemovesLoadedSongs", true);
  o.insert("safetyMode", true);
  o.insert("autoOpenSongPickerAfterSingerAdd", true);
  o.insert("closeSongPickerAfterQueue", true);
  o.insert("titleCaseSingerNames", true);

  o.insert("appVolume", d.appVolume);
  o.insert("musicVolume", d.musicVolume);
  o.insert("crossfadeEnabled", false);
  o.insert("masterVolumeAtStartup", d.musicVolume);
  o.insert("introFadeSeconds", 0);
  o.insert("outroFadeSeconds", 0);

  o.insert("equalizerProfilesPersist", true);
  o.insert("equalizerResetOnProfileChange", false);
  o.insert("equalizerBandsLocked", false);
  o.insert("equalizerAppliesToFiller", false);
  o.insert("equalizerGains", zeroGains(d.equalizerBandCount));
  o.insert("fillerDeckAEqualizerGains", zeroGains(d.equalizerBandCount));
  o.insert("fillerDeckBEqualizerGains", zeroGains(d.equalizerBandCount));
  o.insert("fillerDeckAEqualizerVisible", false);
  o.insert("fillerDeckBEqualizerVisible", false);

  o.insert("statisticsPersistenceEnabled", true);
  o.insert("statisticsSaveSingers", true);
  o.insert("statisticsSaveSongs", true);
  o.insert("statisticsSaveArtists", true);
  o.insert("statisticsSnapshotLimit", d.statisticsSnapshotLimit);

  o.insert("diagnosticsEnabled", d.diagnosticsEnabled);
  o.insert("diagnosticCrashDumpsEnabled", d.diagnosticCrashDumpsEnabled);
  o.insert("diagnosticCapabilitiesAtStartup", d.diagnosticCapabilitiesAtStartup);
  o.insert("debuggingMode", false);

  o.insert("commonSearchCacheWordLimit", d.commonSearchCacheWordLimit);

  o.insert("remoteQueueServerEnabled", false);
  o.insert("remoteQueueServerPort", d.remoteQueueServerPort);

  o.insert("audienceMarqueeEnabled", a.marqueeEnabled);
  o.insert("audienceMarqueeSingerCount", a.marqueeSingerCount);
  o.insert("audienceMarqueeAtTop", a.marqueeAtTop);
  o.insert("audienceMarqueeDirection", a.marqueeDirection);
  o.insert("audienceMarqueeSpeed", a.marqueeSpeed);
  o.insert("audienceBackgroundColor", a.backgroundColor);
  o.insert("audienceMarqueeBackgroundColor", a.marqueeBackgroundColor);
  o.insert("audienceMarqueeTextColor", a.marqueeTextColor);
  o.insert("audienceTextFields", stringArray(a.textFields));
  o.insert("audienceTextFieldFontSizes", numberArray(a.textFieldFontSizes));
  o.insert("audienceTextFieldXPositions", numberArray(a.textFieldXPositions));
  o.insert("audienceTextFieldYPositions", numberArray(a.textFieldYPositions));
  o.insert("audienceTextColors", stringArray(a.textColors));
  o.insert("audienceTextBackgroundColors", stringArray(a.textBackgroundColors));
  o.insert("audienceTextBorderColors", stringArray(a.textBorderColors));
  o.insert("audienceTextShadowStrength", a.textShadowStrength);
  o.insert("lyricDisplayScale", a.lyricDisplayScale);
  o.insert("lyricDisplayColor", a.lyricDisplayColor);
  o.insert("operatorLyricsLightBackgroundColor", a.operatorLyricsLightBackgroundColor);
  o.insert("operatorLyricsLightTextColor", a.operatorLyricsLightTextColor);
  o.insert("operatorLyricsDarkBackgroundColor", a.operatorLyricsDarkBackgroundColor);
  o.insert("audienceProgressBarColor", a.progressBarColor);
  o.insert("audienceProgressBarThickness", a.progressBarThickness);
  o.insert("audienceProgressBarPosition", a.progressBarPosition);

  o.insert("fillerMode", "off");
  o.insert("fillerDeckMode", "dual");
  o.insert("fillerShuffle", false);
  o.insert("fillerVolume", d.fillerVolume);
  o.insert("fillerCrossfader", d.fillerCrossfader);
  o.insert("fillerDeckAGain", d.fillerDeckGain);
  o.insert("fillerDeckBGain", d.fillerDeckGain);
  o.insert("fillerFadeInSeconds", 0.0);
  o.insert("fillerFadeOutSeconds", 0.0);
  o.insert("fillerAutoTransitionSeconds", d.fillerAutoTransitionSeconds);
  o.insert("fillerAutoTransitionEnabled", true);
  o.insert("fillerDeckAAutoFadeEnabled", d.fillerDeckAutoFade);
  o.insert("fillerDeckBAutoFadeEnabled", d.fillerDeckAutoFade);
  o.insert("fillerTrackBehavior", "retain");
  o.insert("fillerCrossfaderCurve", "equalPower");
  o.insert("showFillerDeckEqualizer", false);
  return o;
}

QJsonObject removeMachineMediaKeys(QJsonObject settings) {
  for (const char* key :
       {"mediaFolder", "mediaFolders", "activeMediaFolders", "fullMediaRefreshAtStartup", "skipStartupMediaIndex"})
    settings.remove(QLatin1String(key));
  return settings;
}

}  // namespace kolo::qtquick
