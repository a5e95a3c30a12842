#include "transport/seek_plans.h"

#include "settings/settings_values.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace kolo::transport {

double clampToPlaybackWindow(const PlaybackWindow& window, double milliseconds) {
  const double start = window.startMilliseconds;
  const double end = window.endMilliseconds;
  if (start <= end) return std::clamp(milliseconds, start, end);
  return std::max(milliseconds, start);
}

double startPosition(int karaokeSkipSeconds, const PlaybackWindow& window) {
  return clampToPlaybackWindow(window, std::clamp(karaokeSkipSeconds, 0, 10) * 1000.0);
}

QString seekClockText(double milliseconds) {
  const auto whole = static_cast<int64_t>(std::fmod(milliseconds, kUnknownDurationMilliseconds));
  return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::max<int64_t>(whole, 0))).toString(QStringLiteral("m:ss"));
}

SeekPlan seekPlan(bool hasMedia, double requested, double duration) {
  if (!hasMedia) return {false, 0, QStringLiteral("No loaded song to seek")};
  const double length = duration > 0 ? duration : kUnknownDurationMilliseconds;
  const double wanted = std::isfinite(requested) ? requested : 0;
  const double target = std::clamp(wanted, 0.0, length);
  return {true, target, QStringLiteral("Playback moved to %1").arg(seekClockText(target))};
}

DeferredSeekPlan deferredSeekPlan(double requested, bool finalPosition, bool timerActive) {
  if (!std::isfinite(requested)) return {};
  return {true, requested, finalPosition, finalPosition, !finalPosition && !timerActive};
}

JogPlan jogPlan(double seconds, double position) {
  const double s = std::clamp(std::isfinite(seconds) ? seconds : 0.0, -kJogLimitSeconds, kJogLimitSeconds);
  // std::round rounds halves away from zero.
  const auto shown = static_cast<qint64>(std::round(std::fabs(s)));
  const QString text = s < 0 ? QStringLiteral("Jogged back %1 seconds").arg(shown)
                             : QStringLiteral("Jogged forward %1 seconds").arg(shown);
  return {s, s * 1000.0 + position, text};
}

ProgressPlan progressPlan(const ProgressInputs& in) {
  ProgressPlan plan;
  plan.recoveryPosition = in.recoveryPosition;
  const bool valid =
      in.reportedDuration > 0 && std::isfinite(in.reportedPosition) && std::isfinite(in.reportedDuration);
  if (!valid) {
    plan.position = std::isfinite(in.reportedPosition) && in.reportedPosition >= 0 ? in.reportedPosition : 0;
    plan.changed = plan.position != in.position || in.duration != 0 || in.progress != 0;
  } else {
    plan.duration = in.reportedDuration;
    plan.position = std::clamp(in.reportedPosition, 0.0, in.reportedDuration);
    plan.progress = std::clamp(in.reportedPosition / in.reportedDuration, 0.0, 1.0);
    plan.changed = plan.position != in.position || plan.duration != in.duration;
    if (std::fabs(plan.position - in.recoveryPosition) >= kRecoveryPositionStepMilliseconds) {
      plan.markRecovery = true;
      plan.recoveryPosition = plan.position;
    }
    if (std::fabs(plan.progress - in.progress) >= kProgressStep) plan.changed = true;
  }
  plan.publish = plan.changed;
  if (in.playing && in.lastPublishedAt >= 0 && in.now - in.lastPublishedAt < kProgressPublishIntervalMilliseconds)
    plan.publish = false;
  if (plan.publish) {
    plan.publishedAt = in.now;
    plan.refreshControls = in.crossfadeEnabled || in.deckFadingOut;
  }
  return plan;
}

IntChange karaokeSkipPlan(int current, int requested) {
  const int value = std::clamp(requested, 0, 10);
  if (value == current) return {false, value, {}};
  return {true, value, QStringLiteral("Karaoke tracks start at %1 seconds").arg(value)};
}

IntChange jogIntervalStatusText(int current, int requested) {
  const int value = kolo::core::clampSkipSeconds(requested);
  if (value == current) return {false, value, {}};
  return {true, value, QStringLiteral("Jog interval %1 seconds").arg(value)};
}

}  // namespace kolo::transport
