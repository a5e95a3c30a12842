#include "event_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kolo::core {
namespace {

using testing::SmallEvent;
using testing::song;

// An event with singers Ann and Bob, Ann's song A and Bob's song B queued.
struct TwoSingers : SmallEvent {
  int32_t ann = state.addSinger("Ann");
  int32_t bob = state.addSinger("Bob");
  int32_t annEntry = state.enqueueForSinger(songA, ann);
  int32_t bobEntry = state.enqueueForSinger(songB, bob);
};

TEST(Current, AdvanceRetiresIntoTheHistory) {
  TwoSingers e;
  ASSERT_TRUE(e.state.advance());
  EXPECT_EQ(e.state.current()->id, e.annEntry);
  ASSERT_TRUE(e.state.play());
  ASSERT_TRUE(e.state.advance());
  EXPECT_EQ(e.state.current()->id, e.bobEntry);
  EXPECT_EQ(e.state.playbackState().status, kStopped);
  ASSERT_EQ(e.state.history().size(), 1u);
  EXPECT_EQ(e.state.history()[0].singerName, "Ann");
  EXPECT_GT(e.state.history()[0].playedAt, 1.7e9);

  e.state.play();
  EXPECT_FALSE(e.state.advance());  // queue empty: Bob's song is retired all the same
  EXPECT_FALSE(e.state.current());
  EXPECT_EQ(e.state.history().size(), 2u);
  EXPECT_EQ(e.state.playbackState().status, kStopped);
}

TEST(Current, AdvanceForSinger) {
  TwoSingers e;
  ASSERT_TRUE(e.state.advanceForSinger(e.bob));
  EXPECT_EQ(e.state.current()->id, e.bobEntry);
  EXPECT_FALSE(e.state.advanceForSinger(e.bob));  // no more songs: current stays, no history
  EXPECT_EQ(e.state.current()->id, e.bobEntry);
  EXPECT_TRUE(e.state.history().empty());
  EXPECT_FALSE(e.state.advanceForSinger(99));
}

TEST(Current, ActivatePutsTheOldCurrentAtTheFront) {
  TwoSingers e;
  const int32_t annSecond = e.state.enqueueForSinger(e.songB, e.ann);
  ASSERT_TRUE(e.state.activateQueuedEntry(e.annEntry));
  ASSERT_TRUE(e.state.activateQueuedEntry(annSecond));
  EXPECT_EQ(e.queueIds(), (std::vector<int32_t>{e.annEntry, e.bobEntry}));
  EXPECT_TRUE(e.state.history().empty());
}

TEST(Current, PreviousBringsTheLastSongBack) {
  TwoSingers e;
  ASSERT_TRUE(e.state.advance());
  ASSERT_TRUE(e.state.advance());
  const int32_t next = e.state.idCounters().nextQueueEntryId;
  ASSERT_TRUE(e.state.previous());
  EXPECT_EQ(e.state.current()->id, next);
  EXPECT_EQ(e.state.current()->song.title, "A");
  EXPECT_EQ(e.queueIds(), std::vector<int32_t>{e.bobEntry});
  EXPECT_TRUE(e.state.history().empty());
}

TEST(Current, PreviousPassesOverDeletedSingersAndMissingSongs) {
  TwoSingers e;
  const int32_t cy = e.state.addSinger("Cy");
  ASSERT_TRUE(e.state.restoreHistoryEntry(e.songA, e.ann, "", 1.0));
  ASSERT_TRUE(e.state.appendHistoryRecord(song("/gone.mp3", "Gone"), e.bob, "", 2.0));
  ASSERT_TRUE(e.state.restoreHistoryEntry(e.songB, cy, "", 3.0));
  ASSERT_TRUE(e.state.deleteSinger(cy));
  ASSERT_TRUE(e.state.previous());
  EXPECT_EQ(e.state.current()->singerId, e.ann);
  EXPECT_EQ(e.state.history().size(), 2u);  // the passed-over entries stay
}

TEST(Current, Replay) {
  TwoSingers e;
  ASSERT_TRUE(e.state.restoreHistoryEntry(e.songA, e.ann, "", 1.0));
  const HistoryEntry played = e.state.history()[0];
  ASSERT_TRUE(e.state.replayHistoryEntry(played.id, e.bob));
  EXPECT_EQ(e.state.current()->singerName, "Bob");
  EXPECT_EQ(e.state.history().size(), 1u);
  const int32_t replayed = e.state.current()->id;
  e.state.play();
  ASSERT_TRUE(e.state.replayHistoryEntry(played.id, e.bob));  // same song, same singer: only stops
  EXPECT_EQ(e.state.current()->id, replayed);
  EXPECT_EQ(e.state.playbackState().status, kStopped);
  ASSERT_TRUE(e.state.replayHistoryEntry(played.id, e.ann));
  EXPECT_EQ(e.state.queue()[0].id, replayed);
  EXPECT_FALSE(e.state.replayHistoryEntry(played.id, 99));
  EXPECT_FALSE(e.state.replayHistoryEntry(999, e.ann));
}

TEST(Current, RestoreAndClearDiscardTheCurrentEntry) {
  TwoSingers e;
  ASSERT_TRUE(e.state.advance());
  const uint64_t queueRevision = e.state.queueRevision();
  ASSERT_TRUE(e.state.restoreCurrent(e.songB, e.bob));
  EXPECT_EQ(e.state.current()->singerName, "Bob");
  EXPECT_EQ(e.queueIds(), std::vector<int32_t>{e.bobEntry});
  EXPECT_TRUE(e.state.history().empty());
  EXPECT_EQ(e.state.queueRevision(), queueRevision);
  e.state.play();
  e.state.clearCurrent();
  EXPECT_FALSE(e.state.current());
  EXPECT_EQ(e.state.playbackState().status, kStopped);
}

TEST(Current, PartnersAndIdentityOnlyWhileStopped) {
  TwoSingers e;
  const int32_t partners[] = {e.bob};
  EXPECT_FALSE(e.state.setCurrentPartners(partners));
  ASSERT_TRUE(e.state.restoreCurrent(e.songZip, e.ann));
  auto zip = std::make_shared<const KaraokeZipIdentity>(
      KaraokeZipIdentity{{"c.mp3", 1, 2}, {"c.cdg", 3, 4}});
  e.state.play();
  EXPECT_FALSE(e.state.setCurrentPartners(partners));
  EXPECT_FALSE(e.state.setCurrentArchiveIdentity(zip));
  e.state.pause();
  EXPECT_FALSE(e.state.setCurrentPartners(partners));
  e.state.stop();
  EXPECT_TRUE(e.state.setCurrentPartners(partners));
  EXPECT_TRUE(e.state.setCurrentPartners(partners));  // unchanged ids still count as set
  EXPECT_EQ(e.state.current()->partnerNames[0], "Bob");
  EXPECT_TRUE(e.state.setCurrentArchiveIdentity(zip));
  EXPECT_FALSE(e.state.setCurrentArchiveIdentity(nullptr));
}

TEST(History, AppendTrimsToTheLimitAndIdsKeepRising) {
  SmallEvent e;
  for (size_t i = 0; i < kMaxHistoryEntries; ++i) {
    ASSERT_TRUE(e.state.restoreHistoryEntry(e.songA, 0, "S", 1.0));
  }
  ASSERT_TRUE(e.state.restoreHistoryEntry(e.songB, 0, "S", 2.0));
  ASSERT_EQ(e.state.history().size(), kMaxHistoryEntries);
  EXPECT_EQ(e.state.history().front().id, 2);
  EXPECT_EQ(e.state.history().back().id, 100001);
}

TEST(History, StoredRecords) {
  const struct {
    const char* name;
    std::string path;
    std::string title;
    int32_t singer;  // 1 is Ann
    std::string singerName;
    double playedAt;
    bool result;
    std::string storedTitle;
    std::string storedSinger;
  } cases[] = {
      {"library song by path", "/m/a.mp3", "", 1, "Zed", 5, true, "A", "Zed"},
      {"blank name takes the singer's", "/m/a.mp3", "", 1, " \t", 5, true, "A", "Ann"},
      {"blank name of an unknown singer", "/m/a.mp3", "", 7, "", 5, true, "A", "Singer"},
      {"unknown file takes its stem", "/x/Song.Name.mp3", "", 1, "", 5, true, "Song.Name", "Ann"},
      {"colon and backslash are name bytes", "/x/Song: Live\\2.mp3", "", 1, "", 5, true, "Song: Live\\2", "Ann"},
      {"dot file keeps its name", "/x/.hidden", "", 1, "", 5, true, ".hidden", "Ann"},
      {"no stem at all", "/x/", "", 1, "", 5, true, "Unknown song", "Ann"},
      {"given title kept", "/x/y.mp3", "Mine", 1, "", 5, true, "Mine", "Ann"},
      {"empty path", "", "T", 1, "", 5, false, "", ""},
      {"negative singer", "/x/y.mp3", "T", -1, "", 5, false, "", ""},
      {"negative time", "/x/y.mp3", "T", 1, "", -0.5, false, "", ""},
      {"infinite time", "/x/y.mp3", "T", 1, "", std::numeric_limits<double>::infinity(), false, "", ""},
  };
  for (const auto& c : cases) {
    SmallEvent e;
    ASSERT_EQ(e.state.addSinger("Ann"), 1);
    SongRecord record = song(c.path, c.title);
    record.id = 55;
    EXPECT_EQ(e.state.appendHistoryRecord(record, c.singer, c.singerName, c.playedAt), c.result)
        << c.name;
    if (!c.result) {
      EXPECT_TRUE(e.state.history().empty()) << c.name;
      continue;
    }
    const HistoryEntry& h = e.state.history().back();
    EXPECT_EQ(h.song.title, c.storedTitle) << c.name;
    EXPECT_EQ(h.singerName, c.storedSinger) << c.name;
    EXPECT_EQ(h.song.id, e.state.findSongByPath(c.path) ? e.state.findSongByPath(c.path)->id : 0)
        << c.name;
  }
}

TEST(History, Partners) {
  TwoSingers e;
  ASSERT_TRUE(e.state.restoreHistoryEntry(e.songA, e.ann, "", 1.0));
  const int32_t id = e.state.history()[0].id;
  const struct {
    const char* name;
    std::vector<HistoryPartner> pairs;
    bool result;
  } cases[] = {
      {"guest without an id", {{0, "Guest"}}, true},
      {"known singer under a stored name", {{e.bob, " Bobby "}}, true},
      {"missing name", {{e.bob, ""}}, false},
      {"owner", {{e.ann, "Ann"}}, false},
      {"repeated id", {{e.bob, "B"}, {e.bob, "B"}}, false},
      {"five", {{0, "a"}, {0, "b"}, {0, "c"}, {0, "d"}, {0, "e"}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(e.state.setHistoryPartners(id, c.pairs), c.result) << c.name;
  }
  EXPECT_EQ(e.state.history()[0].partnerNames[0], " Bobby ");  // stored as given
  EXPECT_FALSE(e.state.setHistoryPartners(999, {}));
}

TEST(Playback, StatusMachineAndVolume) {
  TwoSingers e;
  EXPECT_FALSE(e.state.play());
  e.state.pause();
  EXPECT_EQ(e.state.playbackState().status, kStopped);
  ASSERT_TRUE(e.state.advance());
  ASSERT_TRUE(e.state.play());
  e.state.pause();
  EXPECT_EQ(e.state.playbackState().status, kPaused);
  ASSERT_TRUE(e.state.play());
  EXPECT_EQ(e.state.playbackState().status, kPlaying);

  EXPECT_DOUBLE_EQ(e.state.playbackState().musicVolume, 0.85);
  const struct {
    double in;
    double out;
  } volumes[] = {{1.5, 1.0}, {-0.2, 0.0}, {std::nan(""), 0.0}, {0.3, 0.3},
                 {std::numeric_limits<double>::infinity(), 0.3}};
  for (const auto& v : volumes) {
    e.state.setMusicVolume(v.in);
    EXPECT_DOUBLE_EQ(e.state.playbackState().musicVolume, v.out) << v.in;
  }
}

TEST(Reset, KeepsCountersSongsAndVolume) {
  TwoSingers e;
  ASSERT_TRUE(e.state.advance());
  ASSERT_TRUE(e.state.advance());
  e.state.setMusicVolume(0.4);
  const IdCounters before = e.state.idCounters();
  e.state.resetEvent();
  EXPECT_TRUE(e.state.singers().empty() && e.state.queue().empty() && e.state.history().empty());
  EXPECT_FALSE(e.state.current());
  EXPECT_EQ(e.state.songs().size(), 3u);
  EXPECT_DOUBLE_EQ(e.state.playbackState().musicVolume, 0.4);
  EXPECT_EQ(e.state.addSinger("New"), before.nextSingerId);
  EXPECT_EQ(e.state.enqueueForSinger(e.songA, before.nextSingerId), before.nextQueueEntryId);
  ASSERT_TRUE(e.state.restoreHistoryEntry(e.songA, 0, "x", 1));
  EXPECT_EQ(e.state.history()[0].id, before.nextHistoryEntryId);
}

TEST(IdSpace, ExhaustedCountersRefuse) {
  TwoSingers e;
  ASSERT_TRUE(e.state.advance());
  e.state.raiseIdCounters(IdCounters{1, 2147483647, 2147483647, 2147483647});
  EXPECT_EQ(e.state.addSinger("x"), 0);
  EXPECT_FALSE(e.state.advance());  // the history cannot take the current entry
  EXPECT_EQ(e.state.current()->id, e.annEntry);
  EXPECT_FALSE(e.state.restoreCurrent(e.songA, e.ann));
  EXPECT_FALSE(e.state.restoreHistoryEntry(e.songA, e.ann, "", 1));
}

}  // namespace
}  // namespace kolo::core
