// Playlist operations of the operator state: background adds checked against
// the playlist they started from, and playlist and track edits.
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "music_fixture.h"

namespace kolo::qtquick {
namespace {

using MusicPlaylistsTest = MusicFixture;

TEST_F(MusicPlaylistsTest, AddsWaitForTheSessionAndCheckTheFile) {
  QSignalSpy asked(state_.get(), &KoloQtQuickOperatorState::sessionConfirmationRequested);
  state_->addFillerTrack(write(QStringLiteral("d.flac")));
  EXPECT_EQ(asked.count(), 1);
  state_->confirmSessionReady();

  state_->addFillerTrack(QUrl::fromLocalFile(write(QStringLiteral("e.flac"))).toString());
  QTRY_COMPARE_WITH_TIMEOUT(state_->fillerTracks().size(), 4, 5000);
  EXPECT_EQ(state_->fillerMode(), QStringLiteral("manual"));
  EXPECT_EQ(state_->fillerDeckBIndex(), -1);  // deck A has no track to follow
  EXPECT_EQ(status(), QStringLiteral("Added Music track"));

  state_->addFillerTrack(write(QStringLiteral("notes.txt")));
  QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Unsupported Music audio format"), 5000);
  state_->addFillerTrack(tracks_[0].toUpper());
  QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Music track is unavailable"), 5000);
}

TEST_F(MusicPlaylistsTest, FolderImportsOfKnownTracks) {
  state_->confirmSessionReady();
  state_->addFillerFolder(folder());
  EXPECT_EQ(status(), QStringLiteral("Scanning Music folder..."));
  QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Added 0 Music tracks"), 5000);
  EXPECT_EQ(state_->fillerDeckBIndex(), -1);  // deck A has no track to follow

  state_->addFillerPathToDeck(folder(), false);
  QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("No new Music tracks found"), 5000);
  EXPECT_EQ(state_->fillerDeckBIndex(), -1);

  // A file already listed goes onto the deck from where it is.
  state_->addFillerPathToDeck(tracks_[2], false);
  QTRY_COMPARE_WITH_TIMEOUT(state_->fillerDeckBIndex(), 2, 5000);
  EXPECT_EQ(state_->fillerTracks().size(), 3);
}

TEST_F(MusicPlaylistsTest, ASecondImportFindsThePlaylistChanged) {
  state_->confirmSessionReady();
  QDir().mkpath(root_.filePath(QStringLiteral("more")));
  QFile extra(root_.filePath(QStringLiteral("more/x.mp3")));
  ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
  extra.write("x");
  extra.close();
  state_->addFillerFolder(root_.filePath(QStringLiteral("more")));
  state_->addFillerFolder(folder());
  QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Playlist changed; folder import cancelled"), 5000);
  EXPECT_EQ(state_->fillerTracks().size(), 4);
}

TEST_F(MusicPlaylistsTest, RemovingDeckTracks) {
  const struct {
    const char* name;
    bool single;
    int index;
    int deckA, deckB;
    int newA, newB;
  } cases[] = {
      {"deck A's track", true, 1, 1, 2, 1, 0},
      {"deck B's track alone", true, 2, 0, 2, 0, -1},
      {"deck B's track as a list", false, 2, 0, 2, 0, 1},
  };
  for (const auto& c : cases) {
    access_->resetPlaylists(tracks_);
    access_->setDecks(c.deckA, c.deckB);
    if (c.single)
      state_->removeFillerTrack(c.index);
    else
      state_->removeFillerTracks({c.index});
    EXPECT_EQ(state_->fillerTracks().size(), 2) << c.name;
    EXPECT_EQ(state_->fillerDeckAIndex(), c.newA) << c.name;
    EXPECT_EQ(state_->fillerDeckBIndex(), c.newB) << c.name;
    EXPECT_EQ(status(), QStringLiteral("Removed Music track")) << c.name;
  }
  const QString before = status();
  state_->removeFillerTracks({QStringLiteral("x"), 2.5, -1, 9});
  EXPECT_EQ(status(), before);
}

TEST_F(MusicPlaylistsTest, PlaylistsAndMoves) {
  state_->confirmSessionReady();
  state_->createFillerPlaylist(QStringLiteral("Party\u2028Night"));
  EXPECT_EQ(state_->fillerPlaylistName(), QStringLiteral("Party Night"));
  EXPECT_TRUE(state_->fillerTracks().isEmpty());
  EXPECT_EQ(state_->fillerDeckBIndex(), -1);
  EXPECT_EQ(state_->fillerPlaylistNames(), (QStringList{"Default", "Party Night"}));

  const QString before = status();
  state_->selectFillerPlaylist(QStringLiteral("Nope"));
  EXPECT_EQ(status(), before);

  state_->createFillerPlaylist(QStringLiteral("Default"));
  EXPECT_EQ(state_->fillerTracks(), tracks_);
  EXPECT_EQ(state_->fillerDeckAIndex(), 0);
  EXPECT_EQ(state_->fillerDeckBIndex(), 1);
  EXPECT_EQ(status(), QStringLiteral("Selected Music playlist: Default"));

  state_->moveFillerTrack(0, 1);
  EXPECT_EQ(state_->fillerTracks(), (QStringList{tracks_[1], tracks_[0], tracks_[2]}));
  EXPECT_EQ(state_->fillerDeckAIndex(), 1);
  EXPECT_EQ(state_->fillerDeckBIndex(), 0);

  state_->renameFillerPlaylist(QStringLiteral("Party Night"));
  EXPECT_EQ(status(), QStringLiteral("A Music playlist with that name already exists"));
  state_->renameFillerPlaylist(QStringLiteral("Main"));
  EXPECT_EQ(state_->fillerPlaylistNames(), (QStringList{"Main", "Party Night"}));

  state_->deleteFillerPlaylist();
  EXPECT_EQ(state_->fillerPlaylistName(), QStringLiteral("Party Night"));
  state_->deleteFillerPlaylist();
  EXPECT_EQ(state_->fillerPlaylistName(), QStringLiteral("Default"));
  EXPECT_EQ(state_->fillerPlaylistNames(), QStringList{"Default"});
}

}  // namespace
}  // namespace kolo::qtquick
