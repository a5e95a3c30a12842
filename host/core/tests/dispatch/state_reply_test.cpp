#include "dispatch/state_reply.h"
#include "dispatch_fixture.h"

#include <gtest/gtest.h>

namespace kolo::core {
namespace {

using testing::Dispatch;
using testing::field;

SongRecord librarySong(const std::string& path) {
  SongRecord song;
  song.path = path;
  song.title = "Title \"1\"";
  song.artist = "Artist";
  song.format = "mp3";
  song.cdgPath = "";
  return song;
}

TEST(StateReply, EmptyEvent) {
  Dispatch d;
  const OperationResult result = d.run("state");
  EXPECT_EQ(result.statusCode, 200);
  EXPECT_EQ(result.message, "State captured");
  EXPECT_EQ(result.json,
            "{\"status\":\"ok\",\"playback\":{\"status\":\"stopped\",\"musicVolume\":0.85},"
            "\"library\":{\"songCount\":0},\"singers\":[],\"queue\":[],\"current\":null,\"history\":[],"
            "\"truncated\":{\"singers\":false,\"queue\":false,\"history\":false},"
            "\"operatorHistory\":{\"undoCount\":0,\"redoCount\":0,\"transactionOpen\":false,"
            "\"deltaBytes\":" +
                std::to_string(d.history.deltaBytes()) +
                ",\"residentBytes\":" + std::to_string(d.history.residentBytes()) + "}}");
  for (const char* key : {"songCount", "singerCount", "queueCount", "historyCount"}) {
    EXPECT_EQ(field(result, key), "0") << key;
  }
  EXPECT_EQ(field(result, "playbackStatus"), "stopped");
  EXPECT_EQ(field(result, "undoCount"), "0");

  d.withHistory = false;
  const OperationResult bare = d.run("state");
  EXPECT_EQ(bare.json.find("operatorHistory"), std::string::npos);
  EXPECT_EQ(field(bare, "undoCount"), "<absent>");
  EXPECT_EQ(field(bare, "redoCount"), "<absent>");
}

TEST(StateReply, EntriesWithSongsPartnersAndPlayTimes) {
  Dispatch d;
  const int32_t song = d.state.upsertSong(librarySong("/m/a.mp3"));
  const int32_t ann = d.state.addSinger("Ann");
  const int32_t bob = d.state.addSinger("Bob");
  const int32_t cy = d.state.addSinger("Cy");
  const int32_t queued = d.state.enqueueForSinger(song, ann);
  ASSERT_TRUE(d.state.setQueueEntryPartners(queued, std::vector<int32_t>{0, bob, 0, cy}) ||
              d.state.setQueueEntryPartners(queued, std::vector<int32_t>{bob, cy}));
  ASSERT_TRUE(d.state.restoreHistoryEntry(song, bob, "Bob", 1765470000.25));
  d.state.setMusicVolume(0.3333333);

  const std::string json = d.run("state").json;
  EXPECT_NE(json.find("\"musicVolume\":0.333333}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"singers\":[{\"id\":1,\"name\":\"Ann\"},{\"id\":2,\"name\":\"Bob\"},"),
            std::string::npos);
  EXPECT_NE(json.find("\"queue\":[{\"id\":1,\"singerId\":1,\"singer\":\"Ann\",\"song\":{\"id\":1,"
                      "\"path\":\"/m/a.mp3\",\"title\":\"Title \\\"1\\\"\",\"artist\":\"Artist\","
                      "\"format\":\"mp3\",\"karaokeProvider\":\"\",\"cdgPath\":\"\"},\"partners\":["),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"singerId\":2,\"singer\":\"Bob\"}"), std::string::npos);
  EXPECT_NE(json.find("{\"singerId\":3,\"singer\":\"Cy\"}]}]"), std::string::npos);
  // The play time keeps every digit.
  EXPECT_NE(json.find("\"history\":[{\"id\":1,\"singerId\":2,\"singer\":\"Bob\","
                      "\"playedAt\":1765470000.25,\"song\":{"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"cdgPath\":\"\"}}],\"truncated\""), std::string::npos) << json;
}

TEST(StateReply, ListsStopAtOneThousand) {
  for (const size_t singers : {size_t{1000}, size_t{1001}}) {
    Dispatch d;
    for (size_t i = 0; i < singers; ++i) d.state.addSinger(std::to_string(i).append("S"));
    const OperationResult result = d.run("state");
    size_t objects = 0;
    for (size_t at = result.json.find("{\"id\":"); at != std::string::npos;
         at = result.json.find("{\"id\":", at + 1)) {
      ++objects;
    }
    EXPECT_EQ(objects, 1000u);
    EXPECT_NE(result.json.find(singers > 1000 ? "\"truncated\":{\"singers\":true,"
                                              : "\"truncated\":{\"singers\":false,"),
              std::string::npos);
    EXPECT_EQ(field(result, "singerCount"), std::to_string(singers));
  }
}

TEST(StateReply, PlaybackStatusNames) {
  EXPECT_EQ(playbackStatusName(0), "stopped");
  EXPECT_EQ(playbackStatusName(1), "playing");
  EXPECT_EQ(playbackStatusName(2), "paused");
  EXPECT_EQ(playbackStatusName(3), "unknown");
}

}  // namespace
}  // namespace kolo::core
