#include "music/playlist_moves.h"

namespace kolo::music {

FillerTrackMove moveFillerTrackToState(int from, int to, int trackCount, int deckAIndex, int deckBIndex) {
  FillerTrackMove move{false, from, from, deckAIndex, deckBIndex, QString()};
  if (from < 0 || from >= trackCount || to < 0 || to >= trackCount || from == to) return move;
  // Every track between the two rows shifts one row towards the moved track's old row.
  const auto follow = [&](int deck) {
    if (deck == from) return to;
    if (from < to && deck > from && deck <= to) return deck - 1;
    if (to < from && deck >= to && deck < from) return deck + 1;
    return deck;
  };
  return FillerTrackMove{true, from, to, follow(deckAIndex), follow(deckBIndex), QStringLiteral("Moved Music track")};
}

}  // namespace kolo::music
