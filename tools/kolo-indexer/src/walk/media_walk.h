// Walks one media root breadth-first and returns the songs found under it.
#pragma once

#include "index/admission.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::indexer {

struct ScannedSong {
  std::string media_rel;
  std::string cdg_rel;
  std::string artist;
  std::string title;
  std::string provider;
  uint32_t ordinal = 0;
};

struct WalkContext {
  uint64_t root_index = 0;
  uint64_t root_count = 1;
  uint64_t songs_before = 0;
  index::AdmissionBudget* budget = nullptr;
  size_t workers = 1;  // threads reading the songs' texts
};

index::Result<std::vector<ScannedSong>> scan_media_roots(const std::string& root, WalkContext& context);

// The path below the root with the root's components removed, as UTF-8.
index::Result<std::string> relative_path(std::string_view root, std::string_view path);

struct CompanionKey {
  std::string directory;
  std::string folded_stem;
  bool operator==(const CompanionKey&) const = default;
};
index::Result<CompanionKey> companion_key(std::string_view path);

// The MPEG audio sniff over the first bytes of a file.
bool looks_like_mp3(std::span<const uint8_t> bytes);
// A CD+G stream by its packets.
bool looks_like_cdg(std::span<const uint8_t> packets);

}  // namespace kolo::indexer
