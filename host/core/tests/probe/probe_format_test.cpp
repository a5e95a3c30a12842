#include "probe/performance_probe.h"

#include <gtest/gtest.h>

namespace kolo::core {
namespace {

TEST(ProbeFormat, ByteSizes) {
  const struct {
    uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},           {1023, "1023 B"},          {1024, "1 KiB"},
      {1536, "1.5 KiB"},    {104857600, "100 MiB"},    {1048575, "1024 KiB"},
      {1099511627776, "1 TiB"}, {1125899906842624, "1024 TiB"},  // no unit above TiB
  };
  for (const auto& c : cases) EXPECT_EQ(formatByteSize(c.bytes), c.text) << c.bytes;
}

TEST(ProbeFormat, RatesRoundToTheNearestByte) {
  EXPECT_EQ(formatByteRate(1023.6), "1 KiB/s");  // 1024 after rounding
  EXPECT_EQ(formatByteRate(1536.4), "1.5 KiB/s");
  EXPECT_EQ(formatByteRate(-5.0), "0 B/s");
}

TEST(ProbeFormat, Durations) {
  EXPECT_EQ(formatMilliseconds(999.4), "999 ms");
  EXPECT_EQ(formatMilliseconds(250.0), "250 ms");
  EXPECT_EQ(formatMilliseconds(1000.0), "1.00 s");
  EXPECT_EQ(formatMilliseconds(1500.0), "1.50 s");
}

}  // namespace
}  // namespace kolo::core
