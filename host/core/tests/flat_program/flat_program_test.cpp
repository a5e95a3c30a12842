// A program that knows the core only through its flat header: it runs
// commands and reads their exact replies, and drives a random run of edits.
#include "api/kolo_core.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

class Core {
 public:
  Core() : core_(kolo_core_create()) {}
  ~Core() { kolo_core_destroy(core_); }
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;
  operator kolo_core*() const { return core_; }

  int run(const char* operation, std::initializer_list<std::pair<const char*, std::string>> parameters = {}) {
    kolo_core_clear_parameters(core_);
    for (const auto& [name, value] : parameters) kolo_core_set_parameter(core_, name, value.c_str());
    return kolo_core_execute(core_, operation);
  }
  std::string reply() const { return kolo_core_last_reply(core_); }

 private:
  kolo_core* core_;
};

TEST(FlatProgram, CommandsAndTheirExactReplies) {
  Core core;
  ASSERT_EQ(core.run("state"), 1);
  EXPECT_EQ(kolo_core_last_status(core), 200);
  EXPECT_EQ(core.reply(),
            "{\"status\":\"ok\",\"playback\":{\"status\":\"stopped\",\"musicVolume\":0.85},"
            "\"library\":{\"songCount\":0},\"singers\":[],\"queue\":[],\"current\":null,\"history\":[],"
            "\"truncated\":{\"singers\":false,\"queue\":false,\"history\":false},"
            "\"operatorHistory\":{\"undoCount\":0,\"redoCount\":0,\"transactionOpen\":false,"
            "\"deltaBytes\":0,\"residentBytes\":0}}");

  ASSERT_EQ(core.run("operations"), 1);
  EXPECT_EQ(core.reply().rfind("{\"status\":\"ok\",\"operations\":[\"state\",", 0), 0u);

  ASSERT_EQ(core.run("add_singer", {{"name", "Ann \"A\""}}), 1);
  EXPECT_EQ(core.reply(), "{\"status\":\"ok\",\"singerId\":1,\"message\":\"Singer added\"}");
  ASSERT_EQ(core.run("operator_history_undo"), 1);
  EXPECT_EQ(core.reply(), "{\"status\":\"ok\",\"changed\":true,\"message\":\"Undo applied\"}");
  EXPECT_EQ(kolo_core_singer_count(core), 0);
  ASSERT_EQ(core.run("operator_history_redo"), 1);
  EXPECT_STREQ(kolo_core_singer_name(core, 0), "Ann \"A\"");

  EXPECT_EQ(core.run("delete_singer", {{"singerId", "one"}}), 0);
  EXPECT_EQ(kolo_core_last_status(core), 400);
  EXPECT_EQ(core.reply(), "{\"status\":\"error\",\"message\":\"Invalid integer parameter: singerId\"}");
  EXPECT_STREQ(kolo_core_last_error(core), "Invalid integer parameter: singerId");

  EXPECT_EQ(core.run("state", {{"skip", std::string(32769, 'x')}}), 0);
  EXPECT_STREQ(kolo_core_last_message(core), "API parameter batch rejected; clear parameters before retry");
  EXPECT_NE(core.reply().find(",\"primitiveDiagnostics\":{\"rejected\":1,\"target\":31,\"reason\":6,"),
            std::string::npos);
}

// Random edits through direct calls and commands; after each step the
// getters and the state reply must agree.
TEST(FlatProgram, RandomRunKeepsTheEventConsistent) {
  Core core;
  for (int i = 0; i < 12; ++i) {
    const std::string path = "/nonexistent/song" + std::to_string(i) + ".mp3";
    ASSERT_GT(kolo_core_add_song(core, path.c_str(), "T", "A", "mp3"), 0);
  }
  std::mt19937 random(20261217);
  auto pick = [&](int n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
  auto singer = [&] {
    const int32_t count = kolo_core_singer_count(core);
    return count > 0 && pick(8) != 0 ? kolo_core_singer_id(core, pick(count)) : pick(5) - 1;
  };
  auto entry = [&] {
    const int32_t count = kolo_core_queue_count(core);
    return count > 0 && pick(8) != 0 ? kolo_core_queue_entry_id(core, pick(count)) : pick(5) - 1;
  };
  for (int step = 0; step < 3000; ++step) {
    switch (pick(16)) {
      case 0: kolo_core_add_singer(core, std::to_string(step).append("S").c_str()); break;
      case 1: core.run("add_singer", {{"name", std::to_string(step).append("R")}}); break;
      case 2: kolo_core_enqueue_for_singer(core, 1 + pick(13), singer()); break;
      case 3: core.run("enqueue_for_singer", {{"singerId", std::to_string(singer())}, {"songId", std::to_string(1 + pick(12))}}); break;
      case 4: kolo_core_delete_singer(core, singer()); break;
      case 5: kolo_core_move_queue_entry(core, entry(), pick(3) - 1); break;
      case 6: kolo_core_move_singer_before(core, singer(), singer()); break;
      case 7: kolo_core_activate_queue_entry(core, entry()); break;
      case 8: kolo_core_advance_for_singer(core, singer()); break;
      case 9: core.run("advance"); break;
      case 10: kolo_core_previous(core); break;
      case 11: core.run(pick(2) ? "operator_history_undo" : "operator_history_redo"); break;
      case 12: kolo_core_move_queue_entry_to_singer_before(core, entry(), singer(), entry()); break;
      case 13: kolo_core_remove_queue_entry(core, entry()); break;
      case 14: core.run("move_queued_entry_to_top", {{"queueEntryId", std::to_string(entry())}}); break;
      default:
        if (pick(4) == 0) {
          kolo_core_reset_event(core);
        } else {
          kolo_core_play(core);
        }
        break;
    }
    std::set<int32_t> singers;
    for (int32_t i = 0; i < kolo_core_singer_count(core); ++i) {
      ASSERT_TRUE(singers.insert(kolo_core_singer_id(core, i)).second);
    }
    std::set<int32_t> entries;
    for (int32_t i = 0; i < kolo_core_queue_count(core); ++i) {
      ASSERT_TRUE(entries.insert(kolo_core_queue_entry_id(core, i)).second);
      ASSERT_TRUE(singers.count(kolo_core_queue_entry_singer_id(core, i))) << "step " << step;
    }
    if (kolo_core_current_song_id(core) == 0) {
      ASSERT_STREQ(kolo_core_playback_status(core), "stopped");
    }
    if (step % 100 == 0) {
      ASSERT_EQ(core.run("state"), 1);
      const std::string reply = core.reply();
      ASSERT_EQ(reply.front(), '{');
      ASSERT_EQ(reply.back(), '}');
    }
  }
}

}  // namespace
