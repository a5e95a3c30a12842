// Search keys of songs, the build's key table and the file "postings.tsv".
#pragma once

#include "index/admission.h"
#include "index/keymap/key_map.h"
#include "index/tracks.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kolo::index {

inline constexpr size_t kPostingsMaxLine = 4194304;
inline constexpr uint64_t kPostingsMaxFile = 536870912;
inline constexpr uint64_t kMaxKeys = 16000000;
inline constexpr uint64_t kMaxPostings = 32000000;
inline constexpr size_t kMaxKeyLength = 65536;
inline constexpr size_t kMaxRowPostings = 500000;

using PostingTable = std::vector<std::vector<uint32_t>>;

// Hashes std::string and std::string_view alike, so lookups need no copy.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

class KeyTable {
 public:
  explicit KeyTable(AdmissionBudget& budget, size_t expected_keys = 0) : budget_(budget) {
    keys_.reserve(expected_keys);
  }
  Done add_posting(std::string_view key, uint32_t ordinal);
  // Every key of one song, in the order the song yields them.
  Done add_song(const IndexTrack& track);
  uint64_t key_count() const { return keys_.size(); }
  uint64_t posting_count() const { return postings_; }
  // Writes "postings.tsv" and returns the key map image for "keys.fst".
  Result<std::vector<uint8_t>> write_postings(const std::string& path) const;

 private:
  AdmissionBudget& budget_;
  std::unordered_map<std::string, std::vector<uint32_t>, KeyHash, std::equal_to<>> keys_;
  uint64_t postings_ = 0;
  uint64_t estimate_ = 0;
};

// Reads "postings.tsv" and checks each row against the key map.
Result<PostingTable> check_postings(const std::string& path, size_t max_line, uint64_t max_file,
                                    const KeyMap& map, AdmissionBudget& budget);

}  // namespace kolo::index
