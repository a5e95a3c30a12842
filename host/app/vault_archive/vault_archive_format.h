#pragma once
// The one-file archive a vault session travels in: a magic line, records of
// (32-bit path length, path, 64-bit size, bytes), all big-endian, and a
// 32-bit zero terminator.
#include <cstdint>
#include <string_view>

namespace kolo::vault {

inline constexpr std::string_view kVaultArchiveMagic{"KOLO-VAULT-ARCHIVE-v1\n", 22};
inline constexpr uint32_t kMaxArchivePathBytes = 4096;
// Bounds one file, and the whole archive on writing.
inline constexpr uint64_t kMaxArchiveBytes = 536870912;
inline constexpr int kMaxArchiveFiles = 4096;
inline constexpr int64_t kArchiveBlockBytes = 1048576;

}  // namespace kolo::vault
