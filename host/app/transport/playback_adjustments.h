// Tempo, key, start-up volume, safety and layout fractions of the karaoke
// route: the clamped value, whether it changes and the status text.
#pragma once

#include "transport/setting_change.h"

#include <QString>

namespace kolo::transport {

// The step of the lyric offset, in milliseconds.
inline constexpr int kLyricsSyncStepMilliseconds = 50;
inline constexpr double kTempoTolerance = 0.0001;
inline constexpr double kColumnFractionTolerance = 0.0001;

DoubleChange playbackTempoPlan(double current, double requested);
IntChange playbackKeyPlan(int current, int requested);
QString playbackKeyText(int semitones);
// No text: the start-up volume is saved silently.
DoubleChange startupVolumePlan(double current, double requested);
DoubleChange columnFractionPlan(double current, double requested);
QString safetyModeText(bool on);
QString singerFadesStatusText(bool on);

}  // namespace kolo::transport
