#include "transport/karaoke_volume.h"

#include "settings/settings_values.h"

#include <algorithm>

namespace kolo::transport {

double effectiveMusicVolumeFor(const KaraokeVolumeInputs& in) {
  const double base = in.appVolume * in.musicVolume;
  if (in.playbackStatus != QLatin1String("playing")) return base;
  const bool deckFadingOut =
      in.deckAStatus == QLatin1String("fadingOut") || in.deckBStatus == QLatin1String("fadingOut");
  if (!in.crossfadeEnabled && !deckFadingOut) return base;
  double factor = 1.0;
  // While a deck fades out without singer fades the karaoke comes in over a second.
  const double fadeIn = in.crossfadeEnabled ? in.introFadeSeconds * 1000.0 : 1000.0;
  // Elapsed time counts apart from the position: a song started past the
  // fade length still comes in from silence.
  if (fadeIn > 0) {
    if (fadeIn > in.position) factor = std::min(in.position / fadeIn, 1.0);
    if (in.elapsed >= 0) factor = std::min(static_cast<double>(in.elapsed) / fadeIn, factor);
  }
  if (in.crossfadeEnabled && in.outroFadeSeconds > 0 && in.duration > 0) {
    const double remaining = in.duration - in.position;
    const double fadeOut = in.outroFadeSeconds * 1000.0;
    if (fadeOut > remaining) factor = std::min(remaining / fadeOut, factor);
  }
  return std::clamp(base * std::clamp(factor, 0.0, 1.0), 0.0, 1.0);
}

IntChange fadeSecondsPlan(int current, int requested) {
  const int value = kolo::core::clampFadeSeconds(requested);
  return {value != current, value, {}};
}

}  // namespace kolo::transport
