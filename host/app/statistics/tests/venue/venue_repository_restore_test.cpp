#include "statistics/venue_repository_restore.h"

#include "statistics/statistics_history_rows.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <memory>

namespace kolo::statistics {
namespace {

using CoreHandle = std::unique_ptr<kolo_core, decltype(&kolo_core_destroy)>;

struct Fixture {
  CoreHandle core{kolo_core_create(), &kolo_core_destroy};
  qint32 songs[2] = {};
  Fixture() {
    songs[0] = kolo_core_add_song(core.get(), "/media/One.mp3", "One", "Band", "mp3");
    songs[1] = kolo_core_add_song(core.get(), "/media/Two.mp3", "Two", "Band", "mp3");
    kolo_core_add_singer(core.get(), "Left over");
  }
  kolo_core* get() const { return core.get(); }
};

QJsonObject object(std::initializer_list<QPair<QString, QJsonValue>> members) {
  QJsonObject out;
  for (const auto& [name, value] : members) out.insert(name, value);
  return out;
}

QString singerName(kolo_core* core, qint32 id) {
  for (int i = 0; i < kolo_core_singer_count(core); ++i)
    if (kolo_core_singer_id(core, i) == id) return QString::fromUtf8(kolo_core_singer_name(core, i));
  return {};
}

TEST(VenueRepositoryRestore, RestoresThroughTheIdMapAndDropsWhatDoesNotMap) {
  const Fixture f;
  const QJsonObject repository = object({
      {QStringLiteral("singers"),
       QJsonArray{object({{QStringLiteral("id"), 3}, {QStringLiteral("name"), QStringLiteral(" Marta ")}}),
                  object({{QStringLiteral("id"), 7}, {QStringLiteral("name"), QStringLiteral("Bob")}}),
                  object({{QStringLiteral("id"), 8}, {QStringLiteral("name"), QStringLiteral("   ")}}),
                  object({{QStringLiteral("id"), -2}, {QStringLiteral("name"), QStringLiteral("Ola")}}),
                  QStringLiteral("not an object")}},
      {QStringLiteral("queue"),
       QJsonArray{object({{QStringLiteral("singerId"), 3}, {QStringLiteral("songId"), f.songs[0]}}),
                  object({{QStringLiteral("singerId"), 9}, {QStringLiteral("songId"), f.songs[0]}}),
                  object({{QStringLiteral("singerId"), 8}, {QStringLiteral("songId"), f.songs[0]}}),
                  object({{QStringLiteral("singerId"), 7}, {QStringLiteral("songId"), 0}}),
                  object({{QStringLiteral("singerId"), -2}, {QStringLiteral("songId"), f.songs[1]}}),
                  object({{QStringLiteral("singerId"), 7}, {QStringLiteral("songId"), 999}})}},
      {QStringLiteral("current"), object({{QStringLiteral("singerId"), 7}, {QStringLiteral("songId"), f.songs[1]}})},
      {QStringLiteral("history"),
       QJsonArray{object({{QStringLiteral("singerId"), 3},
                          {QStringLiteral("songId"), f.songs[1]},
                          {QStringLiteral("singer"), QStringLiteral("Marta")},
                          {QStringLiteral("playedAt"), 1000}}),
                  object({{QStringLiteral("singerId"), 7},
                          {QStringLiteral("path"), QStringLiteral("/elsewhere/Three.mp3")},
                          {QStringLiteral("title"), QStringLiteral("Three")},
                          {QStringLiteral("artist"), QStringLiteral("Other")},
                          {QStringLiteral("singer"), QStringLiteral("Bob")},
                          {QStringLiteral("playedAt"), 2000}}),
                  object({{QStringLiteral("singerId"), 8}, {QStringLiteral("songId"), f.songs[0]}})}},
  });

  const VenueRestoreCounts counts = restoreVenueRepository(f.get(), repository, 7);
  kolo_core* core = f.get();
  EXPECT_EQ(counts.singers, 3);
  EXPECT_EQ(kolo_core_singer_count(core), 3);  // "Left over" is gone
  EXPECT_EQ(singerName(core, counts.mappedSingerId), QStringLiteral("Bob"));

  ASSERT_EQ(counts.queueEntries, 2);
  ASSERT_EQ(kolo_core_queue_count(core), 2);
  EXPECT_EQ(singerName(core, kolo_core_queue_entry_singer_id(core, 0)), QStringLiteral("Marta"));
  EXPECT_EQ(singerName(core, kolo_core_queue_entry_singer_id(core, 1)), QStringLiteral("Ola"));

  EXPECT_TRUE(counts.currentRestored);
  EXPECT_EQ(kolo_core_current_song_id(core), f.songs[1]);
  EXPECT_EQ(kolo_core_current_singer_id(core), counts.mappedSingerId);

  ASSERT_EQ(counts.historyEntries, 2);
  ASSERT_EQ(kolo_core_history_count(core), 2);
  EXPECT_EQ(kolo_core_history_entry_song_id(core, 0), f.songs[1]);
  EXPECT_DOUBLE_EQ(kolo_core_history_entry_played_at(core, 0), 1000);
  EXPECT_STREQ(kolo_core_history_entry_title(core, 1), "Three");
  EXPECT_STREQ(kolo_core_history_entry_artist(core, 1), "Other");
  EXPECT_STREQ(kolo_core_history_entry_singer_name(core, 1), "Bob");

  // The restored history is what the statistics read back.
  const QList<StatisticsHistoryRow> rows = readStatisticsHistoryRows(core);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].singer, QStringLiteral("Bob"));
  EXPECT_EQ(rows[1].artist, QStringLiteral("Other"));
  EXPECT_EQ(rows[1].title, QStringLiteral("Three"));
  EXPECT_DOUBLE_EQ(rows[1].playedAt, 2000);
  const QList<PerformanceSyncRow> syncRows = readPerformanceSyncRows(core);
  ASSERT_EQ(syncRows.size(), 2);
  EXPECT_EQ(syncRows[0].singer, QStringLiteral("Marta"));
  EXPECT_TRUE(readStatisticsHistoryRows(nullptr).isEmpty());
}

TEST(VenueRepositoryRestore, SelectedSingerAndEmptyRepositories) {
  struct Case {
    const char* name;
    QJsonObject repository;
    qint32 selected;
    QString expectedSinger;  // empty: answer 0
  };
  const QJsonArray duplicate{object({{QStringLiteral("id"), 5}, {QStringLiteral("name"), QStringLiteral("First")}}),
                             object({{QStringLiteral("id"), 5}, {QStringLiteral("name"), QStringLiteral("Second")}})};
  const QList<Case> cases{
      {"no singers member", {}, 7, {}},
      {"unmapped selection", object({{QStringLiteral("singers"), duplicate}}), 6, {}},
      {"last of a duplicate id wins", object({{QStringLiteral("singers"), duplicate}}), 5, QStringLiteral("Second")},
      {"singers not an array", object({{QStringLiteral("singers"), QStringLiteral("x")}}), 0, {}},
  };
  for (const Case& c : cases) {
    const Fixture f;
    const VenueRestoreCounts counts = restoreVenueRepository(f.get(), c.repository, c.selected);
    EXPECT_EQ(singerName(f.get(), counts.mappedSingerId), c.expectedSinger) << c.name;
    if (c.expectedSinger.isEmpty()) {
      EXPECT_EQ(counts.mappedSingerId, 0) << c.name;
    }
    EXPECT_EQ(kolo_core_queue_count(f.get()), 0) << c.name;
    EXPECT_EQ(kolo_core_history_count(f.get()), 0) << c.name;
  }
  EXPECT_EQ(restoreVenueRepository(nullptr, {}, 1).mappedSingerId, 0);
}

}  // namespace
}  // namespace kolo::statistics
