// Work split over one thread per core, results kept in task order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace kolo::index {

// The processors this process may run on (its affinity mask), at least 1.
size_t core_count();

// Runs task(0) .. task(count - 1) on at most `workers` threads (the calling
// thread among them; fewer when the system has no more) and returns when all
// have run. Tasks are taken in ascending order; the first exception a task
// throws stops the others from starting more and is thrown again here.
void run_tasks(size_t count, size_t workers, const std::function<void(size_t)>& task);

// Sorts on up to `workers` threads: runs sorted side by side, then merged two
// by two. Elements that compare equal keep no particular order.
template <class T, class Less>
void parallel_sort(std::vector<T>& items, size_t workers, Less less) {
  const size_t runs = std::max<size_t>(1, std::min(workers, items.size() / 4096));
  std::vector<size_t> bounds(runs + 1);
  for (size_t r = 0; r <= runs; ++r) bounds[r] = items.size() * r / runs;
  run_tasks(runs, workers, [&](size_t r) {
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(bounds[r]),
              items.begin() + static_cast<std::ptrdiff_t>(bounds[r + 1]), less);
  });
  std::vector<T> merged(items.size());
  for (size_t width = 1; width < runs; width *= 2) {
    const size_t pairs = (runs + 2 * width - 1) / (2 * width);
    run_tasks(pairs, workers, [&](size_t p) {
      const size_t first = bounds[2 * width * p];
      const size_t middle = bounds[std::min(runs, 2 * width * p + width)];
      const size_t last = bounds[std::min(runs, 2 * width * (p + 1))];
      std::merge(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(first)),
                 std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(middle)),
                 std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(middle)),
                 std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(last)),
                 merged.begin() + static_cast<std::ptrdiff_t>(first), less);
    });
    items.swap(merged);
  }
}

}  // namespace kolo::index
