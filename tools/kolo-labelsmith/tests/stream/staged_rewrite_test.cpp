#include "stream/staged_rewrite.h"

#include "support/memory_host.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using kolo::media::write_staged_spans;
using kolo::testing::MemoryHost;

constexpr uint64_t MiB = uint64_t{1} << 20;

std::vector<uint8_t> pattern(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return v;
}

std::vector<uint8_t> spliced(const std::vector<uint8_t>& base, size_t offset, size_t old_length,
                             const std::vector<uint8_t>& fresh) {
  std::vector<uint8_t> out(base.begin(), base.begin() + offset);
  out.insert(out.end(), fresh.begin(), fresh.end());
  out.insert(out.end(), base.begin() + offset + old_length, base.end());
  return out;
}

TEST(StagedRewrite, ReplacesSpansOfAnyLength) {
  struct Case {
    const char* name;
    size_t size, offset, old_length, new_length;
  };
  const Case cases[] = {
      {"grow near start with long tail", 3 * MiB + 17, 10, 5, 4000},
      {"shrink near start", 3 * MiB + 17, 10, 4000, 3},
      {"equal length", 100, 20, 8, 8},
      {"append at end", 100, 100, 0, 9},
      {"cut to end", 100, 40, 60, 5},
      {"remove everything", 100, 0, 100, 0},
  };
  for (const auto& c : cases) {
    MemoryHost host{pattern(c.size)};
    host.max_transfer = 300000;  // short counts everywhere
    std::vector<uint8_t> fresh(c.new_length, 0xAB);
    const auto expected = spliced(host.data, c.offset, c.old_length, fresh);
    auto result = write_staged_spans(host.stream(), c.offset, c.old_length, fresh);
    ASSERT_TRUE(result) << c.name << ": " << result.error();
    EXPECT_EQ(host.data, expected) << c.name;
    EXPECT_EQ(host.position, c.offset + c.new_length) << c.name;
  }
}

// Reads recorded as (seek target, read) pairs reveal the move order.
std::vector<int64_t> read_positions(const MemoryHost& host) {
  std::vector<int64_t> out;
  for (size_t i = 1; i < host.calls.size(); ++i) {
    if (host.calls[i].op == 0 && host.calls[i - 1].op == 2) out.push_back(host.calls[i - 1].offset);
  }
  return out;
}

TEST(StagedRewrite, GrowthSetsLengthFirstAndMovesLastChunkFirst) {
  const size_t tail = 2 * MiB + MiB / 2;
  MemoryHost host{pattern(100 + tail)};
  ASSERT_TRUE(write_staged_spans(host.stream(), 90, 10, std::vector<uint8_t>(20, 1)));
  EXPECT_EQ(host.calls[1].op, 4u);  // size query, then set length
  const std::vector<int64_t> moves = {static_cast<int64_t>(100 + tail - MiB),
                                      static_cast<int64_t>(100 + tail - 2 * MiB), 100,
                                      90};  // the last is the read-back
  EXPECT_EQ(read_positions(host), moves);
}

TEST(StagedRewrite, ShrinkMovesFirstChunkFirstAndSetsLengthLast) {
  MemoryHost host{pattern(100 + MiB)};
  ASSERT_TRUE(write_staged_spans(host.stream(), 50, 50, std::vector<uint8_t>(10, 1)));
  const std::vector<int64_t> moves = {100, 50};
  EXPECT_EQ(read_positions(host), moves);
  int set_length_index = -1, write_index = -1;
  for (size_t i = 0; i < host.calls.size(); ++i) {
    if (host.calls[i].op == 4) set_length_index = static_cast<int>(i);
    if (host.calls[i].op == 1 && write_index < 0) write_index = static_cast<int>(i);
  }
  EXPECT_GT(set_length_index, write_index);
}

TEST(StagedRewrite, BoundsAreCheckedBeforeAnyChange) {
  const uint64_t four_gib = uint64_t{1} << 32;
  struct Case {
    const char* name;
    uint64_t reported_size, offset, old_length, new_length;
    const char* expected;  // nullptr: passes the bounds
  };
  const Case cases[] = {
      {"span past the end", 100, 90, 11, 0, "Replacement span exceeds staging bounds"},
      {"offset past the end", 100, 101, 0, 0, "Replacement span exceeds staging bounds"},
      {"new bytes above 16 MiB", 100, 0, 0, 16 * MiB + 1, "Replacement span exceeds staging bounds"},
      {"stream above 4 GiB", four_gib + 1, 0, 0, 0, "Replacement span exceeds staging bounds"},
      {"result one past 4 GiB", four_gib, 0, 0, 1, "Edited stream exceeds 4 GiB"},
  };
  for (const auto& c : cases) {
    MemoryHost host{pattern(100)};
    host.reported_size = c.reported_size;
    auto result = write_staged_spans(host.stream(), c.offset, c.old_length,
                                     std::vector<uint8_t>(c.new_length));
    EXPECT_EQ(result.error(), c.expected) << c.name;
    EXPECT_EQ(host.calls.size(), 1u) << c.name;
    EXPECT_EQ(host.data, pattern(100)) << c.name;
  }
}

TEST(StagedRewrite, SixteenMiBReplacementIsAccepted) {
  MemoryHost host{pattern(10)};
  EXPECT_TRUE(write_staged_spans(host.stream(), 10, 0, std::vector<uint8_t>(16 * MiB, 2)));
  EXPECT_EQ(host.data.size(), 16 * MiB + 10);
}

TEST(StagedRewrite, EmptyReplacementOfEmptySpanOnlySeeksAndFlushes) {
  MemoryHost host{pattern(10)};
  ASSERT_TRUE(write_staged_spans(host.stream(false), 4, 0, {}));
  EXPECT_EQ(host.count(2), 2);
  EXPECT_EQ(host.count(5), 1);
  EXPECT_EQ(host.count(0) + host.count(1) + host.count(4), 0);
}

TEST(StagedRewrite, ReadOnlyStreamFailsWhereTheFirstChangeWouldHappen) {
  struct Case {
    const char* name;
    uint64_t offset, old_length, new_length;
  };
  const Case cases[] = {
      {"growth", 10, 2, 5},
      {"shrink with tail", 10, 5, 2},
      {"shrink without tail", 90, 10, 2},
      {"equal length", 10, 3, 3},
  };
  for (const auto& c : cases) {
    MemoryHost host{pattern(100)};
    auto result = write_staged_spans(host.stream(false), c.offset, c.old_length,
                                     std::vector<uint8_t>(c.new_length, 9));
    EXPECT_EQ(result.error(), "Read-only stream") << c.name;
    EXPECT_EQ(host.data, pattern(100)) << c.name;
  }
}

TEST(StagedRewrite, HostFaultsAndCorruptReadback) {
  struct Case {
    const char* name;
    int fail_op, fail_after, lie_op;
    bool corrupt;
    const char* expected;
  };
  const Case cases[] = {
      {"size query", 3, 0, -1, false, "Caller stream operation failed or was cancelled"},
      {"set length", 4, 0, -1, false, "Caller stream operation failed or was cancelled"},
      {"tail read", 0, 0, -1, false, "Caller stream operation failed or was cancelled"},
      {"read-back read", 0, 1, -1, false, "Caller stream operation failed or was cancelled"},
      {"flush", 5, 0, -1, false, "Caller stream operation failed or was cancelled"},
      {"read count", -1, 0, 0, false, "Invalid read count"},
      {"write count", -1, 0, 1, false, "Invalid write count"},
      {"corrupt read-back", -1, 0, -1, true, "Exact staged span readback failed"},
  };
  for (const auto& c : cases) {
    MemoryHost host{pattern(100)};
    host.fail_op = c.fail_op;
    host.fail_after = c.fail_after;
    host.lie_op = c.lie_op;
    if (c.corrupt) {
      ASSERT_TRUE(write_staged_spans(host.stream(), 10, 2, std::vector<uint8_t>(4, 3)));
      host.corrupt_reads = true;
    }
    auto result = write_staged_spans(host.stream(), 10, 2, std::vector<uint8_t>(4, 3));
    EXPECT_EQ(result.error(), c.expected) << c.name;
  }
}

TEST(StagedRewrite, FailedTailMoveLosesNoOldByte) {
  // Fail on the third write of a growth: every old byte still exists somewhere.
  MemoryHost host{pattern(3 * MiB)};
  host.fail_op = 1;
  host.fail_after = 2;
  auto result = write_staged_spans(host.stream(), 0, 0, std::vector<uint8_t>(7, 1));
  EXPECT_FALSE(result);
  const auto old = pattern(3 * MiB);
  // The first chunk, not yet moved, is still at its old place.
  EXPECT_TRUE(std::equal(old.begin(), old.begin() + MiB, host.data.begin()));
}

}  // namespace
