// Music deck values that live only while the program runs: reported
// progress, the running transition's direction and the fade timers' generations.
#pragma once

namespace kolo::qtquick {

struct FillerRuntime {
  double deckAPositionMilliseconds = 0;
  double deckADurationMilliseconds = 0;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  bool transitionFromDeckA = false;
  bool dialogVisible = false;
  // A fade-in timer acts only while its deck's generation is unchanged, so a
  // pause and replay inside the fade time is not cut short by the old timer.
  unsigned deckAFadeGeneration = 0;
  unsigned deckBFadeGeneration = 0;
  bool sessionReadyConfirmed = false;
};

}  // namespace kolo::qtquick
