// Reads the members of a classic skin archive: stored and raw-deflate ZIP
// members with fixed limits and CRC-32 checks.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace kolo::skin {

inline constexpr uint64_t maximumArchiveBytes = 32ull * 1024 * 1024;
inline constexpr uint32_t maximumArchiveEntries = 128;
inline constexpr uint64_t maximumMemberBytes = 8ull * 1024 * 1024;

// Lower-case last path component to bytes.
using ClassicSkinFiles = std::map<std::string, std::string>;

// The seven members the colour derivation reads; only these keep their bytes.
bool isClassicSkinMemberName(const std::string& name);

struct SkinArchiveResult {
  std::optional<ClassicSkinFiles> files;
  std::string error;
};

// Every member is inflated and checked; the result holds only the used names.
SkinArchiveResult readSkinArchiveBytes(std::span<const uint8_t> archive);

}  // namespace kolo::skin
