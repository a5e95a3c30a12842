// How far the tap decodes ahead of its player, and when it must seek.
#pragma once

#include <cstdint>

namespace kolo::qtquick {

inline constexpr int64_t kTapLookaheadMs = 300;
inline constexpr int64_t kTapJumpMs = 250;

// The player's last reported position and how it moves on from there.
struct PlayerClock {
  int64_t positionMs = 0;
  int64_t sampledAtMs = 0;  // monotonic
  double rate = 1.0;
  bool playing = false;
};

int64_t extrapolatedPlayerPositionMs(const PlayerClock& clock, int64_t nowMs);

// Milliseconds of the steady clock, for every elapsed time of the audio routes.
int64_t monotonicMilliseconds();

enum class TapStep { Decode, Wait, Seek };

// `cursorMs` is the end of what the tap has decoded.
TapStep nextTapStep(int64_t cursorMs, int64_t playerMs);

}  // namespace kolo::qtquick
