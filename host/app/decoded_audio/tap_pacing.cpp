#include "decoded_audio/tap_pacing.h"

#include <chrono>
#include <cmath>

namespace kolo::qtquick {

int64_t extrapolatedPlayerPositionMs(const PlayerClock& clock, int64_t nowMs) {
  if (!clock.playing || nowMs <= clock.sampledAtMs) return clock.positionMs;
  const double rate = std::isfinite(clock.rate) && clock.rate > 0 ? clock.rate : 1.0;
  return clock.positionMs + static_cast<int64_t>(std::llround(static_cast<double>(nowMs - clock.sampledAtMs) * rate));
}

int64_t monotonicMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TapStep nextTapStep(int64_t cursorMs, int64_t playerMs) {
  if (cursorMs < playerMs - kTapJumpMs || cursorMs > playerMs + kTapLookaheadMs + kTapJumpMs) return TapStep::Seek;
  return cursorMs < playerMs + kTapLookaheadMs ? TapStep::Decode : TapStep::Wait;
}

}  // namespace kolo::qtquick
