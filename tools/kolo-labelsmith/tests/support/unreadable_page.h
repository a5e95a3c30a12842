// A mapped page that may not be read: code that touches its bytes dies. Lets
// a test show that an entry returned without looking at its input.
#pragma once

#include "entry/tag_result.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace kolo::testing {

class UnreadablePage {
 public:
  UnreadablePage()
      : size_(static_cast<size_t>(::sysconf(_SC_PAGESIZE))),
        data_(::mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
  ~UnreadablePage() {
    if (data_ != MAP_FAILED) ::munmap(data_, size_);
  }
  UnreadablePage(const UnreadablePage&) = delete;
  UnreadablePage& operator=(const UnreadablePage&) = delete;

  bool mapped() const { return data_ != MAP_FAILED; }
  const uint8_t* data() const { return static_cast<const uint8_t*>(data_); }
  uint64_t size() const { return size_; }

 private:
  size_t size_;
  void* data_;
};

// `call(callback)` runs an entry over an UnreadablePage: with a callback the
// entry reads it and dies; with none it returns at once.
template <class Call>
void expect_null_callback_reads_nothing(Call call) {
  const auto ignore = [](const uint8_t*, uint64_t, const uint8_t*, uint64_t, void*) {};
  EXPECT_DEATH(call(+ignore), "");
  EXPECT_EXIT((call(nullptr), std::exit(0)), ::testing::ExitedWithCode(0), "");
}

}  // namespace kolo::testing
