#include "portable_settings/portable_playback.h"

#include "portable_settings/portable_values.h"

#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QJsonValue>

#include <algorithm>
#include <array>

namespace kolo::qtquick {
namespace {

struct Switch {
  QLatin1StringView key;
  bool PlaybackSettings::*field;
};
const std::array<Switch, 10> switches{{
    {QLatin1StringView("quitProtectionEnabled"), &PlaybackSettings::quitProtectionEnabled},
    {QLatin1StringView("showProfileChooserAtStartup"), &PlaybackSettings::showProfileChooserAtStartup},
    {QLatin1StringView("moveSingerToBottomWhenLive"), &PlaybackSettings::moveSingerToBottomWhenLive},
    {QLatin1StringView("showRemainingTime"), &PlaybackSettings::showRemainingTime},
    {QLatin1StringView("autoOpenSongPickerAfterSingerAdd"), &PlaybackSettings::autoOpenSongPickerAfterSingerAdd},
    {QLatin1StringView("closeSongPickerAfterQueue"), &PlaybackSettings::closeSongPickerAfterQueue},
    {QLatin1StringView("titleCaseSingerNames"), &PlaybackSettings::titleCaseSingerNames},
    {QLatin1StringView("equalizerProfilesPersist"), &PlaybackSettings::equalizerProfilesPersist},
    {QLatin1StringView("equalizerResetOnProfileChange"), &PlaybackSettings::equalizerResetOnProfileChange},
    {QLatin1StringView("queueRemovesLoadedSongs"), &PlaybackSettings::queueRemovesLoadedSongs},
}};

struct Colour {
  QLatin1StringView key;
  QString PlaybackSettings::*field;
  QLatin1StringView fallback;
};
const std::array<Colour, 3> colours{{
    {QLatin1StringView("goColor"), &PlaybackSettings::playbackGoColor, QLatin1StringView("#18A957")},
    {QLatin1StringView("noGoColor"), &PlaybackSettings::playbackNoGoColor, QLatin1StringView("#D33F3F")},
    {QLatin1StringView("hotColor"), &PlaybackSettings::playbackHotColor, QLatin1StringView("#D33F3F")},
}};

QString readProtection(const QJsonObject& section, const QString& current) {
  const QJsonValue value = section.value(QLatin1StringView("startStopProtection"));
  const QString text = value.isString() ? value.toString() : QString();
  if (text == QLatin1String("none") || text == QLatin1String("confirmation") || text == QLatin1String("doubleClick")) {
    return text;
  }
  const QJsonValue doubleClick = section.value(QLatin1StringView("doubleClickRequiredForPlayStop"));
  if (doubleClick.isBool()) return doubleClick.toBool() ? QStringLiteral("doubleClick") : QStringLiteral("none");
  return current;
}

}  // namespace

PlaybackSettings readPortablePlaybackSettings(const QJsonObject& playback, const QJsonObject& audio,
                                              const PlaybackSettings& current) {
  PlaybackSettings read = current;
  read.startStopProtection = readProtection(playback, current.startStopProtection);
  for (const Colour& colour : colours) {
    const QJsonValue value = playback.value(colour.key);
    if (value.isString()) read.*colour.field = colorRule(value.toString(), QString(colour.fallback));
  }
  for (const Switch& entry : switches) read.*entry.field = readPortableSwitch(playback, entry.key, current.*entry.field);
  const QJsonValue insertMode = playback.value(QLatin1StringView("singerRotationInsertMode"));
  if (insertMode.isString()) read.singerRotationInsertMode = singerRotationInsertModeRule(insertMode.toString());
  // Before safety mode had its own key the document held its opposite.
  const QJsonValue safety = playback.value(QLatin1StringView("safetyMode"));
  if (safety.isUndefined()) {
    read.safetyMode = !readPortableSwitch(playback, QLatin1StringView("proMode"), !current.safetyMode);
  } else {
    read.safetyMode = readPortableSwitch(playback, QLatin1StringView("safetyMode"), current.safetyMode);
  }
  read.jogSeconds = readPortableInteger(playback, QLatin1StringView("jogSeconds"), current.jogSeconds, 1, 60);
  read.karaokeSkipSeconds =
      readPortableInteger(playback, QLatin1StringView("karaokeSkipSeconds"), current.karaokeSkipSeconds, 0, 10);
  read.appVolume = readPortableVolume(playback, QLatin1StringView("appVolume"), QLatin1StringView("appVolumePercent"),
                              current.appVolume, current.appVolume);
  read.musicVolume = readPortableVolume(playback, QLatin1StringView("musicVolume"), QLatin1StringView("musicVolumePercent"),
                                current.musicVolume, kolo_default_music_volume());
  if (const auto master = portableNumber(playback, QLatin1StringView("masterVolumeAtStartup"))) {
    read.masterVolumeAtStartup = std::clamp(*master, 0.0, 1.0);
  }
  read.playbackKeySemitones =
      readPortableInteger(playback, QLatin1StringView("playbackKeySemitones"), current.playbackKeySemitones, -6, 6);
  read.crossfadeEnabled = readPortableSwitch(playback, QLatin1StringView("crossfadeEnabled"), current.crossfadeEnabled);
  read.introFadeSeconds =
      readPortableInteger(playback, QLatin1StringView("introFadeSeconds"), current.introFadeSeconds, 0, 30);
  read.outroFadeSeconds =
      readPortableInteger(playback, QLatin1StringView("outroFadeSeconds"), current.outroFadeSeconds, 0, 30);
  const QJsonValue device = audio.value(QLatin1StringView("outputDeviceId"));
  if (device.isString()) read.audioOutputDeviceId = device.toString().trimmed();
  return read;
}

QJsonObject playbackSettingsToJson(const PlaybackSettings& settings) {
  QJsonObject section{
      {QStringLiteral("startStopProtection"), settings.startStopProtection},
      {QStringLiteral("doubleClickRequiredForPlayStop"), settings.startStopProtection == QLatin1String("doubleClick")},
      {QStringLiteral("singerRotationInsertMode"), settings.singerRotationInsertMode},
      {QStringLiteral("safetyMode"), settings.safetyMode},
      {QStringLiteral("jogSeconds"), settings.jogSeconds},
      {QStringLiteral("karaokeSkipSeconds"), settings.karaokeSkipSeconds},
      {QStringLiteral("appVolume"), settings.appVolume},
      {QStringLiteral("appVolumePercent"), portableVolumePercent(settings.appVolume)},
      {QStringLiteral("musicVolume"), settings.musicVolume},
      {QStringLiteral("musicVolumePercent"), portableVolumePercent(settings.musicVolume)},
      {QStringLiteral("masterVolumeAtStartup"), settings.masterVolumeAtStartup},
      {QStringLiteral("playbackKeySemitones"), settings.playbackKeySemitones},
      {QStringLiteral("crossfadeEnabled"), settings.crossfadeEnabled},
      {QStringLiteral("introFadeSeconds"), settings.introFadeSeconds},
      {QStringLiteral("outroFadeSeconds"), settings.outroFadeSeconds}};
  for (const Colour& colour : colours) section.insert(QString(colour.key), settings.*colour.field);
  for (const Switch& entry : switches) section.insert(QString(entry.key), settings.*entry.field);
  return section;
}

QJsonObject audioSettingsToJson(const PlaybackSettings& settings) {
  return {{QStringLiteral("outputDeviceId"), settings.audioOutputDeviceId}};
}

}  // namespace kolo::qtquick
