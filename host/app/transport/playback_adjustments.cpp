#include "transport/playback_adjustments.h"

#include "settings/settings_values.h"

#include <algorithm>
#include <cmath>

namespace kolo::transport {

DoubleChange playbackTempoPlan(double current, double requested) {
  const double tempo = kolo_settings_clamp_playback_tempo(requested);
  if (std::fabs(current - tempo) < kTempoTolerance) return {false, current, {}};
  return {true, tempo, QStringLiteral("Playback tempo %1x").arg(tempo, 0, 'f', 2)};
}

QString playbackKeyText(int semitones) {
  return QStringLiteral("Playback key %1%2").arg(semitones > 0 ? QStringLiteral("+") : QString()).arg(semitones);
}

IntChange playbackKeyPlan(int current, int requested) {
  const int key = kolo_settings_clamp_key_semitones(requested);
  if (key == current) return {false, current, {}};
  return {true, key, playbackKeyText(key)};
}

DoubleChange startupVolumePlan(double current, double requested) {
  const double volume = kolo_settings_clamp_volume(requested, current);
  return {volume != current, volume, {}};
}

DoubleChange columnFractionPlan(double current, double requested) {
  // A NaN stays where it was rather than spreading into the layout.
  const double fraction = std::isnan(requested) ? current : std::clamp(requested, 0.05, 0.8);
  return {std::fabs(fraction - current) >= kColumnFractionTolerance, fraction, {}};
}

QString safetyModeText(bool on) { return on ? QStringLiteral("Safety Mode on") : QStringLiteral("Safety Mode off"); }

QString singerFadesStatusText(bool on) {
  return on ? QStringLiteral("Singer fades enabled") : QStringLiteral("Singer fades disabled");
}

}  // namespace kolo::transport
