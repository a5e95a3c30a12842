#include "index/postings.h"

#include "index/line_chunks.h"
#include "index/mapped_file.h"
#include "index/parallel.h"
#include "index/text_rules.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace kolo::index {

void PostingTable::append(const PostingTable& other) {
  const uint64_t base = ordinals_.size();
  ordinals_.insert(ordinals_.end(), other.ordinals_.begin(), other.ordinals_.end());
  for (const uint64_t end : other.ends_) ends_.push_back(base + end);
}

namespace {

// The rows of one stretch of "postings.tsv".
struct PostingChunk {
  PostingTable table;  // the rows before the first failure
  std::optional<Error> failure;
  std::optional<LineChunk> rest;  // the rows left when the stretches together read too many
};

// Ordinals a stretch reads before it tells the others.
constexpr uint64_t kShareEvery = 65536;

// Checks the rows of one stretch, reading at most `allowed` ordinals. Once
// `read` (shared by the stretches read side by side) counts more than
// `side_by_side`, the stretch stops before its next row and leaves the rest to
// be read in row order, so that memory stays within the table's limit.
PostingChunk check_chunk(const LineChunk& lines, size_t max_line, const KeyMap& map, uint64_t allowed,
                         std::atomic<uint64_t>* read, uint64_t side_by_side) {
  PostingChunk chunk;
  uint64_t row = lines.first_line;
  uint64_t ordinals = 0;
  uint64_t unshared = 0;  // counted here, not yet in `read`
  KeyMap::Path walked;
  auto checked = for_each_line(lines.text, max_line, [&](std::string_view line) -> Done {
    if (read && read->load(std::memory_order_relaxed) > side_by_side) {
      chunk.rest = LineChunk{lines.text.substr(static_cast<size_t>(line.data() - lines.text.data())), row};
      return Error{};
    }
    const size_t tab = line.find('\t');
    const std::string_view key = line.substr(0, tab);
    if (key.empty() || key.size() > kMaxKeyLength || key.find('\0') != std::string_view::npos) {
      return Error{"invalid index posting key"};
    }
    if (row >= kMaxKeys) return admission_exceeded();
    auto value = map.get(key, walked);
    KOLO_TRY(value);
    if (!*value || **value != row) return Error{"index key and posting table disagree"};
    if (tab == std::string_view::npos) return Error{"empty index posting"};
    const std::string_view rest = line.substr(tab + 1);
    const uint64_t count = static_cast<uint64_t>(std::count(rest.begin(), rest.end(), '\t')) + 1;
    if (count > kMaxRowPostings || count > allowed - ordinals) return admission_exceeded();
    ordinals += count;
    unshared += count;
    if (read && unshared >= std::min(kShareEvery, side_by_side)) read->fetch_add(std::exchange(unshared, 0), std::memory_order_relaxed);
    size_t start = 0;
    for (;;) {
      const size_t next = rest.find('\t', start);
      const auto ordinal = parse_unsigned(rest.substr(start, next == std::string_view::npos ? next : next - start), UINT32_MAX);
      if (!ordinal) return Error{std::string(kNumberFault)};
      chunk.table.add_ordinal(static_cast<uint32_t>(*ordinal));
      if (next == std::string_view::npos) break;
      start = next + 1;
    }
    chunk.table.end_row();
    ++row;
    return done();
  });
  if (!checked && !chunk.rest) chunk.failure = checked.take_error();
  return chunk;
}

}  // namespace

Result<PostingTable> check_postings(const std::string& path, size_t max_line, uint64_t max_file,
                                    const KeyMap& map, AdmissionBudget& budget) {
  auto file = MappedFile::map(path, max_file);
  KOLO_TRY(file);
  return check_postings_text((*file)->text(), max_line, map, budget);
}

Result<PostingTable> check_postings_text(std::string_view text, size_t max_line, const KeyMap& map,
                                         AdmissionBudget& budget, uint64_t side_by_side) {
  const size_t workers = core_count();
  const auto lines = split_lines(text, workers);
  std::vector<PostingChunk> chunks(lines.size());
  std::atomic<uint64_t> read{0};
  run_tasks(lines.size(), workers, [&](size_t i) {
    chunks[i] = check_chunk(lines[i], max_line, map, kMaxPostings, &read, side_by_side);
  });

  // The first failure in row order: a limit over the rows before a chunk's
  // own failure comes first.
  PostingTable table;
  uint64_t total_postings = 0;
  for (auto& chunk : chunks) {
    for (;;) {
      uint64_t charge = 0;
      for (size_t r = 0; r < chunk.table.size(); ++r) {
        const uint64_t count = chunk.table[r].size();
        if (count > kMaxPostings - total_postings) return admission_exceeded();
        total_postings += count;
        charge += 8 * count + 48;
      }
      KOLO_TRY(reserve_bytes(budget, charge));
      if (chunk.failure) {
        if (chunk.failure->message == kAdmissionMessage) return admission_exceeded();
        return *chunk.failure;
      }
      table.append(chunk.table);
      if (!chunk.rest) break;
      const LineChunk rest = *chunk.rest;
      chunk = check_chunk(rest, max_line, map, kMaxPostings - total_postings, nullptr, 0);
    }
  }
  return table;
}

}  // namespace kolo::index
