#include "settings/playback_settings.h"

#include "settings/setting_if_changed.h"
#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QVariantList>

#include <algorithm>

namespace kolo::qtquick {
namespace {

const QString tempoKey = QStringLiteral("playback/tempo");
const QString keySemitonesKey = QStringLiteral("playback/keySemitones");
const QString appVolumeKey = QStringLiteral("playback/appVolume");
const QString musicVolumeKey = QStringLiteral("playback/musicVolume");
const QString masterVolumeKey = QStringLiteral("playback/masterVolumeAtStartup");
const QString outputDeviceKey = QStringLiteral("audio/outputDeviceId");
const QString jogSecondsKey = QStringLiteral("playback/jogSeconds");
const QString skipSecondsKey = QStringLiteral("playback/karaokeSkipSeconds");
const QString remainingTimeKey = QStringLiteral("playback/showRemainingTime");
const QString startStopProtectionKey = QStringLiteral("playback/startStopProtection");
const QString goColorKey = QStringLiteral("playback/goColor");
const QString noGoColorKey = QStringLiteral("playback/noGoColor");
const QString hotColorKey = QStringLiteral("playback/hotColor");
const QString quitProtectionKey = QStringLiteral("application/quitProtection");
const QString profileChooserKey = QStringLiteral("application/showProfileChooserAtStartup");
const QString moveSingerKey = QStringLiteral("playback/moveSingerOnStart");
const QString insertModeKey = QStringLiteral("workflow/singerRotationInsertMode");
const QString removesLoadedKey = QStringLiteral("playback/queueRemovesLoadedSongs");
const QString safetyModeKey = QStringLiteral("playback/safetyMode");
const QString legacyProModeKey = QStringLiteral("playback/proMode");
const QString autoOpenPickerKey = QStringLiteral("workflow/autoOpenSongPicker");
const QString closePickerKey = QStringLiteral("workflow/closeSongPickerAfterQueue");
const QString titleCaseKey = QStringLiteral("workflow/titleCaseSingerNames");
const QString crossfadeKey = QStringLiteral("playback/crossfadeEnabled");
const QString introFadeKey = QStringLiteral("playback/introFadeSeconds");
const QString outroFadeKey = QStringLiteral("playback/outroFadeSeconds");
const QString profilesPersistKey = QStringLiteral("equalizer/profilesPersist");
const QString resetOnProfileKey = QStringLiteral("equalizer/resetOnProfileChange");
const QString bandsLockedKey = QStringLiteral("equalizer/bandsLocked");
const QString gainsKey = QStringLiteral("equalizer/gains");
const QString appliesToFillerKey = QStringLiteral("equalizer/appliesToFiller");
const QString deckAGainsKey = QStringLiteral("equalizer/fillerDeckAGains");
const QString deckBGainsKey = QStringLiteral("equalizer/fillerDeckBGains");

QString startStopProtection(const QString& text) {
  if (text == QLatin1String("confirmation") || text == QLatin1String("doubleClick")) return text;
  return QStringLiteral("none");
}

// A stored text reads as a one-entry list, a stored list of numbers as texts.
QList<double> storedGains(const QVariant& stored, QList<double> gains) {
  const QVariantList values = stored.metaType().id() == QMetaType::QString ? QVariantList{stored} : stored.toList();
  const qsizetype count = std::min(gains.size(), values.size());
  for (qsizetype i = 0; i < count; ++i) {
    gains[i] = kolo_settings_clamp_equalizer_gain(values[i].toDouble());
  }
  return gains;
}

QVariantList gainList(const QList<double>& gains) {
  QVariantList list;
  list.reserve(gains.size());
  for (double gain : gains) list.append(gain);
  return list;
}

}  // namespace

QString singerRotationInsertModeRule(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed == QLatin1String("fair") || trimmed == QLatin1String("alwaysLast")) return trimmed;
  return QStringLiteral("half");
}

PlaybackSettings readPlaybackSettings(const QSettings& store, const PlaybackSettings& current) {
  PlaybackSettings read = current;
  const auto flag = [&](const QString& key, bool value) { return store.value(key, value).toBool(); };
  read.playbackTempo = kolo_settings_clamp_playback_tempo(store.value(tempoKey, current.playbackTempo).toDouble());
  read.playbackKeySemitones =
      kolo_settings_clamp_key_semitones(store.value(keySemitonesKey, current.playbackKeySemitones).toInt());
  read.appVolume = kolo_settings_clamp_volume(store.value(appVolumeKey, current.appVolume).toDouble(), current.appVolume);
  read.musicVolume = kolo_settings_clamp_volume(store.value(musicVolumeKey, current.musicVolume).toDouble(),
                                                kolo_default_music_volume());
  read.masterVolumeAtStartup = read.musicVolume;
  if (store.contains(masterVolumeKey)) {
    bool isNumber = false;
    const double master = store.value(masterVolumeKey).toDouble(&isNumber);
    if (isNumber) read.masterVolumeAtStartup = kolo_settings_clamp_volume(master, read.musicVolume);
  }
  read.audioOutputDeviceId = store.value(outputDeviceKey, current.audioOutputDeviceId).toString().trimmed();
  read.jogSeconds = kolo_settings_clamp_skip_seconds(store.value(jogSecondsKey, current.jogSeconds).toInt());
  read.karaokeSkipSeconds = std::clamp(store.value(skipSecondsKey, current.karaokeSkipSeconds).toInt(), 0, 10);
  read.showRemainingTime = flag(remainingTimeKey, current.showRemainingTime);
  read.startStopProtection = startStopProtection(store.value(startStopProtectionKey, current.startStopProtection).toString());
  read.playbackGoColor = colorRule(store.value(goColorKey, current.playbackGoColor).toString(), QStringLiteral("#18A957"));
  read.playbackNoGoColor =
      colorRule(store.value(noGoColorKey, current.playbackNoGoColor).toString(), QStringLiteral("#D33F3F"));
  read.playbackHotColor = colorRule(store.value(hotColorKey, current.playbackHotColor).toString(), QStringLiteral("#D33F3F"));
  read.quitProtectionEnabled = flag(quitProtectionKey, current.quitProtectionEnabled);
  read.showProfileChooserAtStartup = flag(profileChooserKey, current.showProfileChooserAtStartup);
  read.moveSingerToBottomWhenLive = flag(moveSingerKey, current.moveSingerToBottomWhenLive);
  read.singerRotationInsertMode = singerRotationInsertModeRule(store.value(insertModeKey, current.singerRotationInsertMode).toString());
  read.queueRemovesLoadedSongs = flag(removesLoadedKey, current.queueRemovesLoadedSongs);
  // Before safety mode had its own key, the store held its opposite.
  read.safetyMode = store.contains(safetyModeKey) ? store.value(safetyModeKey).toBool()
                                                  : !flag(legacyProModeKey, !current.safetyMode);
  read.autoOpenSongPickerAfterSingerAdd = flag(autoOpenPickerKey, current.autoOpenSongPickerAfterSingerAdd);
  read.closeSongPickerAfterQueue = flag(closePickerKey, current.closeSongPickerAfterQueue);
  read.titleCaseSingerNames = flag(titleCaseKey, current.titleCaseSingerNames);
  read.crossfadeEnabled = flag(crossfadeKey, current.crossfadeEnabled);
  read.introFadeSeconds = kolo_settings_clamp_fade_seconds(store.value(introFadeKey, current.introFadeSeconds).toInt());
  read.outroFadeSeconds = kolo_settings_clamp_fade_seconds(store.value(outroFadeKey, current.outroFadeSeconds).toInt());
  read.equalizerProfilesPersist = flag(profilesPersistKey, current.equalizerProfilesPersist);
  read.equalizerResetOnProfileChange = flag(resetOnProfileKey, current.equalizerResetOnProfileChange);
  read.equalizerBandsLocked = flag(bandsLockedKey, current.equalizerBandsLocked);
  read.equalizerGains = storedGains(store.value(gainsKey), current.equalizerGains);
  read.fillerDeckAEqualizerGains = flatEqualizerGains();
  read.fillerDeckBEqualizerGains = flatEqualizerGains();
  return read;
}

void writePlaybackSettings(QSettings& store, const PlaybackSettings& settings) {
  setSettingIfChanged(store, tempoKey, settings.playbackTempo);
  setSettingIfChanged(store, keySemitonesKey, settings.playbackKeySemitones);
  setSettingIfChanged(store, appVolumeKey, settings.appVolume);
  setSettingIfChanged(store, musicVolumeKey, settings.musicVolume);
  setSettingIfChanged(store, masterVolumeKey, settings.masterVolumeAtStartup);
  setSettingIfChanged(store, outputDeviceKey, settings.audioOutputDeviceId);
  setSettingIfChanged(store, jogSecondsKey, settings.jogSeconds);
  setSettingIfChanged(store, skipSecondsKey, settings.karaokeSkipSeconds);
  setSettingIfChanged(store, remainingTimeKey, settings.showRemainingTime);
  setSettingIfChanged(store, startStopProtectionKey, settings.startStopProtection);
  setSettingIfChanged(store, goColorKey, settings.playbackGoColor);
  setSettingIfChanged(store, noGoColorKey, settings.playbackNoGoColor);
  setSettingIfChanged(store, hotColorKey, settings.playbackHotColor);
  setSettingIfChanged(store, quitProtectionKey, settings.quitProtectionEnabled);
  setSettingIfChanged(store, profileChooserKey, settings.showProfileChooserAtStartup);
  setSettingIfChanged(store, moveSingerKey, settings.moveSingerToBottomWhenLive);
  setSettingIfChanged(store, insertModeKey, settings.singerRotationInsertMode);
  setSettingIfChanged(store, removesLoadedKey, settings.queueRemovesLoadedSongs);
  setSettingIfChanged(store, safetyModeKey, settings.safetyMode);
  setSettingIfChanged(store, autoOpenPickerKey, settings.autoOpenSongPickerAfterSingerAdd);
  setSettingIfChanged(store, closePickerKey, settings.closeSongPickerAfterQueue);
  setSettingIfChanged(store, titleCaseKey, settings.titleCaseSingerNames);
  setSettingIfChanged(store, crossfadeKey, settings.crossfadeEnabled);
  setSettingIfChanged(store, introFadeKey, settings.introFadeSeconds);
  setSettingIfChanged(store, outroFadeKey, settings.outroFadeSeconds);
  setSettingIfChanged(store, profilesPersistKey, settings.equalizerProfilesPersist);
  setSettingIfChanged(store, resetOnProfileKey, settings.equalizerResetOnProfileChange);
  setSettingIfChanged(store, bandsLockedKey, settings.equalizerBandsLocked);
  setSettingIfChanged(store, gainsKey, gainList(settings.equalizerGains));
  setSettingIfChanged(store, appliesToFillerKey, false);
  setSettingIfChanged(store, deckAGainsKey, gainList(settings.fillerDeckAEqualizerGains));
  setSettingIfChanged(store, deckBGainsKey, gainList(settings.fillerDeckBEqualizerGains));
}

}  // namespace kolo::qtquick
