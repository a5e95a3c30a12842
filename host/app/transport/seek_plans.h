// Where the live performance is: seeks, jogs, the start offset and the
// progress reports of the window's player, as plans without side effects.
#pragma once

#include "transport/setting_change.h"

#include <QString>

#include <cstdint>

namespace kolo::transport {

// A missing duration clamps seeks as if the media lasted a day.
inline constexpr double kUnknownDurationMilliseconds = 86'400'000.0;
inline constexpr int64_t kProgressPublishIntervalMilliseconds = 100;
inline constexpr double kRecoveryPositionStepMilliseconds = 3000.0;
inline constexpr double kProgressStep = 0.002;
inline constexpr double kJogLimitSeconds = 3600.0;

// The part of the media that is the song; end -1 when it runs to the end.
struct PlaybackWindow {
  double startMilliseconds = 0;
  double endMilliseconds = -1;
  bool hasEnd() const { return endMilliseconds >= 0; }
};

double clampToPlaybackWindow(const PlaybackWindow& window, double milliseconds);
// The start offset (0 to 10 s) held inside the window.
double startPosition(int karaokeSkipSeconds, const PlaybackWindow& window);

// "m:ss" of the position read as a time of day: hours are dropped.
QString seekClockText(double milliseconds);

struct SeekPlan {
  bool ok = false;
  double target = 0;
  QString text;
};
SeekPlan seekPlan(bool hasMedia, double requested, double duration);

struct DeferredSeekPlan {
  bool ok = false;
  double target = 0;
  bool stopTimer = false;
  bool seekNow = false;
  bool startTimer = false;
};
DeferredSeekPlan deferredSeekPlan(double requested, bool finalPosition, bool timerActive);

struct JogPlan {
  double seconds = 0;
  double target = 0;
  QString text;
};
JogPlan jogPlan(double seconds, double position);

struct ProgressInputs {
  double reportedPosition = 0;
  double reportedDuration = 0;
  double position = 0;
  double duration = 0;
  double progress = 0;
  double recoveryPosition = 0;
  bool playing = false;
  bool crossfadeEnabled = false;
  bool deckFadingOut = false;
  int64_t lastPublishedAt = -1;  // monotonic ms, -1 never
  int64_t now = 0;               // monotonic ms
};

struct ProgressPlan {
  double position = 0;
  double duration = 0;
  double progress = 0;
  double recoveryPosition = 0;
  int64_t publishedAt = -1;
  bool changed = false;
  bool markRecovery = false;
  bool publish = false;
  bool refreshControls = false;
};
ProgressPlan progressPlan(const ProgressInputs& in);

IntChange karaokeSkipPlan(int current, int requested);
IntChange jogIntervalStatusText(int current, int requested);

}  // namespace kolo::transport
