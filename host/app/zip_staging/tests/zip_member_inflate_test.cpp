#include "zip_staging/zip_member_inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace kolo::qtquick {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes rawDeflate(const Bytes& plain) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&stream, plain.size()) + 16);
  stream.next_in = const_cast<uint8_t*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

uint32_t crcOf(const Bytes& plain) { return static_cast<uint32_t>(crc32(0L, plain.data(), static_cast<uInt>(plain.size()))); }

Bytes song() {
  Bytes plain;
  for (int i = 0; i < 200000; ++i) plain.push_back(static_cast<uint8_t>((i * 7) % 251));
  return plain;
}

// An archive of a 10-byte header, the member data and an optional tail.
struct Fixture {
  Bytes archive;
  kolo::core::ZipMemberRecord member;
  Bytes written;
  std::atomic_bool cancel{false};
  int64_t readLimit = -1;  // bytes of the archive readable; the rest reads short
  bool sinkFails = false;

  Fixture(uint16_t method, const Bytes& plain, const Bytes& data, const Bytes& tail = {}) {
    archive.assign(10, 0);
    archive.insert(archive.end(), data.begin(), data.end());
    archive.insert(archive.end(), tail.begin(), tail.end());
    member.method = method;
    member.dataOffset = 10;
    member.compressedSize = static_cast<uint32_t>(data.size() + tail.size());
    member.uncompressedSize = static_cast<uint32_t>(plain.size());
    member.crc32 = crcOf(plain);
  }

  std::string run() {
    ArchiveBytes bytes;
    bytes.size = archive.size();
    bytes.readAt = [this](uint64_t offset, std::span<uint8_t> buffer) -> int64_t {
      const uint64_t end = readLimit < 0 ? archive.size() : uint64_t(readLimit);
      if (offset >= end) return 0;
      const size_t n = static_cast<size_t>(std::min<uint64_t>(buffer.size(), end - offset));
      std::memcpy(buffer.data(), archive.data() + offset, n);
      return static_cast<int64_t>(n);
    };
    return inflateArchiveMember(
        bytes,
        [this](std::span<const uint8_t> piece) {
          if (sinkFails) return false;
          written.insert(written.end(), piece.begin(), piece.end());
          return true;
        },
        member, cancel);
  }
};

TEST(ZipMemberInflate, StoredAndDeflatedMembersComeOutWhole) {
  const Bytes plain = song();
  Fixture stored(0, plain, plain);
  EXPECT_EQ(stored.run(), "");
  EXPECT_EQ(stored.written, plain);
  Fixture deflated(8, plain, rawDeflate(plain));
  EXPECT_EQ(deflated.run(), "");
  EXPECT_EQ(deflated.written, plain);
  Fixture empty(8, {}, rawDeflate({}));
  EXPECT_EQ(empty.run(), "");
}

TEST(ZipMemberInflate, RefusalsInStageOrder) {
  const Bytes plain = song();
  const Bytes packed = rawDeflate(plain);
  struct Case {
    const char* name;
    std::function<void(Fixture&)> spoil;
    uint16_t method;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"method 12", [](Fixture&) {}, 12, "Invalid ZIP extraction extent/method"},
      {"data past the archive end", [](Fixture& f) { f.member.compressedSize += 1; }, 8,
       "Invalid ZIP extraction extent/method"},
      {"declared over 512 MiB", [](Fixture& f) { f.member.uncompressedSize = 536870913; }, 8,
       "Invalid ZIP extraction extent/method"},
      {"stored size differs", [](Fixture& f) { f.member.uncompressedSize -= 1; }, 0, "Stored ZIP size mismatch"},
      {"stored data reads short", [](Fixture& f) { f.readLimit = 70000; }, 0, "Truncated stored ZIP payload"},
      {"deflate data reads short", [](Fixture& f) { f.readLimit = 20; }, 8, "Truncated deflated ZIP payload"},
      {"deflate garbage", [](Fixture& f) { std::memset(f.archive.data() + 10, 0xff, 8); }, 8,
       "Invalid or truncated ZIP deflate stream"},
      {"more output than declared", [](Fixture& f) { f.member.uncompressedSize = 1000; }, 8,
       "ZIP exceeds declared expanded size"},
      {"stored byte flipped", [](Fixture& f) { f.archive[500] ^= 0x40; }, 0, "ZIP payload size/CRC mismatch"},
      {"less output than declared", [](Fixture& f) { f.member.uncompressedSize += 5; }, 8,
       "ZIP payload size/CRC mismatch"},
      {"short write", [](Fixture& f) { f.sinkFails = true; }, 8, "Unable to write ZIP staging asset"},
      {"cancelled", [](Fixture& f) { f.cancel = true; }, 8, "ZIP extraction cancelled"},
  };
  for (const Case& c : cases) {
    Fixture fixture(c.method == 12 ? 12 : c.method, plain, c.method == 0 ? plain : packed);
    c.spoil(fixture);
    EXPECT_EQ(fixture.run(), c.expected) << c.name;
  }
}

TEST(ZipMemberInflate, BytesAfterTheDeflateStreamAreRefused) {
  const Bytes plain = song();
  Fixture fixture(8, plain, rawDeflate(plain), Bytes{1, 2, 3});
  EXPECT_EQ(fixture.run(), "Trailing bytes in ZIP deflate member");
}

TEST(ZipMemberInflate, FlippedDeflateByteThatStillInflatesFailsTheCrc) {
  const Bytes plain(4096, 'a');
  Bytes stored;  // a stored deflate block: its payload can change freely
  stored.push_back(1);
  stored.push_back(0x00);
  stored.push_back(0x10);
  stored.push_back(0xff);
  stored.push_back(0xef);
  stored.insert(stored.end(), plain.begin(), plain.end());
  stored[100] ^= 1;
  Fixture fixture(8, plain, stored);
  EXPECT_EQ(fixture.run(), "ZIP payload size/CRC mismatch");
}

}  // namespace
}  // namespace kolo::qtquick
