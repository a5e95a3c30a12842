// Extracting one member of a karaoke ZIP into a staging file: stored or raw
// deflate, never past the declared size, checked against its size and CRC-32.
#pragma once

#include "media/zip_inspection.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace kolo::qtquick {

inline constexpr uint64_t kZipMemberByteBound = 536870912;  // 512 MiB

struct ArchiveBytes {
  uint64_t size = 0;
  bool sequential = false;
  // Bytes read at `offset` into the span; fewer on a short read, -1 on an error.
  std::function<int64_t(uint64_t offset, std::span<uint8_t> buffer)> readAt;
};

// Writes one piece of output; false on a short write.
using StagingSink = std::function<bool(std::span<const uint8_t> piece)>;

// Empty on success, otherwise the message of the first failure.
std::string inflateArchiveMember(const ArchiveBytes& archive, const StagingSink& sink,
                                 const kolo::core::ZipMemberRecord& member, const std::atomic_bool& cancel);

}  // namespace kolo::qtquick
