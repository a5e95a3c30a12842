// A track moved to any row in one go ends where the one-row steps leave it,
// with the decks following their tracks.
#include "music/playlist_moves.h"

#include <gtest/gtest.h>

namespace kolo::music {
namespace {

TEST(PlaylistMoves, OneMoveMatchesTheSteps) {
  const int count = 6;
  for (int from = 0; from < count; ++from) {
    for (int to = 0; to < count; ++to) {
      for (int deckA = -1; deckA < count; ++deckA) {
        for (int deckB = -1; deckB < count; ++deckB) {
          QStringList stepped{"a", "b", "c", "d", "e", "f"};
          int a = deckA, b = deckB;
          for (int row = from; row != to; row += to > from ? 1 : -1) {
            const FillerTrackMove step = moveFillerTrackState(row, to > from ? 1 : -1, count, a, b);
            stepped.move(step.fromIndex, step.toIndex);
            a = step.newDeckAIndex;
            b = step.newDeckBIndex;
          }
          const FillerTrackMove move = moveFillerTrackToState(from, to, count, deckA, deckB);
          QStringList moved{"a", "b", "c", "d", "e", "f"};
          if (move.moved) moved.move(move.fromIndex, move.toIndex);
          const std::string where = std::to_string(from) + "->" + std::to_string(to) + " decks " +
                                    std::to_string(deckA) + "," + std::to_string(deckB);
          EXPECT_EQ(move.moved, from != to) << where;
          EXPECT_EQ(moved, stepped) << where;
          EXPECT_EQ(move.newDeckAIndex, a) << where;
          EXPECT_EQ(move.newDeckBIndex, b) << where;
        }
      }
    }
  }
}

TEST(PlaylistMoves, RowsOutsideTheListMoveNothing) {
  const struct {
    int from, to;
  } cases[] = {{-1, 2}, {0, -1}, {3, 1}, {1, 3}, {0, 0}};
  for (const auto& c : cases) {
    const FillerTrackMove move = moveFillerTrackToState(c.from, c.to, 3, 0, 1);
    EXPECT_FALSE(move.moved) << c.from << "->" << c.to;
    EXPECT_EQ(move.newDeckAIndex, 0);
    EXPECT_EQ(move.newDeckBIndex, 1);
  }
  EXPECT_EQ(moveFillerTrackToState(0, 2, 3, -1, -1).message, QStringLiteral("Moved Music track"));
}

}  // namespace
}  // namespace kolo::music
