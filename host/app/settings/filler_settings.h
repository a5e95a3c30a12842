// The background music section of the settings store.
#pragma once

#include <QMap>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace kolo::qtquick {

// Playlist name to its track paths.
using FillerPlaylists = QMap<QString, QStringList>;

// Fields are named after the operator state member each one backs.
struct FillerSettings {
  QStringList fillerTracks;
  QSet<QString> fillerDeckAConsumedTracks;
  QSet<QString> fillerDeckBConsumedTracks;
  QString fillerPlaylistName = QStringLiteral("Default");
  FillerPlaylists fillerPlaylists;
  int fillerDeckAIndex = -1;
  double fillerVolume = 0.45;
  double fillerCrossfader = 0.0;
  QString fillerMode = QStringLiteral("off");
  QString fillerDeckMode = QStringLiteral("dual");
  bool fillerShuffle = false;
  double fillerDeckAGain = 1.0;
  double fillerDeckBGain = 1.0;
  double fillerFadeInSeconds = 0.0;
  double fillerFadeOutSeconds = 0.0;
  double fillerAutoTransitionSeconds = 4.0;
  bool fillerAutoTransitionEnabled = true;
  bool fillerDeckAAutoFadeEnabled = true;
  bool fillerDeckBAutoFadeEnabled = true;
  QString fillerTrackBehavior = QStringLiteral("retain");
  QString fillerCrossfaderCurve = QStringLiteral("equalPower");
  bool showFillerDeckEqualizer = true;
  bool fillerDeckAEqualizerVisible = true;
  bool fillerDeckBEqualizerVisible = true;
};

FillerSettings readFillerSettings(const QSettings& store, const FillerSettings& current);
void writeFillerSettings(QSettings& store, const FillerSettings& settings);

// The stored playlists of "filler/playlistsJson": object members that are
// arrays, names cleaned (a later equal name wins), absolute non-empty paths,
// at most the list limit per playlist.
FillerPlaylists parseFillerPlaylists(const QByteArray& json);
// The compact JSON written back, with the current playlist holding `tracks`.
QByteArray fillerPlaylistsJson(const FillerPlaylists& playlists, const QString& currentName,
                               const QStringList& tracks);

// The first index after `position` (wrapping, ending with `position` itself)
// whose track is not excluded; -1 when every track is excluded, the list is
// empty or the position is negative.
int nextAvailableFillerTrackIndex(const QStringList& tracks, const QSet<QString>& excluded, int position);

}  // namespace kolo::qtquick
