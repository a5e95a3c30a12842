// The playback, background music and session values a restored snapshot
// brings back, read with the limits a hand-edited or damaged file needs.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kolo::qtquick {

inline constexpr double kRestoredPositionLimitMs = 604800000;  // seven days
inline constexpr int kRestoredFillerTrackLimit = 10000;

struct RecoveryPlaybackSettings {
  double positionMilliseconds = 0;
  bool currentPerformanceCompleted = false;
  QString fillerMode;
  QString fillerDeckMode;
  double fillerVolume = 0.45;
  QStringList fillerTracks;
  int fillerIndex = -1;
};

// Values the document does not hold keep those of `current`.
RecoveryPlaybackSettings readRecoveryPlaybackSettings(const QJsonObject& document,
                                                      const RecoveryPlaybackSettings& current);

// "sessionStartedAt", or now when it does not parse.
QDateTime restoredSessionStart(const QJsonObject& document);

}  // namespace kolo::qtquick
