#include "api/kolo_core.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

namespace {

struct Core {
  kolo_core* core = kolo_core_create();
  ~Core() { kolo_core_destroy(core); }
  operator kolo_core*() const { return core; }
};

TEST(CommandEntry, DefaultReplyBeforeAnyCommand) {
  Core core;
  EXPECT_EQ(kolo_core_last_status(core), 200);
  EXPECT_STREQ(kolo_core_last_reply(core), "");
  EXPECT_STREQ(kolo_core_last_message(core), "");
}

TEST(CommandEntry, RunsACommandAndKeepsItsReply) {
  Core core;
  kolo_core_clear_parameters(core);
  kolo_core_set_parameter(core, "name", "Ann");
  EXPECT_EQ(kolo_core_execute(core, "add_singer"), 1);
  EXPECT_EQ(kolo_core_last_status(core), 200);
  EXPECT_STREQ(kolo_core_last_message(core), "Singer added");
  EXPECT_STREQ(kolo_core_last_reply(core), "{\"status\":\"ok\",\"singerId\":1,\"message\":\"Singer added\"}");
  // The batch stays in force.
  EXPECT_EQ(kolo_core_execute(core, "add_singer"), 1);
  EXPECT_EQ(kolo_core_singer_count(core), 2);
  EXPECT_STREQ(kolo_core_last_error(core), "");

  EXPECT_EQ(kolo_core_execute(core, "nope"), 0);
  EXPECT_EQ(kolo_core_last_status(core), 404);
  EXPECT_STREQ(kolo_core_last_error(core), "Unknown operation: nope");
  // Execute is what clears the last error.
  EXPECT_EQ(kolo_core_execute(core, "state"), 1);
  EXPECT_STREQ(kolo_core_last_error(core), "");
  EXPECT_EQ(kolo_core_execute(core, ""), 0);
  EXPECT_EQ(kolo_core_execute(core, nullptr), 0);
  EXPECT_EQ(kolo_core_last_status(core), 200);
}

TEST(CommandEntry, RejectedBatchAnswersUntilCleared) {
  Core core;
  const std::string name128(128, 'k');
  const std::string name129(129, 'k');
  kolo_core_set_parameter(core, name128.c_str(), "v");
  EXPECT_STREQ(kolo_core_last_error(core), "");
  kolo_core_set_parameter(core, name129.c_str(), "v");
  EXPECT_STREQ(kolo_core_last_error(core), "API parameter key is too large");
  kolo_core_set_parameter(core, "value", std::string(32769, 'v').c_str());
  EXPECT_STREQ(kolo_core_last_error(core), "API parameter value is too large");

  // The rejected batch wins over a name that is too large.
  EXPECT_EQ(kolo_core_execute(core, std::string(129, 'o').c_str()), 0);
  EXPECT_EQ(kolo_core_last_status(core), 400);
  const std::string message = "API parameter batch rejected; clear parameters before retry";
  EXPECT_EQ(kolo_core_last_message(core), message);
  EXPECT_EQ(kolo_core_last_error(core), message);
  const std::string reply = kolo_core_last_reply(core);
  // The first refusal is kept: the 129-byte key.
  EXPECT_EQ(reply.rfind("{\"status\":\"error\",\"message\":\"" + message +
                            "\",\"primitiveDiagnostics\":{\"rejected\":1,\"target\":31,\"reason\":6,"
                            "\"offset\":0,\"length\":129,\"expected\":128,\"actual\":129,",
                        0),
            0u)
      << reply;
  EXPECT_EQ(kolo_core_execute(core, "state"), 0);

  kolo_core_clear_parameters(core);
  EXPECT_EQ(kolo_core_execute(core, "state"), 1);
  EXPECT_EQ(kolo_core_execute(core, std::string(129, 'o').c_str()), 0);
  EXPECT_STREQ(kolo_core_last_message(core), "API operation name is too large");
  EXPECT_STREQ(kolo_core_last_reply(core),
               "{\"status\":\"error\",\"message\":\"API operation name is too large\"}");
  EXPECT_EQ(kolo_core_execute(core, std::string(128, 'o').c_str()), 0);
  EXPECT_EQ(kolo_core_last_status(core), 404);
}

TEST(CommandEntry, ValuesAtTheLimitAndNullValues) {
  Core core;
  kolo_core_set_parameter(core, "name", std::string(32768, 'v').c_str());
  EXPECT_EQ(kolo_core_execute(core, "add_singer"), 1);
  kolo_core_set_parameter(core, "name", nullptr);  // the empty text
  kolo_core_set_parameter(core, "", "ignored");
  kolo_core_set_parameter(core, nullptr, "ignored");
  EXPECT_EQ(kolo_core_execute(core, "add_singer"), 1);
  EXPECT_STREQ(kolo_core_last_error(core), "");
}

TEST(CommandEntry, BatchesAndRepliesArePerThread) {
  Core core;
  kolo_core_set_parameter(core, "name", "Ann");
  ASSERT_EQ(kolo_core_execute(core, "add_singer"), 1);
  std::thread([&] {
    EXPECT_EQ(kolo_core_last_status(core), 200);
    EXPECT_STREQ(kolo_core_last_reply(core), "");
    EXPECT_EQ(kolo_core_execute(core, "add_singer"), 0);  // no name in this thread's batch
    EXPECT_STREQ(kolo_core_last_message(core), "Missing parameter: name");
  }).join();
  EXPECT_STREQ(kolo_core_last_message(core), "Singer added");
}

TEST(CommandEntry, ANewHandleNeverInheritsAnOldHandlesEntries) {
  // A worker keeps a rejected batch and a reply for a handle that another
  // thread destroys; the next handle (usually at the same address) starts clean.
  int reused = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    kolo_core* old = kolo_core_create();
    kolo_core* fresh = nullptr;
    std::promise<void> staleSet;
    std::promise<void> recreated;
    int executed = -1;
    std::string reply;
    std::thread worker([&] {
      kolo_core_set_parameter(old, std::string(200, 'k').c_str(), "v");
      kolo_core_execute(old, "state");
      staleSet.set_value();
      recreated.get_future().wait();
      executed = kolo_core_execute(fresh, "state");
      reply = kolo_core_last_message(fresh);
    });
    staleSet.get_future().wait();
    kolo_core_destroy(old);
    fresh = kolo_core_create();
    reused += fresh == old ? 1 : 0;
    recreated.set_value();
    worker.join();
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(reply, "State captured");
    kolo_core_destroy(fresh);
  }
  RecordProperty("reusedAddresses", reused);
}

TEST(CommandEntry, LibraryCommandsRefreshTheSearchList) {
  Core core;
  kolo_core_set_parameter(core, "format", "mp3");
  kolo_core_set_parameter(core, "artist", "A");
  kolo_core_set_parameter(core, "title", "T");
  kolo_core_set_parameter(core, "path", "/m/one.mp3");
  ASSERT_EQ(kolo_core_execute(core, "add_song"), 1) << kolo_core_last_message(core);
  EXPECT_STREQ(kolo_core_last_reply(core), "{\"status\":\"ok\",\"songId\":1,\"message\":\"Song added\"}");
  EXPECT_EQ(kolo_core_search_result_count(core), 1);
  EXPECT_STREQ(kolo_core_search_result_path(core, 0), "/m/one.mp3");
  // A refused command leaves the lists alone.
  kolo_core_query_library(core, "", 0, 10, 0, 0, 0, 0, nullptr);
  kolo_core_set_parameter(core, "path", "");
  EXPECT_EQ(kolo_core_execute(core, "add_song"), 0);
  EXPECT_STREQ(kolo_core_last_message(core), "Song was not added");
  EXPECT_EQ(kolo_core_query_result_count(core), 1);
}

}  // namespace
