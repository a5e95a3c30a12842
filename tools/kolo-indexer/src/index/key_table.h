// The build's table of search keys and their song lists, written as
// "postings.tsv" and the key map image of "keys.fst".
#pragma once

#include "index/admission.h"
#include "index/tracks.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kolo::index {

inline constexpr uint64_t kPostingsMaxFile = 536870912;
inline constexpr uint64_t kMaxKeys = 16000000;
inline constexpr uint64_t kMaxPostings = 32000000;
inline constexpr size_t kMaxKeyLength = 65536;
inline constexpr size_t kMaxRowPostings = 500000;

// Hashes std::string and std::string_view alike, so lookups need no copy.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Calls `key` with every search key of one song, in the order the song yields them.
void for_each_song_key(const IndexTrack& track, const std::function<void(std::string_view)>& key);

// Keys are spread over shards by their hash, so that threads can fill the
// shards side by side; the files come out in key order all the same.
class KeyTable {
 public:
  explicit KeyTable(AdmissionBudget& budget, size_t expected_keys = 0);
  Done add_posting(std::string_view key, uint32_t ordinal);
  // Every key of one song, in the order the song yields them.
  Done add_song(const IndexTrack& track);
  // The songs, in ordinal order after those already added, on `workers`
  // threads: the table and its limits are those of adding them one by one.
  Done add_songs(std::span<const IndexTrack> tracks, size_t workers);
  uint64_t key_count() const { return key_count_; }
  uint64_t posting_count() const { return postings_; }
  // Writes "postings.tsv" and returns the key map image for "keys.fst".
  Result<std::vector<uint8_t>> write_postings(const std::string& path, size_t workers = 1) const;

 private:
  using Shard = std::unordered_map<std::string, std::vector<uint32_t>, KeyHash, std::equal_to<>>;
  struct Growth;
  static size_t shard_of(std::string_view key);
  static Done add_to_shard(Shard& shard, std::string_view key, uint32_t ordinal, Growth& growth);
  Done admit(const Growth& growth);

  AdmissionBudget& budget_;
  std::vector<Shard> shards_;
  uint64_t key_count_ = 0;
  uint64_t postings_ = 0;
  uint64_t estimate_ = 0;
};

}  // namespace kolo::index
