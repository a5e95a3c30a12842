#include "index/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>

namespace kolo::index {
namespace {

TEST(Parallel, EveryTaskRunsOnceAndAFailureReachesTheCaller) {
  const std::pair<size_t, size_t> cases[] = {{0, 4}, {1, 4}, {100, 1}, {100, 7}, {3, 0}};
  for (const auto& [count, workers] : cases) {
    std::vector<std::atomic<int>> runs(count);
    run_tasks(count, workers, [&](size_t i) { ++runs[i]; });
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << count << " " << workers << " " << i;
  }
  EXPECT_THROW(run_tasks(50, 4, [](size_t i) {
                 if (i == 17) throw std::runtime_error("task 17");
               }),
               std::runtime_error);
}

TEST(Parallel, SortEqualsTheSequentialSort) {
  std::mt19937 random(7);
  for (const size_t size : {0u, 1u, 4095u, 20000u, 100003u}) {
    for (const size_t workers : {1u, 3u, 8u}) {
      std::vector<uint32_t> items(size);
      for (auto& item : items) item = static_cast<uint32_t>(random());
      std::vector<uint32_t> expected = items;
      std::sort(expected.begin(), expected.end());
      parallel_sort(items, workers, std::less<>());
      EXPECT_EQ(items, expected) << size << " " << workers;
    }
  }
}

}  // namespace
}  // namespace kolo::index
