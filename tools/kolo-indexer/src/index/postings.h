// Search keys of songs, the build's key table and the file "postings.tsv".
#pragma once

#include "index/admission.h"
#include "index/keymap/key_map.h"
#include "index/tracks.h"

#include <cstdint>
#include <initializer_list>
#include <span>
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

// The song ordinals of every key, row i for key value i, in two flat arrays.
class PostingTable {
 public:
  PostingTable() = default;
  PostingTable(std::initializer_list<std::vector<uint32_t>> rows) {
    for (const auto& row : rows) add_row(row);
  }
  size_t size() const { return ends_.size(); }
  std::span<const uint32_t> operator[](size_t row) const {
    const size_t begin = row == 0 ? 0 : ends_[row - 1];
    return {ordinals_.data() + begin, ends_[row] - begin};
  }
  // Every ordinal of every row, row after row.
  std::span<const uint32_t> all() const { return ordinals_; }
  void add_ordinal(uint32_t ordinal) { ordinals_.push_back(ordinal); }
  void end_row() { ends_.push_back(ordinals_.size()); }
  void add_row(std::span<const uint32_t> row) {
    ordinals_.insert(ordinals_.end(), row.begin(), row.end());
    end_row();
  }
  // Appends the rows of another table after these.
  void append(const PostingTable& other);
  bool operator==(const PostingTable&) const = default;

 private:
  std::vector<uint32_t> ordinals_;
  std::vector<uint64_t> ends_;
};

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
// The same over the file's bytes.
Result<PostingTable> check_postings_text(std::string_view text, size_t max_line, const KeyMap& map,
                                         AdmissionBudget& budget);

}  // namespace kolo::index
