// The rules of the presentation clock over explicit elapsed times: reports
// of the player's position become a smooth time that extrapolates for at
// most 250 ms and fades small disagreements out over 100 ms.
#pragma once

namespace kolo::qtquick {

inline constexpr double kPresentationExtrapolationCapMs = 250.0;
inline constexpr double kPresentationCorrectionFadeMs = 100.0;
inline constexpr double kPresentationCorrectionPerRateMs = 40.0;

double projectPresentationTime(double position, double rate, bool advancing, double duration, double elapsedMs);

struct PresentationTimeline {
  double anchorPosition = 0;
  double rate = 1.0;
  double duration = 0;
  double correction = 0;
  bool advancing = false;

  // The time shown `elapsedMs` after the last anchor or reset.
  double shownAt(double elapsedMs) const;
  // A new report; `elapsedMs` is the time since the previous anchor or reset.
  void anchor(double position, double newRate, bool nowAdvancing, double newDuration, double elapsedMs);
  void reset(double position);
};

}  // namespace kolo::qtquick
