// What the operator state keeps of the output device choice and of the
// vocal effects' taps, beat and pattern (monotonic milliseconds).
#pragma once

#include "audio/vocal_effects.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <cstdint>

namespace kolo::qtquick {

struct AudioOutputChoice {
  QVariantList options;
  QString name = QStringLiteral("System Default");
};

struct VocalEffectsState {
  QList<int64_t> taps;
  double tapBpm = 0;
  bool tapOverrideActive = false;
  double beatBpm = 0;
  double beatConfidence = 0;
  double beatLevel = 0;
  QString beatSource;
  int beatPulse = 0;
  int64_t beatAnchorMs = 0;
  QList<int64_t> beatTimes;
  OnsetState onset;
  int64_t lastAnalysisMs = 0;
  QString armedPattern;
  QString activePattern;
  QList<int64_t> patternOffsets;
  int64_t firstTapMs = 0;
  int64_t lastTapMs = 0;
  int64_t patternStartMs = 0;
  int64_t cycleMs = 0;
  int patternTapPulse = 0;
  // Chain values with no control of their own, set only by tap tempo or reset.
  double echoDamping = 0.35;
  double reverbDamping = 0.5;
  double chorusDelayMilliseconds = 18.0;

  // No pattern armed or playing; the tap pulse keeps counting.
  void clearPattern() {
    armedPattern.clear();
    activePattern.clear();
    patternOffsets.clear();
    firstTapMs = lastTapMs = patternStartMs = cycleMs = 0;
  }
};

}  // namespace kolo::qtquick
