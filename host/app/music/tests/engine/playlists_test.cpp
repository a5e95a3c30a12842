// Playlist create, select, rename and delete; adding, removing and moving tracks.
#include "music/playlists.h"

#include <gtest/gtest.h>

namespace kolo::music {
namespace {

const QStringList kTracks{QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")};

TEST(Playlists, CreateSelectRenameDelete) {
  FillerPlaylists lists{{QStringLiteral("Beta"), {QStringLiteral("/m/x.mp3")}},
                        {QStringLiteral("alpha"), {}},
                        {QStringLiteral("Default"), kTracks}};
  EXPECT_EQ(fillerPlaylistNames(lists), (QStringList{"alpha", "Beta", "Default"}));

  FillerPlaylistChange change = selectOrCreateFillerPlaylist("Default", "Default", {QStringLiteral("/m/c.mp3")}, lists);
  EXPECT_TRUE(change.changed && change.secondFlag);
  EXPECT_EQ(change.tracks, QStringList{QStringLiteral("/m/c.mp3")});
  EXPECT_EQ(change.message, QStringLiteral("Selected Music playlist: Default"));

  change = selectOrCreateFillerPlaylist("Party", "Default", kTracks, lists);
  EXPECT_FALSE(change.secondFlag);
  EXPECT_EQ(change.deckAIndex, -1);
  EXPECT_TRUE(change.playlists.contains("Party"));
  EXPECT_EQ(change.message, QStringLiteral("Created Music playlist: Party"));

  EXPECT_FALSE(selectFillerPlaylistState("beta", lists).changed);
  change = selectFillerPlaylistState("Beta", lists);
  EXPECT_EQ(change.deckAIndex, 0);
  EXPECT_EQ(change.message, QStringLiteral("Selected Music playlist: Beta"));

  EXPECT_TRUE(renameFillerPlaylistState("Default", "Default", kTracks, lists).unchanged);
  change = renameFillerPlaylistState("Beta", "Default", kTracks, lists);
  EXPECT_TRUE(change.secondFlag);
  EXPECT_FALSE(change.changed);
  EXPECT_EQ(change.message, QStringLiteral("A Music playlist with that name already exists"));
  change = renameFillerPlaylistState("BETA", "Default", kTracks, lists);
  ASSERT_TRUE(change.changed);
  EXPECT_FALSE(change.playlists.contains("Default"));
  EXPECT_EQ(change.playlists.value("BETA"), kTracks);
  EXPECT_EQ(change.message, QStringLiteral("Renamed Music playlist: BETA"));

  change = deleteFillerPlaylistState("Default", lists);
  EXPECT_EQ(change.name, QStringLiteral("alpha"));
  EXPECT_EQ(change.message, QStringLiteral("Deleted Music playlist"));
  change = deleteFillerPlaylistState("Solo", {{QStringLiteral("Solo"), kTracks}});
  EXPECT_EQ(change.name, QStringLiteral("Default"));
  EXPECT_TRUE(change.tracks.isEmpty());
  EXPECT_EQ(change.deckAIndex, -1);
}

TEST(Playlists, ResetForEvent) {
  FillerEventReset reset = resetFillerMusicForEvent({{QStringLiteral("Default"), kTracks}}, {kTracks[1]});
  EXPECT_EQ(reset.deckAIndex, 0);
  EXPECT_EQ(reset.deckBIndex, 0);
  EXPECT_EQ(reset.mode, QStringLiteral("manual"));
  EXPECT_DOUBLE_EQ(reset.volume, 0.45);
  reset = resetFillerMusicForEvent({}, {});
  EXPECT_TRUE(reset.playlists.contains("Default"));
  EXPECT_EQ(reset.deckAIndex, -1);
  EXPECT_EQ(reset.deckBIndex, -1);
}

TEST(Playlists, AddingTracks) {
  FillerTrackAddition add = addFillerTrackIfNew("/M/A.mp3", kTracks, 1, false);
  EXPECT_TRUE(add.alreadyPresent);
  EXPECT_EQ(add.message, QStringLiteral("Music track is already in the playlist"));
  add = addFillerTrackState("/M/A.mp3", kTracks, 1, true);
  EXPECT_TRUE(add.added && add.switchToManual);
  EXPECT_EQ(add.firstAddedIndex, 2);
  add = addFillerTrackState("/m/b.mp3", kTracks, 1, true);
  EXPECT_FALSE(add.added);
  EXPECT_EQ(add.firstAddedIndex, 1);
  EXPECT_TRUE(add.message.isEmpty());

  const struct {
    QStringList tracks;
    int deckA;
    int expected;
  } deckCases[] = {{{}, -1, 0}, {kTracks, -1, -1}, {kTracks, 1, 1}, {kTracks, 7, 2}};
  for (const auto& c : deckCases)
    EXPECT_EQ(addFillerTrackIfNew("/m/new.mp3", c.tracks, c.deckA, false).deckAIndex, c.expected) << c.deckA;

  QStringList full;
  for (int i = 0; i < 10000; ++i) full << QStringLiteral("/m/%1.mp3").arg(i);
  add = addFillerTrackIfNew("/m/new.mp3", full, 0, false);
  EXPECT_TRUE(add.full);
  EXPECT_EQ(add.message, QStringLiteral("Music playlist is full"));
  EXPECT_TRUE(addFillerTrackState("/m/new.mp3", full, 0, false).full);

  add = addFillerTracksState({"/m/c.mp3", "/M/B.MP3", "/m/C.mp3", "/m/d.mp3"}, {}, -1, true);
  EXPECT_EQ(add.tracks, (QStringList{"/m/c.mp3", "/M/B.MP3", "/m/d.mp3"}));
  EXPECT_EQ(add.firstAddedIndex, 0);
  EXPECT_EQ(add.deckAIndex, 0);
  EXPECT_TRUE(add.switchToManual);
  EXPECT_EQ(add.message, QStringLiteral("Added 3 Music tracks"));
  add = addFillerTracksState({"/M/B.MP3"}, kTracks, 1, true);
  EXPECT_FALSE(add.added || add.switchToManual);
  EXPECT_EQ(add.firstAddedIndex, -1);

  full.removeLast();
  add = addFillerTracksState({"/m/x.mp3", "/m/y.mp3"}, full, 0, false);
  EXPECT_EQ(add.addedCount, 1);
  EXPECT_EQ(add.tracks.size(), 10000);
}

TEST(Playlists, RemovingTracks) {
  const struct {
    const char* name;
    QVariantList indices;
    int count;
    int deckA;
    int deckB;
    QList<int> removed;
    bool deckRemoved;
    int newA;
    int newB;
    int replacement;
  } cases[] = {
      {"duplicates and out of range", {4, 1, 4, 9}, 5, 3, -1, {4, 1}, false, 2, -1, -1},
      {"deck A's track", {2}, 5, 2, 4, {2}, true, -1, 3, 2},
      {"deck B's track, A empty", {4}, 5, -1, 4, {4}, true, -1, -1, 3},
      {"everything", {0, 1}, 2, 0, 1, {1, 0}, true, -1, -1, -1},
      {"non-numbers and fractions", {QStringLiteral("1"), 1.5, -1, QVariant(), 2.0}, 5, 0, 1, {2}, false, 0, 1, -1},
      {"nothing valid", {QStringLiteral("x"), 7}, 5, 0, 1, {}, false, 0, 1, -1},
  };
  for (const auto& c : cases) {
    const FillerTrackRemoval removal = removeFillerTracksState(c.indices, c.count, c.deckA, c.deckB);
    EXPECT_EQ(removal.changed, !c.removed.isEmpty()) << c.name;
    EXPECT_EQ(removal.removedIndices, c.removed) << c.name;
    EXPECT_EQ(removal.deckTrackRemoved, c.deckRemoved) << c.name;
    EXPECT_EQ(removal.newDeckAIndex, c.newA) << c.name;
    EXPECT_EQ(removal.newDeckBIndex, c.newB) << c.name;
    EXPECT_EQ(removal.replacementDeckAIndex, c.replacement) << c.name;
  }
  EXPECT_EQ(removeFillerTracksState({1}, 3, 0, 2).message, QStringLiteral("Removed Music track"));
  EXPECT_EQ(removeFillerTracksState({0, 1}, 3, -1, -1).message, QStringLiteral("Removed 2 Music tracks"));
}

TEST(Playlists, MovingTracks) {
  FillerTrackMove move = moveFillerTrackState(1, 1, 3, 1, 2);
  EXPECT_TRUE(move.moved);
  EXPECT_EQ(move.toIndex, 2);
  EXPECT_EQ(move.newDeckAIndex, 2);
  EXPECT_EQ(move.newDeckBIndex, 1);
  EXPECT_EQ(move.message, QStringLiteral("Moved Music track"));
  EXPECT_FALSE(moveFillerTrackState(0, -1, 3, 0, 1).moved);
  EXPECT_FALSE(moveFillerTrackState(2, 5, 3, 0, 1).moved);
  EXPECT_FALSE(moveFillerTrackState(1, 0, 3, 0, 1).moved);
  EXPECT_FALSE(moveFillerTrackState(-1, 1, 3, 0, 1).moved);
}

TEST(Playlists, ImportCheckAndDeckLists) {
  EXPECT_TRUE(fillerImportStillValid("A", kTracks, "A", kTracks, true).valid);
  EXPECT_EQ(fillerImportStillValid("B", kTracks, "A", kTracks, true).message,
            QStringLiteral("Playlist changed; folder import cancelled"));
  EXPECT_EQ(fillerImportStillValid("A", {kTracks[1], kTracks[0]}, "A", kTracks, false).message,
            QStringLiteral("Playlist changed; deck import cancelled"));

  const QStringList tracks{"/m/a.mp3", "/m/b.mp3", "/m/c.mp3", "/m/b.mp3"};
  EXPECT_EQ(fillerDeckTracks(tracks, {"/m/a.mp3"}), (QStringList{"/m/b.mp3", "/m/c.mp3", "/m/b.mp3"}));
  EXPECT_EQ(fillerPlaylistIndexForDeckTrack(tracks, {"/m/a.mp3"}, 2), 1);
  EXPECT_EQ(fillerPlaylistIndexForDeckTrack(tracks, {"/m/a.mp3"}, 3), -1);
  EXPECT_EQ(fillerPlaylistIndexForDeckTrack(tracks, {}, -1), -1);
}

}  // namespace
}  // namespace kolo::music
