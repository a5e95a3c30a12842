#include "api/kolo_core.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Eight threads drive one handle with direct calls, commands and getters
// while another thread creates and destroys handles of its own.
TEST(CoreConcurrency, EightThreadsOnOneHandle) {
  kolo_core* core = kolo_core_create();
  for (int i = 0; i < 20; ++i) {
    kolo_core_add_song(core, ("/nonexistent/" + std::to_string(i) + ".mp3").c_str(), "T", "A", "mp3");
  }
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    while (!stop.load()) {
      kolo_core* other = kolo_core_create();
      kolo_core_set_parameter(other, "name", "X");
      kolo_core_execute(other, "add_singer");
      kolo_core_destroy(other);
    }
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([core, t] {
      const std::string name = "Singer" + std::to_string(t);
      kolo_core_clear_parameters(core);
      kolo_core_set_parameter(core, "name", name.c_str());
      for (int i = 0; i < 200; ++i) {
        const int32_t singer = kolo_core_add_singer(core, name.c_str());
        kolo_core_enqueue_for_singer(core, 1 + i % 20, singer);
        ASSERT_EQ(kolo_core_execute(core, "add_singer"), 1);
        ASSERT_NE(std::string(kolo_core_last_reply(core)).find("Singer added"), std::string::npos);
        const int32_t count = kolo_core_queue_count(core);
        if (count > 0) kolo_core_queue_entry_title(core, count - 1);
        if (i % 10 == 0) kolo_core_execute(core, "state");
        if (i % 25 == 0) kolo_core_activate_queue_entry(core, kolo_core_queue_entry_id(core, 0));
        kolo_core_delete_singer(core, singer);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  stop.store(true);
  churn.join();
  EXPECT_EQ(kolo_core_singer_count(core), 8 * 200);
  kolo_core_destroy(core);
}

}  // namespace
