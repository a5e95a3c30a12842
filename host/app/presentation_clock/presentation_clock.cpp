#include "presentation_clock/presentation_clock.h"

namespace kolo::qtquick {

KoloPresentationClock::KoloPresentationClock(QObject* parent) : QObject(parent) { restartTimer(); }

void KoloPresentationClock::setMonotonicClock(std::function<double()> now) {
  now_ = std::move(now);
  restartTimer();
}

double KoloPresentationClock::elapsedMs() const {
  return now_ ? now_() - startedAt_ : static_cast<double>(timer_.nsecsElapsed()) / 1e6;
}

void KoloPresentationClock::restartTimer() {
  if (now_)
    startedAt_ = now_();
  else
    timer_.start();
}

void KoloPresentationClock::publish(double value) {
  if (value == sourceTime_) return;
  sourceTime_ = value;
  emit sourceTimeChanged();
}

void KoloPresentationClock::anchor(double position, double rate, bool advancing, double duration) {
  const bool wasAdvancing = timeline_.advancing;
  timeline_.anchor(position, rate, advancing, duration, elapsedMs());
  restartTimer();
  // While advancing only sample() moves the published time.
  if (!advancing) publish(timeline_.anchorPosition);
  if (wasAdvancing != advancing) emit advancingChanged();
}

void KoloPresentationClock::reset(double position) {
  timeline_.reset(position);
  restartTimer();
  publish(timeline_.anchorPosition);
}

void KoloPresentationClock::sample() {
  const double elapsed = elapsedMs();
  publish(projectPresentationTime(timeline_.shownAt(elapsed), 1.0, false, timeline_.duration, 0));
}

}  // namespace kolo::qtquick
