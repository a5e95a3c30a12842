// The running event captured as a venue repository and restored from one,
// on a real core.
#include "../profiles_state_fixture.h"

#include <QJsonDocument>

namespace kolo::qtquick {
namespace {

using VenueRepositoryState = ProfilesStateTest;

TEST_F(VenueRepositoryState, CaptureThenRestoreGivesTheSameShow) {
  startShow();
  const QJsonObject captured = access_->captureVenueSnapshot();
  EXPECT_EQ(captured.value("singers").toArray().size(), 2);
  EXPECT_EQ(captured.value("queue").toArray().size(), 2);
  EXPECT_EQ(captured.value("current").toObject(), QJsonObject());
  const QJsonObject performed = captured.value("history").toArray().at(0).toObject();
  EXPECT_EQ(performed.value("singer").toString(), "Ann");
  EXPECT_EQ(performed.value("path").toString(), "/media/Song.mp3");
  EXPECT_DOUBLE_EQ(performed.value("playedAt").toDouble(), 1700000000.25);
  EXPECT_FALSE(captured.contains("removedSingerQueues"));

  const int bo = kolo_core_singer_id(core(), 1);
  access_->selectSinger(bo);
  access_->applyVenueRepository(captured);
  EXPECT_EQ(singerNames(), (QStringList{"Ann", "Bo"}));
  EXPECT_EQ(kolo_core_queue_count(core()), 2);
  EXPECT_EQ(kolo_core_history_count(core()), 1);
  EXPECT_EQ(access_->selectedSingerId(), kolo_core_singer_id(core(), 1)) << "the stored selection follows its singer";
  EXPECT_FALSE(access_->canUndo());

  QJsonObject again = access_->captureVenueSnapshot().value("history").toArray().at(0).toObject();
  again.remove("singerId");  // a restore gives singers new ids
  QJsonObject before = performed;
  before.remove("singerId");
  EXPECT_EQ(again, before);
}

TEST_F(VenueRepositoryState, BlankSingersAndSongZeroAreLeftOut) {
  const int song = addSong("Song");
  const QJsonObject repository = QJsonDocument::fromJson(QStringLiteral(R"({
      "singers":[{"id":1,"name":"  "},{"id":2,"name":" Cy "}],
      "queue":[{"singerId":1,"songId":%1},{"singerId":2,"songId":0},{"singerId":2,"songId":%1},{"singerId":9,"songId":%1}],
      "current":{"singerId":1,"songId":%1},
      "history":[{"singerId":1,"songId":%1,"singer":"x","path":"/a.mp3","playedAt":1},
                 {"singerId":2,"songId":0,"singer":"Cy","title":"T","artist":"A","path":"/b.mp3","playedAt":2}]})")
                                                             .arg(song)
                                                             .toUtf8())
                                     .object();
  access_->applyVenueRepository(repository);
  EXPECT_EQ(singerNames(), QStringList{"Cy"});
  EXPECT_EQ(kolo_core_queue_count(core()), 1);
  EXPECT_EQ(kolo_core_current_song_id(core()), 0);
  ASSERT_EQ(kolo_core_history_count(core()), 1) << "history of a restored singer goes in whatever its song id";
  EXPECT_STREQ(kolo_core_history_entry_path(core(), 0), "/b.mp3");
}

}  // namespace
}  // namespace kolo::qtquick
