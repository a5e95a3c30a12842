// Background music and soundboard operations the frame wires. Stand-ins until
// those features land.
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

void KoloQtQuickOperatorState::reportFillerError(bool deckA, const QString& message) {
  setStatusText(QStringLiteral("%1: %2").arg(deckA ? QStringLiteral("Deck A") : QStringLiteral("Deck B"), message));
}

void KoloQtQuickOperatorState::completeFillerTransition() {
  music_.transitionInProgress = false;
  emit changed();
}

void KoloQtQuickOperatorState::refreshSoundboardClips() {}

}  // namespace kolo::qtquick
