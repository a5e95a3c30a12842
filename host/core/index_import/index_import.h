// Reading one published generation of the song index into staged song
// records, checked in full before anything is installed.
#pragma once

#include "event/records.h"
#include "rejection/rejection.h"

#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

inline constexpr uint64_t kIndexDirectoryLimit = 32768;
inline constexpr uint64_t kIndexManifestLimit = 1048576;
inline constexpr uint64_t kIndexMediaRootLimit = 32768;
inline constexpr uint64_t kIndexMaxTracks = 500000;
inline constexpr uint64_t kIndexRowLimit = 1048576;
inline constexpr uint64_t kIndexTableLimit = 268435456;
inline constexpr uint64_t kIndexPathLimit = 32768;
inline constexpr uint64_t kIndexStagingLimit = 268435456;

// The staged songs, or the message of the first fault (songs then empty).
struct StagedIndex {
  std::vector<SongRecord> songs;
  std::string error;
};

// Reads "manifest.json" and "tracks.tsv" of the generation directory with
// `collector` as the thread's rejection collector. Nothing throws.
StagedIndex stageIndexGeneration(std::string_view directory, CoreRejectionCollector& collector);

// Format of a media path: the upper-case extension of its file name (cut at
// its first ':'), empty when there is none.
std::string indexMediaFormat(std::string_view path);

// The message of a failed import that is not a check of the generation.
inline constexpr const char* kIndexImportFailed = "The index generation import failed";
inline constexpr const char* kIndexDirectoryInvalid = "The index directory is invalid";

}  // namespace kolo::core
