#include "stream/taglib_stream.h"

#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

using kolo::media::CallerStreamReader;
using kolo::testing::bytes;
using kolo::testing::MemoryHost;

TEST(CallerStreamReader, ReadsAcrossShortCountsAndStopsAtEnd) {
  MemoryHost host{bytes("0123456789")};
  host.max_transfer = 3;
  auto stream = host.stream(false);
  CallerStreamReader reader(stream);
  EXPECT_EQ(reader.readBlock(8), TagLib::ByteVector("01234567"));
  EXPECT_EQ(reader.readBlock(8), TagLib::ByteVector("89"));
  EXPECT_EQ(reader.readBlock(8), TagLib::ByteVector());
  EXPECT_FALSE(reader.failure());
  EXPECT_TRUE(reader.readOnly());
}

TEST(CallerStreamReader, LengthUsesSeeksAndKeepsThePosition) {
  MemoryHost host{bytes("0123456789")};
  auto stream = host.stream(false);
  CallerStreamReader reader(stream);
  reader.seek(-4, TagLib::IOStream::End);
  host.calls.clear();
  EXPECT_EQ(reader.length(), 10);
  EXPECT_EQ(reader.tell(), 6);
  EXPECT_EQ(host.count(2), 4);  // three for the length, one for tell
  EXPECT_EQ(host.count(3), 0);

  reader.seek(0, TagLib::IOStream::End);
  host.calls.clear();
  EXPECT_EQ(reader.length(), 10);
  EXPECT_EQ(host.count(2), 2);
}

TEST(CallerStreamReader, KeepsTheFirstFailureAndStopsCallingTheHost) {
  MemoryHost host{bytes("0123456789")};
  host.lie_op = 0;
  auto stream = host.stream(true);
  CallerStreamReader reader(stream);
  EXPECT_EQ(reader.readBlock(4), TagLib::ByteVector());
  host.lie_op = -1;
  host.fail_op = 2;
  const size_t calls = host.calls.size();
  reader.seek(3);
  reader.writeBlock("xyz");
  EXPECT_EQ(host.calls.size(), calls);
  ASSERT_TRUE(reader.failure());
  EXPECT_EQ(*reader.failure(), "Invalid read count");
  EXPECT_EQ(reader.status().error(), "Invalid read count");
}

TEST(CallerStreamReader, InsertAndRemoveGoThroughTheVerifiedRewrite) {
  MemoryHost host{bytes("0123456789")};
  auto stream = host.stream(true);
  CallerStreamReader reader(stream);
  reader.insert("abc", 2, 1);
  EXPECT_EQ(host.data, bytes("01abc3456789"));
  reader.removeBlock(0, 2);
  EXPECT_EQ(host.data, bytes("abc3456789"));
  reader.insert("END", 10, 5);  // a replaced span past the end is cut to the end
  EXPECT_EQ(host.data, bytes("abc3456789END"));
  reader.truncate(3);
  EXPECT_EQ(host.data, bytes("abc"));
  EXPECT_FALSE(reader.failure());

  MemoryHost read_only{bytes("0123")};
  auto ro = read_only.stream(false);
  CallerStreamReader refusing(ro);
  refusing.insert("zz", 0, 0);
  EXPECT_EQ(refusing.status().error(), "Read-only stream");
  EXPECT_EQ(read_only.data, bytes("0123"));
}

TEST(CallerStreamReader, NegativeStartSeekIsRefusedWithoutACall) {
  MemoryHost host{bytes("0123")};
  auto stream = host.stream(false);
  CallerStreamReader reader(stream);
  reader.seek(-1, TagLib::IOStream::Beginning);
  EXPECT_EQ(reader.status().error(), "number too large to fit in target type");
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
