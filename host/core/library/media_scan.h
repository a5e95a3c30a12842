// The media folder scan: a bounded breadth-first walk that never follows
// links, turning songs and their CD+G companions into song records.
#pragma once

#include "event/records.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace kolo::core {

struct MediaScanLimits {
  uint64_t maxDepth = 64;
  uint64_t maxEntries = 1000000;
  uint64_t maxDirectories = 100000;
  uint64_t maxSongs = 500000;
};

struct MediaDirectoryEntry {
  std::filesystem::path path;
  bool isDirectory = false;
  bool isRegularFile = false;
  bool isReparsePoint = false;  // a symbolic link
};

// Records in path order with ids 1, 2, 3 ...; throws std::filesystem::filesystem_error.
std::vector<SongRecord> collectMediaFolderSongs(const std::filesystem::path& folder,
                                                const MediaScanLimits& limits = {});

// Entries sorted by path order; a name that is not UTF-8 ends the listing.
std::vector<MediaDirectoryEntry> listMediaDirectory(const std::filesystem::path& directory);

// Element by element, each compared by its UTF-16 code units.
bool pathOrderLess(std::string_view a, std::string_view b);

int32_t mediaScanAdmission(uint64_t depth, uint64_t maximumDepth, uint64_t directoryCount,
                           uint64_t maximumDirectories);
bool countBelowLimit(uint64_t count, uint64_t limit);

}  // namespace kolo::core
