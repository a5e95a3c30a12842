// The karaoke volume in effect while music decks fade around a performance.
#pragma once

#include "transport/setting_change.h"

#include <QString>

#include <cstdint>

namespace kolo::transport {

struct KaraokeVolumeInputs {
  double appVolume = 0;
  double musicVolume = 0;
  QString playbackStatus;
  bool crossfadeEnabled = false;
  QString deckAStatus;
  QString deckBStatus;
  int introFadeSeconds = 0;
  int outroFadeSeconds = 0;
  double position = 0;
  double duration = 0;
  // Monotonic ms since the performance started from its beginning, -1 unknown.
  int64_t elapsed = -1;
};

double effectiveMusicVolumeFor(const KaraokeVolumeInputs& in);

// No text: the fade lengths are saved silently.
IntChange fadeSecondsPlan(int current, int requested);

}  // namespace kolo::transport
