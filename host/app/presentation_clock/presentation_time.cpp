#include "presentation_clock/presentation_time.h"

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

namespace {

double fadeWeight(double elapsedMs) { return std::max(1.0 - elapsedMs / kPresentationCorrectionFadeMs, 0.0); }

bool usableRate(double rate) { return std::isfinite(rate) && rate > 0; }

}  // namespace

double projectPresentationTime(double position, double rate, bool advancing, double duration, double elapsedMs) {
  const double effectiveRate = usableRate(rate) ? rate : 1.0;
  const double elapsed = std::isfinite(elapsedMs) ? std::clamp(elapsedMs, 0.0, kPresentationExtrapolationCapMs) : 0.0;
  double value = std::max((advancing ? elapsed * effectiveRate : 0.0) + (std::isfinite(position) ? position : 0.0), 0.0);
  if (std::isfinite(duration) && duration > 0) value = std::min(value, duration);
  return value;
}

double PresentationTimeline::shownAt(double elapsedMs) const {
  const double base = projectPresentationTime(anchorPosition, rate, advancing, duration, elapsedMs);
  return base + fadeWeight(elapsedMs) * correction;
}

void PresentationTimeline::anchor(double position, double newRate, bool nowAdvancing, double newDuration,
                                  double elapsedMs) {
  const double shown = shownAt(elapsedMs);
  const bool wasAdvancing = advancing;
  anchorPosition = projectPresentationTime(position, newRate, false, newDuration, 0);
  const double difference = shown - anchorPosition;
  correction = wasAdvancing && nowAdvancing && usableRate(newRate) &&
                       std::fabs(difference) <= newRate * kPresentationCorrectionPerRateMs
                   ? difference
                   : 0.0;
  rate = newRate;
  duration = newDuration;
  advancing = nowAdvancing;
}

void PresentationTimeline::reset(double position) {
  anchorPosition = projectPresentationTime(position, rate, false, duration, 0);
  correction = 0;
}

}  // namespace kolo::qtquick
