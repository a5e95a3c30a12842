#include "../media/temp_tree.h"
#include "dispatch_fixture.h"

#include <gtest/gtest.h>

namespace kolo::core {
namespace {

using testing::Dispatch;
using testing::field;

SongRecord librarySong(const std::string& path) {
  SongRecord song;
  song.path = path;
  song.title = "T";
  song.artist = "A";
  song.format = "mp3";
  return song;
}

TEST(Dispatcher, OperationsAreListedInTheirFixedOrder) {
  Dispatch d;
  const OperationResult result = d.run("operations");
  EXPECT_EQ(result.statusCode, 200);
  EXPECT_EQ(result.message, "Operations listed");
  ASSERT_EQ(coreOperationNames().size(), 62u);
  EXPECT_EQ(result.json.rfind("{\"status\":\"ok\",\"operations\":[\"state\",\"operations\",\"add_song\",", 0), 0u);
  EXPECT_NE(result.json.find("\"operator_history_redo\",\"operator_history_clear\"]}"), std::string::npos);
}

TEST(Dispatcher, UnknownAndListedButUnansweredNamesGive404) {
  Dispatch d;
  for (const char* name : {"State", "filler_set_playlist", "app_show_window", "media_set_folder", ""}) {
    const OperationResult result = d.run(name);
    EXPECT_EQ(result.statusCode, 404) << name;
    EXPECT_EQ(result.status, "error");
    EXPECT_EQ(result.message, std::string("Unknown operation: ") + name);
  }
  d.withHistory = false;
  EXPECT_EQ(d.run("operator_history_undo").statusCode, 404);
  d.withHistory = true;
  EXPECT_EQ(d.run("operator_history_undo").statusCode, 200);
}

TEST(Dispatcher, InvalidCommandBytesAreRefusedWithTheirDiagnostics) {
  Dispatch d;
  const OperationResult empty = d.run("state", {{"", "x"}});
  EXPECT_EQ(empty.statusCode, 400);
  EXPECT_EQ(empty.message, "Invalid command bytes or size");
  EXPECT_EQ(empty.rejections.first.target, 31u);
  EXPECT_EQ(empty.rejections.first.reason, 2u);
  EXPECT_EQ(empty.json.rfind("{\"status\":\"error\",\"message\":\"Invalid command bytes or size\","
                             "\"primitiveDiagnostics\":{\"rejected\":1,\"target\":31,\"reason\":2,",
                             0),
            0u)
      << empty.json;
  EXPECT_EQ(field(empty, "primitiveDiagnostics").rfind("{\"rejected\":1,", 0), 0u);

  const struct {
    std::string operation, name, value;
  } cases[] = {
      {std::string(129, 'a'), "p", "v"},
      {std::string("st\0te", 5), "p", "v"},
      {"state", std::string(129, 'n'), "v"},
      {"state", "p", std::string(32769, 'v')},
      {"state", "p", std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    OperationRequest request{c.operation, {{c.name, c.value}}};
    const OperationResult result = runCoreCommand(request, d.state, &d.history);
    EXPECT_EQ(result.statusCode, 400);
    EXPECT_EQ(result.message, "Invalid command bytes or size");
    EXPECT_EQ(result.rejections.first.target, 31u);
  }
  EXPECT_EQ(d.run("state", {{"p", std::string(32768, 'v')}}).statusCode, 200);
}

TEST(Dispatcher, ParametersAreReadInTableOrder) {
  Dispatch d;
  const struct {
    const char* operation;
    const char* message;
  } cases[] = {
      {"enqueue", "Missing parameter: singer"},
      {"update_singer", "Missing parameter: name"},
      {"move_queued_entry_to_singer_before", "Missing parameter: singerId"},
      {"restore_history_entry", "Missing parameter: playedAt"},
      {"replay_history_entry", "Missing parameter: singerId"},
      {"restore_current", "Missing parameter: singerId"},
      {"set_music_volume", "Missing parameter: value"},
  };
  for (const auto& c : cases) {
    const OperationResult result = d.run(c.operation);
    EXPECT_EQ(result.statusCode, 400) << c.operation;
    EXPECT_EQ(result.message, c.message) << c.operation;
    EXPECT_EQ(result.json, std::string("{\"status\":\"error\",\"message\":\"") + c.message + "\"}");
  }
}

TEST(Dispatcher, IntegerParameters) {
  Dispatch d;
  const struct {
    const char* value;
    bool accepted;
  } cases[] = {{"-2147483648", true}, {"2147483647", true}, {"0", true},  {"+1", false},
               {" 1", false},         {"1 ", false},        {"2147483648", false},
               {"-2147483649", false}, {"", false},         {"-", false}, {"1e3", false},
               {"99999999999999999999", false}};
  for (const auto& c : cases) {
    const OperationResult result = d.run("delete_singer", {{"singerId", c.value}});
    if (c.accepted) {
      EXPECT_EQ(result.statusCode, 200) << c.value;
      EXPECT_EQ(result.json, "{\"status\":\"ok\",\"changed\":false,\"message\":\"Singer deleted\"}");
    } else {
      EXPECT_EQ(result.statusCode, 400) << c.value;
      EXPECT_EQ(result.message, "Invalid integer parameter: singerId") << c.value;
    }
  }
}

TEST(Dispatcher, NumberParameters) {
  Dispatch d;
  const struct {
    const char* value;
    double volume;  // < 0: refused
  } cases[] = {{"0.5", 0.5}, {" 0.25", 0.25}, {"0x1p-2", 0.25}, {"1e-1", 0.1},
               {"1e400", -1}, {"0.5x", -1},   {"", -1},         {"nan", -1},  {"inf", -1},
               {"0,5", -1}};
  for (const auto& c : cases) {
    const OperationResult result = d.run("set_music_volume", {{"value", c.value}});
    if (c.volume >= 0) {
      EXPECT_EQ(result.statusCode, 200) << c.value;
      EXPECT_DOUBLE_EQ(d.state.playbackState().musicVolume, c.volume) << c.value;
    } else {
      EXPECT_EQ(result.message, "Invalid number parameter: value") << c.value;
      EXPECT_EQ(result.rejections.first.target, 32u) << c.value;
      EXPECT_NE(result.json.find("\"primitiveDiagnostics\":"), std::string::npos);
    }
  }
}

TEST(Dispatcher, ProbeParametersAndReply) {
  Dispatch d;
  test::TempTree tree;
  const std::string diag = (tree.root() / "diag").string();
  const OperationResult refused =
      d.run("performance_probe", {{"diagnosticsDirectory", diag}, {"skipWriteTest", "TRUE"}});
  EXPECT_EQ(refused.statusCode, 400);
  EXPECT_EQ(refused.message, "Invalid boolean parameter: skipWriteTest");
  EXPECT_EQ(refused.rejections.byTarget[9 - 1], 1u);

  EXPECT_EQ(d.run("performance_probe", {{"writeBytes", "-1"}}).message,
            "Invalid unsigned integer parameter: writeBytes");
  EXPECT_EQ(d.run("performance_probe", {{"targetDirectory", "\xff"}}).message,
            "Invalid UTF-8 path parameter: targetDirectory");

  const OperationResult ran = d.run(
      "performance_probe", {{"diagnosticsDirectory", diag}, {"skipWriteTest", "yes"}, {"writeBytes", "0"}});
  EXPECT_EQ(ran.statusCode, 200);
  EXPECT_EQ(ran.status, "ok");
  EXPECT_EQ(ran.message, "Performance probe completed");
  EXPECT_EQ(field(ran, "exportedPath"), diag + "/dated-timings.json");
  EXPECT_NE(ran.json.find("\"configuration\":{\"writeBytes\":1048576,"), std::string::npos);
}

TEST(Dispatcher, RecordedEditsFollowTheOperatorTransaction) {
  Dispatch d;
  const OperationResult added = d.run("add_singer", {{"name", "Ann"}});
  EXPECT_EQ(added.json, "{\"status\":\"ok\",\"singerId\":1,\"message\":\"Singer added\"}");
  EXPECT_EQ(field(added, "singerId"), "1");
  EXPECT_EQ(d.history.undoCount(), 1u);
  EXPECT_FALSE(d.history.transactionOpen());

  // An edit that changes nothing is reported unchanged and leaves no step.
  EXPECT_EQ(field(d.run("update_singer", {{"name", "Ann"}, {"singerId", "1"}}), "changed"), "false");
  EXPECT_EQ(d.history.undoCount(), 1u);

  ASSERT_EQ(field(d.run("operator_history_begin"), "changed"), "true");
  const OperationResult blocked = d.run("add_singer", {{"name", "Bob"}});
  EXPECT_EQ(blocked.json, "{\"status\":\"ok\",\"changed\":false,\"message\":\"Singer was not added\"}");
  EXPECT_EQ(d.state.singers().size(), 1u);
  EXPECT_EQ(d.run("update_singer", {{"name", "Bo"}, {"singerId", "1"}}).json,
            "{\"status\":\"ok\",\"changed\":false,\"message\":\"Singer updated\"}");
  EXPECT_TRUE(d.history.transactionOpen());
  d.run("operator_history_cancel");

  EXPECT_EQ(field(d.run("operator_history_undo"), "changed"), "true");
  EXPECT_TRUE(d.state.singers().empty());
  EXPECT_EQ(field(d.run("operator_history_redo"), "changed"), "true");
  EXPECT_EQ(d.state.singers().size(), 1u);

  d.withHistory = false;
  EXPECT_EQ(field(d.run("add_singer", {{"name", "Cy"}}), "singerId"), "2");
}

TEST(Dispatcher, QueueAndPlaybackCommands) {
  Dispatch d;
  const int32_t song = d.state.upsertSong(librarySong("/m/a.mp3"));
  const OperationResult queued = d.run("enqueue", {{"singer", "Ann"}, {"songId", std::to_string(song)}});
  EXPECT_EQ(queued.json, "{\"status\":\"ok\",\"queueId\":1,\"message\":\"Song queued\"}");
  EXPECT_EQ(d.run("enqueue", {{"singer", "Bob"}, {"songId", "99"}}).json,
            "{\"status\":\"ok\",\"changed\":false,\"message\":\"Song was not queued\"}");
  EXPECT_EQ(field(d.run("play"), "changed"), "false");
  EXPECT_EQ(field(d.run("activate_queued_entry", {{"queueEntryId", "1"}}), "changed"), "true");
  EXPECT_EQ(field(d.run("play"), "changed"), "true");
  EXPECT_EQ(field(d.run("state"), "playbackStatus"), "playing");
  EXPECT_EQ(d.run("pause").message, "Playback paused");
  EXPECT_EQ(field(d.run("state"), "playbackStatus"), "paused");
  EXPECT_EQ(d.run("reset_event").json, "{\"status\":\"ok\",\"changed\":true,\"message\":\"Event reset\"}");
  EXPECT_FALSE(d.state.current().has_value());
}

TEST(Dispatcher, MessagesAreEscapedInTheReply) {
  Dispatch d;
  const OperationResult result = d.run("a\n\"\\\x01\xc3\xa9");
  EXPECT_EQ(result.json,
            "{\"status\":\"error\",\"message\":\"Unknown operation: a\\n\\\"\\\\\\u0001\xc3\xa9\"}");
}

}  // namespace
TEST(Dispatcher, LibraryCommands) {
  Dispatch d;
  EXPECT_EQ(d.run("add_song").message, "Missing parameter: format");
  const OperationResult added =
      d.run("add_song", {{"format", "mp3"}, {"artist", "A"}, {"title", "Blue"}, {"path", "/m/blue.mp3"}});
  EXPECT_EQ(added.json, "{\"status\":\"ok\",\"songId\":1,\"message\":\"Song added\"}");
  d.run("add_song", {{"format", "mp3"}, {"artist", "A"}, {"title", "Red"}, {"path", "/m/red.mp3"}});

  const struct {
    const char* limit;  // nullptr: absent
    const char* count;
  } limits[] = {{"0", "1"}, {"999", "2"}, {nullptr, "2"}, {"-5", "1"}};
  for (const auto& c : limits) {
    const OperationResult found =
        c.limit ? d.run("search", {{"limit", c.limit}, {"query", ""}}) : d.run("search", {{"query", ""}});
    EXPECT_EQ(field(found, "count"), c.count) << (c.limit ? c.limit : "absent");
  }
  const OperationResult one = d.run("search", {{"query", "BLUE"}});
  EXPECT_EQ(one.json,
            "{\"status\":\"ok\",\"count\":1,\"results\":[{\"id\":1,\"path\":\"/m/blue.mp3\","
            "\"title\":\"Blue\",\"artist\":\"A\",\"format\":\"mp3\",\"karaokeProvider\":\"\",\"cdgPath\":\"\"}]}");
  EXPECT_EQ(d.run("search", {{"limit", "x"}, {"query", ""}}).message, "Invalid integer parameter: limit");

  test::TempTree tree;
  tree.write("a.mp3", "");
  tree.write("b.mp3", "");
  const OperationResult scanned = d.run("scan_folder", {{"folderPath", tree.root().string()}});
  EXPECT_EQ(scanned.json, "{\"status\":\"ok\",\"indexed\":2,\"message\":\"Folder scanned\"}");
  const OperationResult replaced = d.run("replace_library_from_folder", {{"folderPath", tree.root().string()}});
  EXPECT_EQ(field(replaced, "indexed"), "2");
  EXPECT_EQ(d.state.songs().size(), 2u);
}

}  // namespace kolo::core
