#include "zip_staging/zip_member_inflate.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>

// Input: method byte, CRC-32 and declared size (4 bytes each, little endian),
// then the member data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  kolo::core::ZipMemberRecord member;
  member.method = data[0] % 3 == 0 ? 0 : (data[0] % 3 == 1 ? 8 : data[0]);
  std::memcpy(&member.crc32, data + 1, 4);
  uint32_t declared = 0;
  std::memcpy(&declared, data + 5, 4);
  member.uncompressedSize = declared % (1u << 22);
  member.dataOffset = 9;
  member.compressedSize = static_cast<uint32_t>(size - 9);
  kolo::qtquick::ArchiveBytes archive;
  archive.size = size;
  archive.readAt = [data, size](uint64_t offset, std::span<uint8_t> buffer) -> int64_t {
    if (offset >= size) return 0;
    const size_t n = std::min<size_t>(buffer.size(), size - offset);
    std::memcpy(buffer.data(), data + offset, n);
    return static_cast<int64_t>(n);
  };
  std::atomic_bool cancel{false};
  kolo::qtquick::inflateArchiveMember(archive, [](std::span<const uint8_t>) { return true; }, member, cancel);
  return 0;
}
