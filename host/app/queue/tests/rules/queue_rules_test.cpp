// Rotation and queue rules without a core: names, placement, id lookups and
// the texts and keys of the published rows.
#include "queue/performers.h"
#include "queue/published_rows.h"
#include "queue/queue_activation_confirmation.h"
#include "queue/queue_lookups.h"
#include "queue/rotation_placement.h"
#include "queue/singer_names.h"

#include <limits>

#include <gtest/gtest.h>

namespace kolo::queue {
namespace {

TEST(SingerNames, AddedNameAndKey) {
  EXPECT_EQ(addedSingerName(QStringLiteral("  mARY   jane\tsMITH "), true), QStringLiteral("Mary Jane Smith"));
  EXPECT_EQ(addedSingerName(QStringLiteral("  mARY   jane "), false), QStringLiteral("mARY jane"));
  EXPECT_EQ(addedSingerName(QStringLiteral(" \t "), true), QString());
  // Controls go, white space folds, case folds; the cut comes first.
  EXPECT_EQ(statisticsSingerKey(QStringLiteral(" Ma\x01ry \n  JANE ")), QStringLiteral("mary jane"));
  EXPECT_EQ(statisticsSingerKey(QString(160, u'a') + u'B'), statisticsSingerKey(QString(160, u'A') + u'c'));
}

TEST(SingerNames, StatesAndInsertModes) {
  const struct {
    const char* in;
    const char* state;
  } states[] = {{"away", "Away"}, {" AWAY ", "Away"}, {"Skipped", "Skipped"}, {"sKiPpEd", "Skipped"},
                {"", "Ready"},    {"gone", "Ready"},  {"Ready", "Ready"}};
  for (const auto& c : states) EXPECT_EQ(normalizedSingerState(QString::fromUtf8(c.in)), QString::fromUtf8(c.state)) << c.in;
  const struct {
    const char* in;
    const char* mode;
  } modes[] = {{"fair", "fair"}, {" alwaysLast ", "alwaysLast"}, {"Fair", "half"}, {"last", "half"}, {"", "half"}};
  for (const auto& c : modes)
    EXPECT_EQ(normalizeSingerRotationInsertMode(QString::fromUtf8(c.in)), QString::fromUtf8(c.mode)) << c.in;
}

TEST(RotationPlacement, HalfAndFair) {
  const struct {
    int existing;
    bool fair;
    QList<int> counts;
    int expected;
  } cases[] = {
      {0, false, {}, 0},                // the first singer stays
      {1, false, {0}, 1},               // stays second
      {2, false, {0, 0}, 1},            // A, N, B
      {3, false, {}, 2},                // half of 3 or 4: third
      {4, false, {}, 2},                // A, B, N, C, D
      {5, false, {}, 3},
      {6, false, {}, 3},
      {4, true, {2, 1, 1, 2}, 2},       // after B
      {3, true, {1, 0, 1}, 2},          // after B
      {4, true, {0, 1, 1, 1}, 1},       // after A
      {4, true, {0, 0, 0, 0}, 2},       // nobody sang yet: like half
      {3, true, {2, 2, 0}, 3},          // least-performed is last: stays at the end
  };
  for (const auto& c : cases)
    EXPECT_EQ(addSingerPlacement(c.existing, c.existing + 1, c.fair, c.counts), c.expected)
        << c.existing << (c.fair ? " fair" : " half");
  // The new singer must actually be in the rotation.
  EXPECT_EQ(addSingerPlacement(3, 3, false, {}), 3);
}

TEST(QueueLookups, OrderedIdsKeepQueueOrderOnce) {
  const QList<int> queue{3, 5, 7};
  EXPECT_EQ(orderedQueueEntryIds({7, QStringLiteral("3"), 7, -1, 0, 99}, queue), (QList<int>{3, 7}));
  EXPECT_EQ(orderedQueueEntryIds({2.5, std::numeric_limits<double>::quiet_NaN(), QStringLiteral("x"),
                                  5.0, 4294967303.0},
                                 queue),
            (QList<int>{5}));
  EXPECT_TRUE(orderedQueueEntryIds({}, queue).isEmpty());
}

TEST(Performers, SlotsEndAtTheFirstEmptyOne) {
  const QList<PartnerSlot> partnerSlots{{4, QStringLiteral("Bo")}, {0, QStringLiteral("Gone")}, {6, QStringLiteral("Cy")}};
  const QVariantMap queued = performerRecord(QStringLiteral("Al"), partnerSlots, true);
  EXPECT_EQ(queued.value("performers").toString(), QStringLiteral("Al & Bo"));
  EXPECT_EQ(queued.value("partners").toList().size(), 1);
  // A history slot keeps a partner who is no longer a singer.
  EXPECT_EQ(performerRecord(QString(), partnerSlots, false).value("performers").toString(), QStringLiteral("Bo & Gone & Cy"));
}

TEST(Performers, RepeatedNamesCarryTheirIds) {
  const QVariantList rows = partnerChoiceRows({{3, QStringLiteral("Sam")}, {5, QStringLiteral("Al")}, {9, QStringLiteral("Sam")}});
  EXPECT_EQ(rows[0].toMap().value("label").toString(), QStringLiteral("Sam (#3)"));
  EXPECT_EQ(rows[1].toMap().value("label").toString(), QStringLiteral("Al"));
  EXPECT_EQ(rows[2].toMap().value("label").toString(), QStringLiteral("Sam (#9)"));
}

TEST(PublishedRows, Texts) {
  EXPECT_EQ(singerLineText(QStringLiteral("Al"), 2), QStringLiteral("Al  (2 queued)"));
  EXPECT_EQ(queueLineText(0, QStringLiteral("Al"), {}, {}), QStringLiteral("1. Al - Untitled"));
  EXPECT_EQ(queueLineText(4, QStringLiteral("Al"), QStringLiteral("Song"), QStringLiteral("Band")),
            QStringLiteral("5. Al - Song / Band"));
  EXPECT_EQ(mediaIssueKey(QStringLiteral("a"), QStringLiteral("b")).size(), 3);
}

TEST(PublishedRows, Badges) {
  const auto badge = [](int id, const char* state, int current, int next, const char* status) {
    return singerBadge({id, QStringLiteral("x"), QString::fromUtf8(state), 0},
                       {current, next, QString::fromUtf8(status), true});
  };
  EXPECT_EQ(badge(1, "Ready", 1, 2, "playing"), QStringLiteral("LIVE"));
  EXPECT_EQ(badge(1, "Ready", 1, 2, "paused"), QStringLiteral("PAUSED"));
  EXPECT_EQ(badge(1, "Ready", 1, 1, "stopped"), QStringLiteral("NEXT"));
  EXPECT_EQ(badge(1, "Ready", 1, 2, "Playing"), QString());
  EXPECT_EQ(badge(2, "Away", 1, 2, "playing"), QStringLiteral("NEXT"));
  EXPECT_EQ(badge(3, "Away", 1, 2, "playing"), QStringLiteral("AWAY"));
  EXPECT_EQ(badge(3, "Skipped", 1, 2, "playing"), QStringLiteral("SKIP"));
}

TEST(PublishedRows, RowsAndSelectedSingerList) {
  QueueEntryView entry;
  entry.id = 11;
  entry.singerId = 2;
  entry.singer = QStringLiteral("Bo Day");
  entry.path = QStringLiteral("/m/a.mp3");
  const QVariantMap records{{QStringLiteral("bo day"), QVariantMap{{QStringLiteral("venueRegular"), true}}}};
  const QVariantMap row = queueRow(0, entry, records, 1700000000000.0, QStringLiteral("Missing"));
  EXPECT_EQ(row.value("title").toString(), QStringLiteral("Untitled"));
  EXPECT_EQ(row.value("artist").toString(), QStringLiteral("Unknown artist"));
  EXPECT_TRUE(row.value("venueRegular").toBool());
  EXPECT_EQ(row.value("singerKey").toString(), QStringLiteral("bo day"));
  EXPECT_EQ(row.value("issue").toString(), QStringLiteral("Missing"));

  QueueEntryView other = entry;
  other.id = 12;
  other.singerId = 3;
  const QVariantList queueRows{row, queueRow(1, other, {}, 0, {}), queueRow(2, entry, {}, 0, {})};
  const QVariantMap live{{QStringLiteral("id"), -9}, {QStringLiteral("number"), 1}, {QStringLiteral("queueIndex"), -1}};
  const QVariantList selected = selectedSingerQueueRows(queueRows, 2, live);
  ASSERT_EQ(selected.size(), 3);
  EXPECT_EQ(selected[0].toMap().value("id").toInt(), -9);
  EXPECT_EQ(selected[1].toMap().value("number").toInt(), 2);
  EXPECT_EQ(selected[2].toMap().value("number").toInt(), 3);
  EXPECT_EQ(selected[2].toMap().value("queueIndex").toInt(), 2);
  EXPECT_FALSE(selected[2].toMap().value("playing").toBool());
  EXPECT_EQ(selectedSingerQueueRows(queueRows, 2, {}).first().toMap().value("number").toInt(), 1);
}

}  // namespace
}  // namespace kolo::queue

namespace kolo::queue {
namespace {

TEST(QueueActivationConfirmation, WaitsForTheSamePathAndSinger) {
  QueueActivationConfirmation pending;
  EXPECT_FALSE(pending.matches(QString(), 0));  // nothing waits
  pending.setQueueEntry(0, 2, 3, false, QStringLiteral("/a.mp3"), 2);
  EXPECT_FALSE(pending.matches(QStringLiteral("/a.mp3"), 2));  // entry id 0 does not wait
  pending.setQueueEntry(7, 2, 3, true, QStringLiteral("/a.mp3"), 2);
  EXPECT_TRUE(pending.matches(QStringLiteral("/a.mp3"), 2));
  EXPECT_FALSE(pending.matches(QStringLiteral("/A.mp3"), 2));
  EXPECT_FALSE(pending.matches(QStringLiteral("/a.mp3"), 4));
  // A song list replaces the entry.
  pending.setSongList({5, 6}, 9, true, QStringLiteral("/b.mp3"), 1);
  EXPECT_TRUE(pending.hasSongList());
  EXPECT_EQ(pending.takeQueueEntry().entryId, 0);
  pending.setSongList({5, 6}, 9, true, QStringLiteral("/b.mp3"), 1);
  const auto songs = pending.takeSongList();
  EXPECT_EQ(songs.songIds, (QList<int>{5, 6}));
  EXPECT_TRUE(songs.option);
  EXPECT_FALSE(pending.matches(QStringLiteral("/b.mp3"), 1));
}

}  // namespace
}  // namespace kolo::queue
