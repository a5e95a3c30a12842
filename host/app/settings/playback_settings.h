// The playback, audio, workflow and equaliser section of the settings store.
#pragma once

#include <QList>
#include <QSettings>
#include <QString>

namespace kolo::qtquick {

inline constexpr int equalizerBandCount = 15;

inline QList<double> flatEqualizerGains() { return QList<double>(equalizerBandCount, 0.0); }

// Fields are named after the operator state property each one backs. The two
// deck gain lists have no key of their own to read: every read makes them flat.
struct PlaybackSettings {
  double playbackTempo = 1.0;
  int playbackKeySemitones = 0;
  double appVolume = 0.8;
  double musicVolume = 0.85;
  double masterVolumeAtStartup = 0.85;
  QString audioOutputDeviceId;
  int jogSeconds = 5;
  int karaokeSkipSeconds = 3;
  bool showRemainingTime = false;
  QString startStopProtection = QStringLiteral("doubleClick");
  QString playbackGoColor = QStringLiteral("#18A957");
  QString playbackNoGoColor = QStringLiteral("#D33F3F");
  QString playbackHotColor = QStringLiteral("#D33F3F");
  bool quitProtectionEnabled = true;
  bool showProfileChooserAtStartup = true;
  bool moveSingerToBottomWhenLive = false;
  QString singerRotationInsertMode = QStringLiteral("half");
  bool queueRemovesLoadedSongs = true;
  bool safetyMode = true;
  bool autoOpenSongPickerAfterSingerAdd = true;
  bool closeSongPickerAfterQueue = true;
  bool titleCaseSingerNames = true;
  bool crossfadeEnabled = false;
  int introFadeSeconds = 0;
  int outroFadeSeconds = 0;
  bool equalizerProfilesPersist = true;
  bool equalizerResetOnProfileChange = false;
  bool equalizerBandsLocked = false;
  QList<double> equalizerGains = flatEqualizerGains();
  QList<double> fillerDeckAEqualizerGains = flatEqualizerGains();
  QList<double> fillerDeckBEqualizerGains = flatEqualizerGains();
};

// "fair" and "alwaysLast" (trimmed) stay, anything else is "half".
QString singerRotationInsertModeRule(const QString& text);

PlaybackSettings readPlaybackSettings(const QSettings& store, const PlaybackSettings& current);
// Also writes "equalizer/appliesToFiller" (always false) and both deck gain lists.
void writePlaybackSettings(QSettings& store, const PlaybackSettings& settings);

}  // namespace kolo::qtquick
