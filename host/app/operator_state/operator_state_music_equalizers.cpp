// The music decks' own equalisers: stored gains edited by the operator, half
// of each handed to the deck's processor.
#include "operator_state/operator_state.h"

#include <cmath>

#include "audio/audio_processor.h"
#include "music/setting_decisions.h"

namespace kolo::qtquick {

using namespace kolo::music;

void KoloQtQuickOperatorState::applyFillerDeckEqualizer(bool deckB, const QList<double>& gains,
                                                        const QList<double>& applied, bool saveSoon,
                                                        const QString& message) {
  (deckB ? settings_.playback.fillerDeckBEqualizerGains : settings_.playback.fillerDeckAEqualizerGains) = gains;
  if (KoloQtQuickAudioProcessor* processor = deckB ? deckBAudio_ : deckAAudio_)
    processor->setEqualizerGains(toVariantList(applied));
  if (saveSoon) scheduleSettingsSave();
  setStatusText(message);
  emit changed();
}

void KoloQtQuickOperatorState::setFillerDeckEqualizerBandGain(bool deckB, int index, double gainDb) {
  const FillerEqualizerBandChange change = setFillerDeckEqualizerBandState(
      deckB, deckB ? settings_.playback.fillerDeckBEqualizerGains : settings_.playback.fillerDeckAEqualizerGains, index,
      gainDb);
  if (!change.valid || !change.changed) return;
  applyFillerDeckEqualizer(deckB, change.gains, change.appliedGains, change.scheduleSave, change.message);
}

void KoloQtQuickOperatorState::resetFillerDeckEqualizer(bool deckB) {
  const QList<double>& gains =
      deckB ? settings_.playback.fillerDeckBEqualizerGains : settings_.playback.fillerDeckAEqualizerGains;
  const FillerEqualizerReset reset = resetFillerDeckEqualizerState(deckB, static_cast<int>(gains.size()));
  applyFillerDeckEqualizer(deckB, reset.gains, reset.appliedGains, reset.scheduleSave, reset.message);
}

bool KoloQtQuickOperatorState::fillerEqualizerRouteEnabled() const {
  for (const QList<double>* gains :
       {&settings_.playback.fillerDeckAEqualizerGains, &settings_.playback.fillerDeckBEqualizerGains})
    for (double gain : *gains)
      if (std::fabs(gain) >= 0.01) return true;
  return false;
}

}  // namespace kolo::qtquick
