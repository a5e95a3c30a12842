// Polling with a deadline, for tests that wait on another thread: a stuck
// wait fails the test with its message instead of hanging the run.
#pragma once

#include <chrono>
#include <thread>

namespace kolo::core::test {

inline constexpr std::chrono::seconds kWaitLimit{30};

// Whether `done()` came true before `limit` passed.
template <class Done>
bool waitUntil(Done done, std::chrono::steady_clock::duration limit = kWaitLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace kolo::core::test
