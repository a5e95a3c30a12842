// A track dropped across the playlist moves once: one change, one status,
// the decks keep their tracks; deck-list rows map past consumed tracks.
#include <QSettings>
#include <QSignalSpy>

#include "music_fixture.h"

namespace kolo::qtquick {
namespace {

using MusicMovesTest = MusicFixture;

TEST_F(MusicMovesTest, OneMoveAcrossThePlaylist) {
  QStringList many;
  for (int i = 0; i < 50; ++i) many.append(QStringLiteral("/m/%1.mp3").arg(i));
  access_->resetPlaylists(many);
  access_->setDecks(0, 49);
  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);

  state_->moveFillerTrackTo(0, 49);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(state_->fillerTracks().last(), many.first());
  EXPECT_EQ(state_->fillerTracks().first(), many.at(1));
  EXPECT_EQ(state_->fillerDeckAIndex(), 49);
  EXPECT_EQ(state_->fillerDeckBIndex(), 48);
  EXPECT_EQ(status(), QStringLiteral("Moved Music track"));

  // Nothing to move: no change, no status.
  state_->moveFillerTrackTo(3, 3);
  state_->moveFillerTrackTo(3, 50);
  state_->moveFillerTrackTo(-1, 0);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(MusicMovesTest, DeckRowsSkipConsumedTracks) {
  access_->setConsumed(false, {tracks_[0]});
  const struct {
    bool deckA;
    int deckRow, playlistRow;
  } cases[] = {{false, 0, 1}, {false, 1, 2}, {false, 2, -1}, {false, -1, -1}, {true, 0, 0}, {true, 2, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(state_->fillerPlaylistRowForDeckTrack(c.deckRow, c.deckA), c.playlistRow)
        << c.deckA << " row " << c.deckRow;
}

TEST_F(MusicMovesTest, PanelCollapseIsSavedWithTheLayout) {
  QSignalSpy layoutChanged(state_.get(), &KoloQtQuickOperatorState::shellLayoutChanged);
  state_->setFillerPanelCollapsed(true);
  state_->setFillerPanelCollapsed(true);
  EXPECT_EQ(layoutChanged.count(), 1);
  EXPECT_TRUE(QSettings().value(QStringLiteral("layout/fillerPanelCollapsed")).toBool());
  EXPECT_TRUE(state_->fillerPickerFolder().isLocalFile());
}

}  // namespace
}  // namespace kolo::qtquick
