// A playlist track dropped across many rows: one move, one save.
#include "music/playlist_moves.h"
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

using namespace kolo::music;

void KoloQtQuickOperatorState::moveFillerTrackTo(int from, int to) {
  FillerSettings& filler = settings_.filler;
  const FillerTrackMove move = moveFillerTrackToState(from, to, static_cast<int>(filler.fillerTracks.size()),
                                                      filler.fillerDeckAIndex, music_.fillerDeckBIndex);
  if (!move.moved) return;
  filler.fillerTracks.move(move.fromIndex, move.toIndex);
  filler.fillerDeckAIndex = move.newDeckAIndex;
  music_.fillerDeckBIndex = move.newDeckBIndex;
  syncFillerPlaylistStore();
  // The status rides on the one change below rather than a second one.
  status_.status = move.message;
  persistSettingsNow();
  emit changed();
}

int KoloQtQuickOperatorState::fillerPlaylistRowForDeckTrack(int deckRow, bool deckA) const {
  const FillerSettings& filler = settings_.filler;
  return fillerPlaylistIndexForDeckTrack(
      filler.fillerTracks, deckA ? filler.fillerDeckAConsumedTracks : filler.fillerDeckBConsumedTracks, deckRow);
}

}  // namespace kolo::qtquick
