// The saved equaliser curve the karaoke route follows: chosen for the
// performing singer (or the music track), loaded when the route changes and
// written back 350 ms after the last change of the curve.
#include "operator_state/operator_state.h"

#include "audio/equalizer_profile.h"

#include "api/kolo_core.h"

#include <QTimer>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::applyAudioRoutes() {
  kolo_core* core = core_.get();
  const int singerId = core ? kolo_core_current_singer_id(core) : 0;
  const EqualizerRoute next = chooseEqualizerRoute(equalizerRoute_.followMusic, fillerDeckAPath(), fillerDeckBPath(),
                                                   singerId, currentSinger());
  if (next.path == equalizerRoute_.route.path) return;
  // The curve of the route being left is written before the new one replaces it.
  flushPendingEqualizerFileSave();
  equalizerRoute_.route = next;
  QList<double>& gains = settings_.playback.equalizerGains;
  std::optional<QList<double>> loaded;
  if (settings_.playback.equalizerProfilesPersist && !next.path.isEmpty()) {
    loaded = readEqualizerProfile(next.path);
    if (!loaded && next.kind == QLatin1String("singer")) loaded = readEqualizerProfile(defaultSingerEqualizerProfilePath());
  }
  if (loaded) {
    gains = *loaded;
  } else if (settings_.playback.equalizerResetOnProfileChange) {
    gains.fill(0.0);
  }
  applyEqualizerRouting();
}

void KoloQtQuickOperatorState::markEqualizerProfileDirty() {
  if (settings_.playback.equalizerProfilesPersist && !equalizerRoute_.route.path.isEmpty()) equalizerFileTimer_->start();
}

void KoloQtQuickOperatorState::flushPendingEqualizerFileSave() {
  equalizerFileTimer_->stop();
  if (!settings_.playback.equalizerProfilesPersist || equalizerRoute_.route.path.isEmpty()) return;
  writeEqualizerProfile(equalizerRoute_.route.path, settings_.playback.equalizerGains, equalizerRoute_.route.kind);
}

void KoloQtQuickOperatorState::setEqualizerAppliesToFiller(bool) {
  if (!equalizerRoute_.followMusic) return;
  flushPendingEqualizerFileSave();
  equalizerRoute_.followMusic = false;
  equalizerRoute_.route = {};
  applyAudioRoutes();
  applyEqualizerRouting();
  status_.status = QStringLiteral("Equalizer routed to singer playback");
  persistSettingsNow();
  emit changed();
}

}  // namespace kolo::qtquick
