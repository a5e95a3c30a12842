#include "stream/caller_stream.h"

#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using kolo::testing::bytes;
using kolo::testing::MemoryHost;

TEST(CallerStream, FillingReadLoopsOverShortCountsAndStopsAtEnd) {
  MemoryHost host{bytes("abcdef")};
  host.max_transfer = 1;
  auto stream = host.stream(false);
  std::vector<uint8_t> out(6);
  ASSERT_TRUE(stream.read_exact(out));
  EXPECT_EQ(out, bytes("abcdef"));
  EXPECT_EQ(host.count(0), 6);

  ASSERT_TRUE(stream.rewind());
  std::vector<uint8_t> too_long(7);
  EXPECT_EQ(stream.read_exact(too_long).error(), "failed to fill whole buffer");

  // A single read returning 0 is simply the end of the data.
  auto count = stream.read(out.data(), 1);
  ASSERT_TRUE(count);
  EXPECT_EQ(*count, 0u);
}

TEST(CallerStream, ZeroLengthTransfersMakeNoCall) {
  MemoryHost host{bytes("ab")};
  auto stream = host.stream(false);
  std::vector<uint8_t> none;
  EXPECT_TRUE(stream.read_exact(none));
  EXPECT_TRUE(stream.write(none));  // even read-only
  EXPECT_TRUE(host.calls.empty());
}

TEST(CallerStream, WriteLoopsAndRefusesReadOnly) {
  MemoryHost host;
  host.max_transfer = 2;
  ASSERT_TRUE(host.stream().write(bytes("hello")));
  EXPECT_EQ(host.data, bytes("hello"));
  EXPECT_EQ(host.count(1), 3);

  MemoryHost read_only;
  auto stream = read_only.stream(false);
  EXPECT_EQ(stream.write(bytes("x")).error(), "Read-only stream");
  EXPECT_EQ(stream.set_len(0).error(), "Read-only stream");
  EXPECT_TRUE(read_only.calls.empty());
  EXPECT_TRUE(stream.flush());
  EXPECT_EQ(read_only.count(5), 1);
}

TEST(CallerStream, HostFaultsBecomeFixedTexts) {
  struct Case {
    const char* name;
    int fail_op;
    int lie_op;
    uint64_t max_transfer;
    const char* expected;
  };
  const Case cases[] = {
      {"negative read", 0, -1, UINT64_MAX, "Caller stream operation failed or was cancelled"},
      {"read count above asked", -1, 0, UINT64_MAX, "Invalid read count"},
      {"write count above offered", -1, 1, UINT64_MAX, "Invalid write count"},
      {"write accepting nothing", -1, -1, 0, "failed to write whole buffer"},
  };
  for (const auto& c : cases) {
    MemoryHost host{bytes("0123456789")};
    host.fail_op = c.fail_op;
    host.lie_op = c.lie_op;
    host.max_transfer = c.max_transfer;
    auto stream = host.stream();
    std::vector<uint8_t> buffer(4);
    std::string error = c.lie_op == 1 || c.max_transfer == 0 ? stream.write(bytes("abcd")).error()
                                                             : stream.read_exact(buffer).error();
    EXPECT_EQ(error, c.expected) << c.name;
  }
}

TEST(CallerStream, SeeksPassWhenceCodesAndCheckRange) {
  MemoryHost host{bytes("0123456789")};
  auto stream = host.stream();
  EXPECT_EQ(*stream.seek_end(-3), 7u);
  EXPECT_EQ(*stream.seek_current(-2), 5u);
  EXPECT_EQ(host.calls[0].arg, 1);
  EXPECT_EQ(host.calls[0].offset, -3);
  EXPECT_EQ(host.calls[1].arg, 2);
  const size_t before = host.calls.size();
  EXPECT_EQ(stream.seek_start(uint64_t{1} << 63).error(), "number too large to fit in target type");
  EXPECT_EQ(stream.set_len(uint64_t{1} << 63).error(), "number too large to fit in target type");
  EXPECT_EQ(host.calls.size(), before);
}

TEST(CallerStream, SeekLengthRestoresPositionWithThreeSeeks) {
  for (uint64_t start : {uint64_t{4}, uint64_t{10}}) {
    MemoryHost host{bytes("0123456789")};
    host.position = start;
    auto length = host.stream().seek_length();
    ASSERT_TRUE(length);
    EXPECT_EQ(*length, 10u);
    EXPECT_EQ(host.position, start);
    EXPECT_EQ(host.count(2), 3);
  }
}

TEST(CallerStream, CancellationEndsEveryOperation) {
  MemoryHost host{bytes("0123456789")};
  host.fail_op = 3;
  EXPECT_EQ(host.stream().stream_len().error(), "Caller stream operation failed or was cancelled");
  host.fail_op = 5;
  EXPECT_EQ(host.stream().flush().error(), "Caller stream operation failed or was cancelled");
}

}  // namespace
