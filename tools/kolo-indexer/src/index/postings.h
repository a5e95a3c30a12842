// Search keys of songs, the build's key table and the file "postings.tsv".
#pragma once

#include "index/admission.h"
#include "index/key_table.h"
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

// Reads "postings.tsv" and checks each row against the key map.
Result<PostingTable> check_postings(const std::string& path, size_t max_line, uint64_t max_file,
                                    const KeyMap& map, AdmissionBudget& budget);
// The same over the file's bytes. Stretches of the file are read side by side
// until they hold `side_by_side` ordinals together; the rest is read in row
// order. The table and the first failure do not depend on it.
Result<PostingTable> check_postings_text(std::string_view text, size_t max_line, const KeyMap& map,
                                         AdmissionBudget& budget, uint64_t side_by_side = kMaxPostings);

}  // namespace kolo::index
