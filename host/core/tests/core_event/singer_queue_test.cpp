#include "event_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kolo::core {
namespace {

using testing::SmallEvent;

struct Revisions {
  uint64_t singers, queue, history;
  friend bool operator==(const Revisions&, const Revisions&) = default;
};

Revisions revisions(const EventState& s) {
  return {s.singersRevision(), s.queueRevision(), s.historyRevision()};
}

TEST(Singers, NamesAreCleaned) {
  SmallEvent e;
  const int32_t blank = e.state.addSinger(" \x01\t ");
  ASSERT_NE(blank, 0);
  EXPECT_EQ(e.state.findSinger(blank)->name, "Singer");
  EXPECT_EQ(e.state.findSinger(e.state.addSinger(" \x01\t "))->name, "Singer");  // no numbering
  EXPECT_FALSE(e.state.updateSinger(blank, "\x7f "));
  EXPECT_EQ(e.state.findSinger(blank)->name, "Singer");
  EXPECT_TRUE(e.state.updateSinger(blank, " Ann\n"));
  EXPECT_EQ(e.state.findSinger(blank)->name, "Ann");
}

TEST(Singers, RenameReachesQueueAndCurrentButNotHistory) {
  SmallEvent e;
  const int32_t ann = e.state.addSinger("Ann");
  const int32_t bob = e.state.addSinger("Bob");
  const int32_t q1 = e.state.enqueueForSinger(e.songA, ann);
  e.state.enqueueForSinger(e.songB, bob);
  const int32_t partners[] = {bob};
  ASSERT_TRUE(e.state.setQueueEntryPartners(q1, partners));
  ASSERT_TRUE(e.state.advance());  // Ann's entry is current
  ASSERT_TRUE(e.state.restoreHistoryEntry(e.songA, bob, "", 10.0));
  ASSERT_TRUE(e.state.updateSinger(bob, "Robert"));
  EXPECT_EQ(e.state.current()->partnerNames[0], "Robert");
  EXPECT_EQ(e.state.queue()[0].singerName, "Robert");
  EXPECT_EQ(e.state.history()[0].singerName, "Bob");
}

TEST(Singers, DeleteClosesPartnerGapsAndStopsTheCurrentEntry) {
  SmallEvent e;
  int32_t ids[10] = {};
  for (int i = 1; i <= 9; ++i) ids[i] = e.state.addSinger("S" + std::to_string(i));
  const int32_t entry = e.state.enqueueForSinger(e.songA, ids[1]);
  const int32_t partners[] = {ids[5], ids[7], ids[9]};
  ASSERT_TRUE(e.state.setQueueEntryPartners(entry, partners));
  ASSERT_TRUE(e.state.deleteSinger(ids[7]));
  EXPECT_EQ(e.state.queue()[0].partnerIds, (PartnerIds{ids[5], ids[9], 0, 0}));
  EXPECT_EQ(e.state.queue()[0].partnerNames, (PartnerNames{"S5", "S9", "", ""}));

  ASSERT_TRUE(e.state.advance());
  ASSERT_TRUE(e.state.play());
  e.state.enqueueForSinger(e.songB, ids[2]);
  ASSERT_TRUE(e.state.advance());  // S1's song goes to the history
  ASSERT_TRUE(e.state.play());
  ASSERT_TRUE(e.state.deleteSinger(ids[2]));
  EXPECT_FALSE(e.state.current());
  EXPECT_EQ(e.state.playbackState().status, kStopped);
  ASSERT_TRUE(e.state.deleteSinger(ids[1]));
  EXPECT_EQ(e.state.history().size(), 1u);
  EXPECT_EQ(e.state.history()[0].singerId, ids[1]);
}

TEST(Singers, MoveBefore) {
  const struct {
    const char* name;
    int moving;  // index 0..2 or 9 for an unknown id
    int before;  // index, -1 for 0 (the end), 9 for unknown
    bool result;
    std::vector<int> order;
  } cases[] = {
      {"to the front", 2, 0, true, {2, 0, 1}},
      {"to the end", 0, -1, true, {1, 2, 0}},
      {"before itself", 1, 1, true, {0, 1, 2}},
      {"unknown before-singer", 0, 9, false, {0, 1, 2}},
      {"unknown singer", 9, 0, false, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SmallEvent e;
    const int32_t ids[] = {e.state.addSinger("A"), e.state.addSinger("B"), e.state.addSinger("C")};
    auto id = [&](int i) { return i == 9 ? 99 : i < 0 ? 0 : ids[i]; };
    const uint64_t before = e.state.singersRevision();
    EXPECT_EQ(e.state.moveSingerBefore(id(c.moving), id(c.before)), c.result) << c.name;
    std::vector<int32_t> expected;
    for (int i : c.order) expected.push_back(ids[i]);
    EXPECT_EQ(e.singerIds(), expected) << c.name;
    EXPECT_EQ(e.state.singersRevision(), before + 1) << c.name;
  }
}

TEST(Queue, EnqueueMakesANewSingerEachTimeAndLeavesNoOrphan) {
  SmallEvent e;
  EXPECT_NE(e.state.enqueue(e.songA, "Ann"), 0);
  EXPECT_NE(e.state.enqueue(e.songB, "Ann"), 0);
  ASSERT_EQ(e.state.singers().size(), 2u);
  EXPECT_NE(e.state.singers()[0].id, e.state.singers()[1].id);

  const IdCounters before = e.state.idCounters();
  EXPECT_EQ(e.state.enqueue(99, "Cy"), 0);
  EXPECT_EQ(e.state.singers().size(), 2u);
  EXPECT_EQ(e.state.idCounters().nextSingerId, before.nextSingerId);
}

TEST(Queue, EnqueueRollsBackTheSingerWhenQueueingFails) {
  SmallEvent e;
  // A full queue is caught by the pre-check; an exhausted entry id as well.
  e.state.raiseIdCounters(IdCounters{1, 1, 2147483647, 1});
  const Revisions before = revisions(e.state);
  EXPECT_EQ(e.state.enqueue(e.songA, "Ann"), 0);
  EXPECT_TRUE(e.state.singers().empty());
  EXPECT_EQ(e.state.idCounters().nextSingerId, 1);
  EXPECT_EQ(revisions(e.state), before);
}

TEST(Queue, MovesWithinASingersEntries) {
  // Letters name singers; digits count each singer's entries.
  const struct {
    const char* name;
    const char* op;
    int entry;  // position in the starting queue A1 B1 A2 B2 A3
    int32_t direction;
    bool result;
    const char* after;
  } cases[] = {
      {"A3 to the top", "top", 4, 0, true, "A3 B1 A1 B2 A2"},
      {"A1 to the top stays", "top", 0, 0, false, "A1 B1 A2 B2 A3"},
      {"A2 earlier", "move", 2, -1, true, "A2 B1 A1 B2 A3"},
      {"A2 later by five moves one step", "move", 2, 5, true, "A1 B1 A3 B2 A2"},
      {"direction 0", "move", 2, 0, false, "A1 B1 A2 B2 A3"},
      {"B2 later has no partner", "move", 3, 1, false, "A1 B1 A2 B2 A3"},
      {"A1 earlier has no partner", "move", 0, -1, false, "A1 B1 A2 B2 A3"},
  };
  for (const auto& c : cases) {
    SmallEvent e;
    const int32_t a = e.state.addSinger("A");
    const int32_t b = e.state.addSinger("B");
    std::vector<int32_t> ids;
    for (int32_t owner : {a, b, a, b, a}) ids.push_back(e.state.enqueueForSinger(e.songA, owner));
    std::map<int32_t, std::string> label = {{ids[0], "A1"}, {ids[1], "B1"}, {ids[2], "A2"},
                                            {ids[3], "B2"}, {ids[4], "A3"}};
    const uint64_t revision = e.state.queueRevision();
    const bool moved = std::string(c.op) == "top" ? e.state.moveQueuedEntryToTop(ids[c.entry])
                                                 : e.state.moveQueuedEntry(ids[c.entry], c.direction);
    EXPECT_EQ(moved, c.result) << c.name;
    std::string order;
    for (int32_t id : e.queueIds()) order += (order.empty() ? "" : " ") + label[id];
    EXPECT_EQ(order, c.after) << c.name;
    EXPECT_GT(e.state.queueRevision(), revision) << c.name;
  }
}

TEST(Queue, MoveToTopRaisesTheRevisionPerStepAndOnceMore) {
  SmallEvent e;
  const int32_t a = e.state.addSinger("A");
  std::vector<int32_t> ids;
  for (int i = 0; i < 4; ++i) ids.push_back(e.state.enqueueForSinger(e.songA, a));
  const uint64_t revision = e.state.queueRevision();
  ASSERT_TRUE(e.state.moveQueuedEntryToTop(ids[3]));
  EXPECT_EQ(e.state.queueRevision(), revision + 4);
  EXPECT_FALSE(e.state.moveQueuedEntryToTop(999));
  EXPECT_EQ(e.state.queueRevision(), revision + 5);
}

TEST(Queue, MoveToSingerBefore) {
  const struct {
    const char* name;
    int entry;   // position in A1 B1 A2
    int singer;  // 0 A, 1 B, 2 C (no entries), 9 unknown
    int before;  // position, -1 for 0
    bool result;
    const char* after;  // owners in order
  } cases[] = {
      {"to B after its last", 0, 1, -1, true, "B B A"},
      {"to C at the end", 0, 2, -1, true, "B A C"},
      {"within A before A1", 2, 0, 0, true, "A A B"},
      {"before an entry of another singer", 0, 1, 2, false, "A B A"},
      {"unknown singer", 0, 9, -1, false, "A B A"},
      {"before itself", 1, 0, 1, true, "A B A"},
  };
  for (const auto& c : cases) {
    SmallEvent e;
    const int32_t singers[] = {e.state.addSinger("A"), e.state.addSinger("B"), e.state.addSinger("C")};
    std::vector<int32_t> ids = {e.state.enqueueForSinger(e.songA, singers[0]),
                                e.state.enqueueForSinger(e.songA, singers[1]),
                                e.state.enqueueForSinger(e.songB, singers[0])};
    const int32_t singer = c.singer == 9 ? 99 : singers[c.singer];
    const int32_t before = c.before < 0 ? 0 : ids[c.before];
    EXPECT_EQ(e.state.moveQueuedEntryToSingerBefore(ids[c.entry], singer, before), c.result) << c.name;
    std::string owners;
    for (const QueueEntry& q : e.state.queue()) owners += (owners.empty() ? "" : " ") + q.singerName;
    EXPECT_EQ(owners, c.after) << c.name;
    auto sorted = e.queueIds();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, ids) << c.name << ": ids survive the move";
  }
}

TEST(Queue, ReassigningToAPartnerDropsThePartner) {
  SmallEvent e;
  const int32_t a = e.state.addSinger("A");
  const int32_t b = e.state.addSinger("B");
  const int32_t c = e.state.addSinger("C");
  const int32_t entry = e.state.enqueueForSinger(e.songA, a);
  const int32_t partners[] = {b, c};
  ASSERT_TRUE(e.state.setQueueEntryPartners(entry, partners));
  ASSERT_TRUE(e.state.moveQueuedEntryToSingerBefore(entry, b, 0));
  EXPECT_EQ(e.state.queue()[0].partnerIds, (PartnerIds{c, 0, 0, 0}));
  EXPECT_EQ(e.state.queue()[0].singerName, "B");
}

TEST(Queue, PartnersAndIdentity) {
  SmallEvent e;
  const int32_t a = e.state.addSinger("A");
  const int32_t b = e.state.addSinger("B");
  const int32_t entry = e.state.enqueueForSinger(e.songA, a);
  const int32_t zipEntry = e.state.enqueueForSinger(e.songZip, a);
  const struct {
    const char* name;
    std::vector<int32_t> ids;
    bool result;
  } cases[] = {
      {"owner as partner", {a}, false},
      {"unknown partner", {77}, false},
      {"repeated partner", {b, b}, false},
      {"five partners", {b, 0, 0, 0, 0}, false},
      {"one partner", {b}, true},
      {"the same again", {b}, false},
      {"none", {}, true},
  };
  for (const auto& c : cases) {
    const uint64_t revision = e.state.queueRevision();
    EXPECT_EQ(e.state.setQueueEntryPartners(entry, c.ids), c.result) << c.name;
    EXPECT_EQ(e.state.queueRevision(), revision + (c.result ? 1 : 0)) << c.name;
  }
  auto zip = std::make_shared<const KaraokeZipIdentity>(
      KaraokeZipIdentity{{"c.mp3", 1, 2}, {"c.cdg", 3, 4}});
  EXPECT_FALSE(e.state.setQueueEntryArchiveIdentity(entry, zip));  // not a ZIP path
  EXPECT_FALSE(e.state.setQueueEntryArchiveIdentity(zipEntry, nullptr));
  EXPECT_TRUE(e.state.setQueueEntryArchiveIdentity(zipEntry, zip));
  EXPECT_EQ(e.state.queue()[1].song.archiveIdentity, zip);
  EXPECT_EQ(e.state.findSong(e.songZip)->archiveIdentity, nullptr);  // the library keeps its own
}

TEST(Limits, SingersAndQueue) {
  SmallEvent e;
  for (size_t i = 0; i < kMaxSingers; ++i) ASSERT_NE(e.state.addSinger("S"), 0);
  EXPECT_EQ(e.state.addSinger("S"), 0);
  EXPECT_EQ(e.state.enqueue(e.songA, "S"), 0);
  const int32_t singer = e.state.singers()[0].id;
  for (size_t i = 0; i < kMaxQueueEntries; ++i) ASSERT_NE(e.state.enqueueForSinger(e.songA, singer), 0);
  EXPECT_EQ(e.state.enqueueForSinger(e.songA, singer), 0);
}

TEST(Revisions, RiseAtTheStartEvenOnRefusal) {
  using Cmd = std::function<void(EventState&)>;
  const struct {
    const char* name;
    Cmd cmd;
    Revisions delta;
  } cases[] = {
      {"addSinger", [](EventState& s) { s.addSinger(""); }, {1, 0, 0}},
      {"updateSinger refused", [](EventState& s) { s.updateSinger(99, "x"); }, {1, 1, 0}},
      {"deleteSinger refused", [](EventState& s) { s.deleteSinger(99); }, {1, 1, 0}},
      {"moveSingerBefore refused", [](EventState& s) { s.moveSingerBefore(99, 0); }, {1, 0, 0}},
      {"enqueueForSinger refused", [](EventState& s) { s.enqueueForSinger(99, 99); }, {0, 1, 0}},
      {"removeQueuedEntry refused", [](EventState& s) { s.removeQueuedEntry(99); }, {0, 1, 0}},
      {"clearQueue", [](EventState& s) { s.clearQueue(); }, {0, 1, 0}},
      {"activate refused", [](EventState& s) { s.activateQueuedEntry(99); }, {0, 1, 0}},
      {"advance on empty", [](EventState& s) { s.advance(); }, {0, 1, 0}},
      {"previous refused", [](EventState& s) { s.previous(); }, {0, 1, 1}},
      {"replay refused", [](EventState& s) { s.replayHistoryEntry(99, 99); }, {0, 1, 0}},
      {"restoreCurrent refused", [](EventState& s) { s.restoreCurrent(99, 99); }, {0, 0, 0}},
      {"restoreHistoryEntry refused", [](EventState& s) { s.restoreHistoryEntry(99, 1, "", 0); }, {0, 0, 0}},
      {"partners refused", [](EventState& s) { s.setCurrentPartners({}); }, {0, 0, 0}},
      {"playback and volume", [](EventState& s) { s.play(); s.pause(); s.stop(); s.setMusicVolume(0.5); s.clearCurrent(); }, {0, 0, 0}},
      {"resetEvent", [](EventState& s) { s.resetEvent(); }, {1, 1, 1}},
      {"enqueue refused", [](EventState& s) { s.enqueue(99, "x"); }, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SmallEvent e;
    const Revisions before = revisions(e.state);
    c.cmd(e.state);
    const Revisions after = revisions(e.state);
    EXPECT_EQ(after.singers - before.singers, c.delta.singers) << c.name;
    EXPECT_EQ(after.queue - before.queue, c.delta.queue) << c.name;
    EXPECT_EQ(after.history - before.history, c.delta.history) << c.name;
  }
}

}  // namespace
}  // namespace kolo::core
