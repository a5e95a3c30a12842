#include "recovery/restored_settings.h"

#include "settings/settings_values.h"

#include <QJsonArray>

#include <algorithm>

namespace kolo::qtquick {

RecoveryPlaybackSettings readRecoveryPlaybackSettings(const QJsonObject& document,
                                                      const RecoveryPlaybackSettings& current) {
  RecoveryPlaybackSettings restored;
  const QJsonValue position = document.value(QStringLiteral("playbackPositionMilliseconds"));
  restored.positionMilliseconds = position.isDouble() ? std::clamp(position.toDouble(), 0.0, kRestoredPositionLimitMs) : 0;
  restored.currentPerformanceCompleted = document.value(QStringLiteral("currentPerformanceCompleted")).toBool(false);
  const QString mode = document.value(QStringLiteral("fillerMode")).toString(current.fillerMode);
  restored.fillerMode = QString::fromStdString(core::normalizeFillerMode(mode.toStdString()));
  const QString deck = document.value(QStringLiteral("fillerDeckMode")).toString(current.fillerDeckMode).toLower();
  restored.fillerDeckMode = deck == QLatin1String("single") ? QStringLiteral("single") : QStringLiteral("dual");
  restored.fillerVolume =
      core::clampUnitInterval(document.value(QStringLiteral("fillerVolume")).toDouble(current.fillerVolume), 0.45);
  restored.fillerTracks = current.fillerTracks;
  if (document.contains(QStringLiteral("fillerTracks"))) {
    restored.fillerTracks.clear();
    for (const QJsonValue& track : document.value(QStringLiteral("fillerTracks")).toArray()) {
      if (restored.fillerTracks.size() == kRestoredFillerTrackLimit) break;
      if (track.isString() && !track.toString().isEmpty()) restored.fillerTracks.append(track.toString());
    }
  }
  const int index = document.value(QStringLiteral("fillerCurrentIndex")).toInt(-1);
  restored.fillerIndex =
      restored.fillerTracks.isEmpty() || index < 0 ? -1 : std::min<int>(index, static_cast<int>(restored.fillerTracks.size()) - 1);
  return restored;
}

QDateTime restoredSessionStart(const QJsonObject& document) {
  const QDateTime started =
      QDateTime::fromString(document.value(QStringLiteral("sessionStartedAt")).toString(), Qt::ISODateWithMs);
  return started.isValid() ? started : QDateTime::currentDateTime();
}

}  // namespace kolo::qtquick
