#include "portable_settings/portable_filler.h"

#include "portable_settings/portable_media.h"
#include "portable_settings/portable_values.h"

#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <array>

namespace kolo::qtquick {
namespace {

struct Switch {
  QLatin1StringView key;
  bool FillerSettings::*field;
};
const std::array<Switch, 7> switches{{
    {QLatin1StringView("shuffle"), &FillerSettings::fillerShuffle},
    {QLatin1StringView("autoTransitionEnabled"), &FillerSettings::fillerAutoTransitionEnabled},
    {QLatin1StringView("deckAAutoFadeEnabled"), &FillerSettings::fillerDeckAAutoFadeEnabled},
    {QLatin1StringView("deckBAutoFadeEnabled"), &FillerSettings::fillerDeckBAutoFadeEnabled},
    {QLatin1StringView("showDeckEqualizer"), &FillerSettings::showFillerDeckEqualizer},
    {QLatin1StringView("deckAEqualizerVisible"), &FillerSettings::fillerDeckAEqualizerVisible},
    {QLatin1StringView("deckBEqualizerVisible"), &FillerSettings::fillerDeckBEqualizerVisible},
}};

struct Seconds {
  QLatin1StringView key;
  double FillerSettings::*field;
};
const std::array<Seconds, 3> seconds{{
    {QLatin1StringView("fadeInSeconds"), &FillerSettings::fillerFadeInSeconds},
    {QLatin1StringView("fadeOutSeconds"), &FillerSettings::fillerFadeOutSeconds},
    {QLatin1StringView("autoTransitionSeconds"), &FillerSettings::fillerAutoTransitionSeconds},
}};

QString playlistNameRule(const QString& text) {
  return coreNormalizedText(kolo_settings_normalize_playlist_name, text);
}

// String entries that name an absolute path here, cleaned, up to the list limit.
QStringList trackList(const QJsonArray& entries) {
  QStringList tracks;
  const qsizetype limit = kolo_max_list_items();
  for (const QJsonValue& entry : entries) {
    if (tracks.size() >= limit) break;
    const QString path = entry.toString().trimmed();
    if (entry.isString() && passesPortablePathTest(path)) tracks.append(QDir::cleanPath(path));
  }
  return tracks;
}

QJsonValue platformEntry(const QJsonObject& section, QLatin1StringView key, const QString& platformKey) {
  return section.value(key).toObject().value(platformKey);
}

QList<double> deckGains(const QJsonObject& section, QLatin1StringView key, QList<double> gains) {
  const QJsonArray entries = section.value(key).toArray();
  for (qsizetype i = 0; i < gains.size() && i < entries.size(); ++i) {
    if (entries.at(i).isDouble()) gains[i] = kolo_settings_clamp_equalizer_gain(entries.at(i).toDouble());
  }
  return gains;
}

QJsonArray gainArray(const QList<double>& gains) {
  QJsonArray array;
  for (double gain : gains) array.append(gain);
  return array;
}

}  // namespace

PortableFillerSettings readPortableFillerSettings(const QJsonObject& section, const QString& platformKey,
                                                  const PortableFillerSettings& current) {
  PortableFillerSettings read = current;
  FillerSettings& filler = read.filler;

  const QJsonValue platformTracks = platformEntry(section, QLatin1StringView("tracksByPlatform"), platformKey);
  const QStringList tracks = trackList(platformTracks.isArray() ? platformTracks.toArray()
                                                                : section.value(QLatin1StringView("tracks")).toArray());
  // An empty platform entry empties the list; an empty plain list does not.
  if (platformTracks.isArray() || !tracks.isEmpty()) filler.fillerTracks = tracks;

  QJsonObject playlistSource = platformEntry(section, QLatin1StringView("playlistsByPlatform"), platformKey).toObject();
  if (playlistSource.isEmpty()) playlistSource = section.value(QLatin1StringView("playlists")).toObject();
  FillerPlaylists playlists;
  for (auto member = playlistSource.begin(); member != playlistSource.end(); ++member) {
    if (member->isArray()) playlists.insert(playlistNameRule(member.key()), trackList(member->toArray()));
  }
  if (!playlists.isEmpty()) filler.fillerPlaylists = playlists;

  const QJsonValue name = section.value(QLatin1StringView("playlistName"));
  filler.fillerPlaylistName = playlistNameRule(name.isString() ? name.toString() : current.filler.fillerPlaylistName);
  const auto stored = filler.fillerPlaylists.constFind(filler.fillerPlaylistName);
  if (stored != filler.fillerPlaylists.cend()) {
    filler.fillerTracks = stored.value();
  } else {
    filler.fillerPlaylists.insert(filler.fillerPlaylistName, filler.fillerTracks);
  }

  std::optional<int> index =
      portableInteger(platformEntry(section, QLatin1StringView("currentIndexByPlatform"), platformKey));
  if (!index) index = portableInteger(section, QLatin1StringView("currentIndex"));
  const int wanted = index.value_or(current.filler.fillerDeckAIndex);
  filler.fillerDeckAIndex = (filler.fillerTracks.isEmpty() || wanted < 0)
                                ? -1
                                : std::min(wanted, static_cast<int>(filler.fillerTracks.size()) - 1);

  filler.fillerVolume = readPortableVolume(section, QLatin1StringView("volume"), QLatin1StringView("volumePercent"),
                                           current.filler.fillerVolume, kolo_default_filler_volume());
  for (const Seconds& entry : seconds) {
    if (const auto value = portableNumber(section, entry.key)) {
      filler.*entry.field = kolo_settings_clamp_music_fade_seconds(*value);
    }
  }
  for (const Switch& entry : switches) {
    filler.*entry.field = readPortableSwitch(section, entry.key, current.filler.*entry.field);
  }
  const QJsonValue mode = section.value(QLatin1StringView("mode"));
  if (mode.isString()) filler.fillerMode = coreNormalizedText(kolo_settings_normalize_filler_mode, mode.toString());
  const QJsonValue curve = section.value(QLatin1StringView("crossfaderCurve"));
  if (curve.isString()) {
    filler.fillerCrossfaderCurve = coreNormalizedText(kolo_settings_normalize_crossfade_curve, curve.toString());
  }
  read.deckAEqualizerGains = deckGains(section, QLatin1StringView("deckAEqualizerGains"), current.deckAEqualizerGains);
  read.deckBEqualizerGains = deckGains(section, QLatin1StringView("deckBEqualizerGains"), current.deckBEqualizerGains);
  return read;
}

QJsonObject fillerSettingsToJson(const PortableFillerSettings& settings, const QString& platformKey) {
  const FillerSettings& filler = settings.filler;
  const QJsonArray tracks = QJsonArray::fromStringList(filler.fillerTracks);
  FillerPlaylists playlists = filler.fillerPlaylists;
  playlists.insert(filler.fillerPlaylistName, filler.fillerTracks);
  QJsonObject playlistObject;
  for (auto playlist = playlists.cbegin(); playlist != playlists.cend(); ++playlist) {
    playlistObject.insert(playlist.key(), QJsonArray::fromStringList(playlist.value()));
  }
  QJsonObject section{
      {QStringLiteral("mode"), filler.fillerMode},
      {QStringLiteral("volume"), filler.fillerVolume},
      {QStringLiteral("volumePercent"), portableVolumePercent(filler.fillerVolume)},
      {QStringLiteral("crossfaderCurve"), filler.fillerCrossfaderCurve},
      {QStringLiteral("deckAEqualizerGains"), gainArray(settings.deckAEqualizerGains)},
      {QStringLiteral("deckBEqualizerGains"), gainArray(settings.deckBEqualizerGains)},
      {QStringLiteral("tracks"), tracks},
      {QStringLiteral("tracksByPlatform"), QJsonObject{{platformKey, tracks}}},
      {QStringLiteral("currentIndex"), filler.fillerDeckAIndex},
      {QStringLiteral("currentIndexByPlatform"), QJsonObject{{platformKey, filler.fillerDeckAIndex}}},
      {QStringLiteral("playlistName"), filler.fillerPlaylistName},
      {QStringLiteral("playlistsByPlatform"), QJsonObject{{platformKey, playlistObject}}}};
  for (const Seconds& entry : seconds) section.insert(QString(entry.key), filler.*entry.field);
  for (const Switch& entry : switches) section.insert(QString(entry.key), filler.*entry.field);
  return section;
}

}  // namespace kolo::qtquick
