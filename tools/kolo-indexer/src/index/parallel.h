// Work split over one thread per core, results kept in task order.
#pragma once

#include <cstddef>
#include <functional>

namespace kolo::index {

// The processors this process may run on (its affinity mask), at least 1.
size_t core_count();

// Runs task(0) .. task(count - 1) on at most `workers` threads (the calling
// thread among them) and returns when all have run. Tasks are taken in
// ascending order; a task must not throw.
void run_tasks(size_t count, size_t workers, const std::function<void(size_t)>& task);

}  // namespace kolo::index
