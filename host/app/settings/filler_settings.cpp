#include "settings/filler_settings.h"

#include "json/json.h"
#include "paths/absolute_path.h"
#include "settings/setting_if_changed.h"
#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

#include <algorithm>

namespace kolo::qtquick {
namespace {

const QString tracksKey = QStringLiteral("filler/tracks");
const QString deckAConsumedKey = QStringLiteral("filler/deckAConsumedTracks");
const QString deckBConsumedKey = QStringLiteral("filler/deckBConsumedTracks");
const QString playlistNameKey = QStringLiteral("filler/playlistName");
const QString playlistsJsonKey = QStringLiteral("filler/playlistsJson");
const QString currentIndexKey = QStringLiteral("filler/currentIndex");
const QString volumeKey = QStringLiteral("filler/volume");
const QString crossfaderKey = QStringLiteral("filler/crossfader");
const QString modeKey = QStringLiteral("filler/mode");
const QString deckModeKey = QStringLiteral("filler/deckMode");
const QString shuffleKey = QStringLiteral("filler/shuffle");
const QString deckAGainKey = QStringLiteral("filler/deckAGain");
const QString deckBGainKey = QStringLiteral("filler/deckBGain");
const QString fadeInKey = QStringLiteral("filler/fadeInSeconds");
const QString fadeOutKey = QStringLiteral("filler/fadeOutSeconds");
const QString autoTransitionSecondsKey = QStringLiteral("filler/autoTransitionSeconds");
const QString autoTransitionEnabledKey = QStringLiteral("filler/autoTransitionEnabled");
const QString deckAAutoFadeKey = QStringLiteral("filler/deckAAutoFadeEnabled");
const QString deckBAutoFadeKey = QStringLiteral("filler/deckBAutoFadeEnabled");
const QString trackBehaviorKey = QStringLiteral("filler/trackBehavior");
const QString crossfaderCurveKey = QStringLiteral("filler/crossfaderCurve");
const QString showDeckEqualizerKey = QStringLiteral("filler/showDeckEqualizer");
const QString deckAEqualizerVisibleKey = QStringLiteral("filler/deckAEqualizerVisible");
const QString deckBEqualizerVisibleKey = QStringLiteral("filler/deckBEqualizerVisible");

QString playlistName(const QString& text) {
  return coreNormalizedText(kolo_settings_normalize_playlist_name, text);
}

QStringList firstTracks(QStringList tracks) {
  const qsizetype limit = kolo_max_list_items();
  if (tracks.size() > limit) tracks.resize(limit);
  return tracks;
}

// Hash sets iterate in a per-process order; sorting keeps an unchanged set
// from rewriting the store after every restart.
QStringList sortedList(const QSet<QString>& tracks) {
  QStringList list(tracks.cbegin(), tracks.cend());
  list.sort();
  return list;
}

QSet<QString> trackSet(const QVariant& stored) {
  const QStringList list = stored.toStringList();
  return QSet<QString>(list.cbegin(), list.cend());
}

double fadeSeconds(const QSettings& store, const QString& key, double current) {
  return kolo_settings_clamp_music_fade_seconds(store.value(key, current).toDouble());
}

}  // namespace

FillerPlaylists parseFillerPlaylists(const QByteArray& json) {
  FillerPlaylists playlists;
  const QJsonDocument document = QJsonDocument::fromJson(json);
  if (!document.isObject()) return playlists;
  const QJsonObject object = document.object();
  const qsizetype limit = kolo_max_list_items();
  for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
    if (!member.value().isArray()) continue;
    QStringList tracks;
    for (const QJsonValue& entry : member.value().toArray()) {
      if (tracks.size() >= limit) break;
      const QString path = entry.toString();
      if (!path.isEmpty() && kolo::core::isAbsoluteLocalPath(path.toStdString())) tracks.append(path);
    }
    playlists.insert(playlistName(member.key()), tracks);
  }
  return playlists;
}

QByteArray fillerPlaylistsJson(const FillerPlaylists& playlists, const QString& currentName,
                               const QStringList& tracks) {
  FillerPlaylists written = playlists;
  written.insert(currentName, tracks);
  // Written by hand over the shared quoting: a document of 10,000 tracks goes
  // through Qt's JSON classes ten times slower, on every save.
  std::string json = "{";
  const auto appendQuoted = [&json](const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    kolo::json::append_quoted(json, std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
  };
  for (auto playlist = written.cbegin(); playlist != written.cend(); ++playlist) {
    if (json.size() > 1) json += ',';
    appendQuoted(playlist.key());
    json += ":[";
    for (qsizetype i = 0; i < playlist.value().size(); ++i) {
      if (i) json += ',';
      appendQuoted(playlist.value()[i]);
    }
    json += ']';
  }
  json += '}';
  return QByteArray::fromStdString(json);
}

int nextAvailableFillerTrackIndex(const QStringList& tracks, const QSet<QString>& excluded, int position) {
  const qsizetype count = tracks.size();
  if (position < 0 || count == 0) return -1;
  for (qsizetype step = 1; step <= count; ++step) {
    const qsizetype index = (position + step) % count;
    if (!excluded.contains(tracks[index])) return static_cast<int>(index);
  }
  return -1;
}

FillerSettings readFillerSettings(const QSettings& store, const FillerSettings& current) {
  FillerSettings read = current;
  read.fillerTracks = firstTracks(store.value(tracksKey, current.fillerTracks).toStringList());
  read.fillerDeckAConsumedTracks = trackSet(store.value(deckAConsumedKey));
  read.fillerDeckBConsumedTracks = trackSet(store.value(deckBConsumedKey));
  read.fillerPlaylistName = playlistName(store.value(playlistNameKey, QStringLiteral("Default")).toString());
  read.fillerPlaylists = parseFillerPlaylists(store.value(playlistsJsonKey).toByteArray());
  const auto stored = read.fillerPlaylists.constFind(read.fillerPlaylistName);
  if (stored != read.fillerPlaylists.cend()) {
    read.fillerTracks = stored.value();
  } else {
    read.fillerPlaylists.insert(read.fillerPlaylistName, read.fillerTracks);
  }

  const int index = store.value(currentIndexKey, current.fillerDeckAIndex).toInt();
  read.fillerDeckAIndex = (read.fillerTracks.isEmpty() || index < 0)
                              ? -1
                              : std::min(index, static_cast<int>(read.fillerTracks.size()) - 1);

  read.fillerVolume = kolo_settings_clamp_volume(store.value(volumeKey, current.fillerVolume).toDouble(),
                                                 kolo_default_filler_volume());
  read.fillerCrossfader = kolo_settings_clamp_crossfader(store.value(crossfaderKey, current.fillerCrossfader).toDouble());
  read.fillerMode = coreNormalizedText(kolo_settings_normalize_filler_mode,
                                       store.value(modeKey, current.fillerMode).toString());
  read.fillerDeckMode = store.value(deckModeKey, current.fillerDeckMode).toString().toLower() == QLatin1String("single")
                            ? QStringLiteral("single")
                            : QStringLiteral("dual");
  read.fillerShuffle = store.value(shuffleKey, current.fillerShuffle).toBool();
  read.fillerDeckAGain = kolo_settings_clamp_volume(store.value(deckAGainKey, current.fillerDeckAGain).toDouble(), 1.0);
  read.fillerDeckBGain = kolo_settings_clamp_volume(store.value(deckBGainKey, current.fillerDeckBGain).toDouble(), 1.0);
  read.fillerFadeInSeconds = fadeSeconds(store, fadeInKey, current.fillerFadeInSeconds);
  read.fillerFadeOutSeconds = fadeSeconds(store, fadeOutKey, current.fillerFadeOutSeconds);
  read.fillerAutoTransitionSeconds = fadeSeconds(store, autoTransitionSecondsKey, current.fillerAutoTransitionSeconds);
  read.fillerAutoTransitionEnabled = store.value(autoTransitionEnabledKey, current.fillerAutoTransitionEnabled).toBool();
  read.fillerDeckAAutoFadeEnabled = store.value(deckAAutoFadeKey, current.fillerDeckAAutoFadeEnabled).toBool();
  read.fillerDeckBAutoFadeEnabled = store.value(deckBAutoFadeKey, current.fillerDeckBAutoFadeEnabled).toBool();
  read.fillerTrackBehavior =
      store.value(trackBehaviorKey, current.fillerTrackBehavior).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0
          ? QStringLiteral("delete")
          : QStringLiteral("retain");
  read.fillerCrossfaderCurve = coreNormalizedText(kolo_settings_normalize_crossfade_curve,
                                                  store.value(crossfaderCurveKey, current.fillerCrossfaderCurve).toString());
  read.showFillerDeckEqualizer = store.value(showDeckEqualizerKey, current.showFillerDeckEqualizer).toBool();
  read.fillerDeckAEqualizerVisible = store.value(deckAEqualizerVisibleKey, current.fillerDeckAEqualizerVisible).toBool();
  read.fillerDeckBEqualizerVisible = store.value(deckBEqualizerVisibleKey, current.fillerDeckBEqualizerVisible).toBool();
  return read;
}

void writeFillerSettings(QSettings& store, const FillerSettings& settings) {
  setSettingIfChanged(store, tracksKey, settings.fillerTracks);
  setSettingIfChanged(store, deckAConsumedKey, sortedList(settings.fillerDeckAConsumedTracks));
  setSettingIfChanged(store, deckBConsumedKey, sortedList(settings.fillerDeckBConsumedTracks));
  setSettingIfChanged(store, playlistNameKey, settings.fillerPlaylistName);
  setSettingIfChanged(store, playlistsJsonKey,
                      fillerPlaylistsJson(settings.fillerPlaylists, settings.fillerPlaylistName, settings.fillerTracks));
  setSettingIfChanged(store, currentIndexKey, settings.fillerDeckAIndex);
  setSettingIfChanged(store, volumeKey, settings.fillerVolume);
  setSettingIfChanged(store, crossfaderKey, settings.fillerCrossfader);
  setSettingIfChanged(store, modeKey, settings.fillerMode);
  setSettingIfChanged(store, deckModeKey, settings.fillerDeckMode);
  setSettingIfChanged(store, shuffleKey, settings.fillerShuffle);
  setSettingIfChanged(store, deckAGainKey, settings.fillerDeckAGain);
  setSettingIfChanged(store, deckBGainKey, settings.fillerDeckBGain);
  setSettingIfChanged(store, fadeInKey, settings.fillerFadeInSeconds);
  setSettingIfChanged(store, fadeOutKey, settings.fillerFadeOutSeconds);
  setSettingIfChanged(store, autoTransitionSecondsKey, settings.fillerAutoTransitionSeconds);
  setSettingIfChanged(store, autoTransitionEnabledKey, settings.fillerAutoTransitionEnabled);
  setSettingIfChanged(store, deckAAutoFadeKey, settings.fillerDeckAAutoFadeEnabled);
  setSettingIfChanged(store, deckBAutoFadeKey, settings.fillerDeckBAutoFadeEnabled);
  setSettingIfChanged(store, trackBehaviorKey, settings.fillerTrackBehavior);
  setSettingIfChanged(store, crossfaderCurveKey, settings.fillerCrossfaderCurve);
  setSettingIfChanged(store, showDeckEqualizerKey, settings.showFillerDeckEqualizer);
  setSettingIfChanged(store, deckAEqualizerVisibleKey, settings.fillerDeckAEqualizerVisible);
  setSettingIfChanged(store, deckBEqualizerVisibleKey, settings.fillerDeckBEqualizerVisible);
}

}  // namespace kolo::qtquick
