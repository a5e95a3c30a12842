#include "index/postings.h"

#include "index/key_forms.h"
#include "index/line_chunks.h"
#include "index/mapped_file.h"
#include "index/parallel.h"
#include "index/provider_names.h"
#include "index/text_rules.h"
#include "native/utf8.h"

#include <algorithm>
#include <charconv>

namespace kolo::index {

Done KeyTable::add_posting(std::string_view key, uint32_t ordinal) {
  if (key.size() < 2) return done();
  if (key.size() > kMaxKeyLength) return admission_exceeded();
  auto found = keys_.find(key);
  if (found != keys_.end() && found->second.back() == ordinal) return done();
  uint64_t growth;
  uint64_t charge;
  if (found == keys_.end()) {
    if (keys_.size() >= kMaxKeys || postings_ >= kMaxPostings) return admission_exceeded();
    growth = key.size() + 8;
    charge = 2 * key.size() + 136;
  } else {
    if (postings_ >= kMaxPostings || found->second.size() >= kMaxRowPostings) {
      return admission_exceeded();
    }
    growth = 7;
    charge = 8;
  }
  if (estimate_ + growth > kPostingsMaxFile) return admission_exceeded();
  KOLO_TRY(reserve_bytes(budget_, charge));
  estimate_ += growth;
  if (found == keys_.end()) {
    keys_.emplace(std::string(key), std::vector<uint32_t>{ordinal});
  } else {
    found->second.push_back(ordinal);
  }
  ++postings_;
  return done();
}

Done KeyTable::add_song(const IndexTrack& track) {
  const uint32_t ordinal = track.ordinal;
  auto add_forms = [&](const std::string& text) -> Done {
    KOLO_TRY(add_posting(normalize_key(text), ordinal));
    return done();
  };
  auto add_word_forms = [&](std::string_view text) -> Done {
    KOLO_TRY(add_posting(sorted_word_key(text), ordinal));
    for (const auto& pair : word_pair_keys(text)) KOLO_TRY(add_posting(pair, ordinal));
    return done();
  };
  KOLO_TRY(add_forms(track.title));
  if (!track.provider.empty()) {
    KOLO_TRY(add_forms(track.provider));
    for (const auto& name : catalog_names(track.provider)) KOLO_TRY(add_forms(name));
  }
  if (!track.artist.empty()) {
    const std::string a = track.artist + " " + track.title;
    const std::string b = track.title + " " + track.artist;
    KOLO_TRY(add_forms(a));
    KOLO_TRY(add_forms(b));
    KOLO_TRY(add_word_forms(a));
  }
  std::string stem(file_stem(track.media_path));
  if (!kolo::native::utf8_valid(stem)) stem.clear();
  KOLO_TRY(add_forms(stem));
  KOLO_TRY(add_word_forms(stem));
  return done();
}

Result<std::vector<uint8_t>> KeyTable::write_postings(const std::string& path) const {
  std::vector<const std::pair<const std::string, std::vector<uint32_t>>*> sorted;
  sorted.reserve(keys_.size());
  for (const auto& entry : keys_) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  auto writer = BufferedWriter::create(path);
  KOLO_TRY(writer);
  KeyMapBuilder builder;
  std::string row;
  uint64_t number = 0;
  for (const auto* entry : sorted) {
    KOLO_TRY(builder.add(entry->first, number++));
    row = entry->first;
    for (uint32_t ordinal : entry->second) {
      char digits[12];
      digits[0] = '\t';
      const auto end = std::to_chars(digits + 1, digits + sizeof digits, ordinal).ptr;
      row.append(digits, end);
    }
    row += '\n';
    KOLO_TRY(writer->write(row));
  }
  KOLO_TRY(writer->finish());
  return builder.finish();
}

Result<PostingTable> check_postings(const std::string& path, size_t max_line, uint64_t max_file,
                                    const KeyMap& map, AdmissionBudget& budget) {
  auto file = MappedFile::map(path, max_file);
  KOLO_TRY(file);
  return check_postings_text((*file)->text(), max_line, map, budget);
}

void PostingTable::append(const PostingTable& other) {
  const uint64_t base = ordinals_.size();
  ordinals_.insert(ordinals_.end(), other.ordinals_.begin(), other.ordinals_.end());
  for (const uint64_t end : other.ends_) ends_.push_back(base + end);
}

namespace {

// The rows of one stretch of "postings.tsv", checked on its own thread.
struct PostingChunk {
  PostingTable table;  // the rows before the first failure
  std::optional<Error> failure;
};

// Checks the rows of one stretch; the limits that count across stretches are
// applied by the caller in row order.
PostingChunk check_chunk(const LineChunk& lines, size_t max_line, const KeyMap& map) {
  PostingChunk chunk;
  uint64_t row = lines.first_line;
  KeyMap::Path walked;
  auto checked = for_each_line(lines.text, max_line, [&](std::string_view line) -> Done {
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
    if (count > kMaxRowPostings || count > kMaxPostings) return admission_exceeded();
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
  if (!checked) chunk.failure = checked.take_error();
  return chunk;
}

}  // namespace

Result<PostingTable> check_postings_text(std::string_view text, size_t max_line, const KeyMap& map,
                                         AdmissionBudget& budget) {
  const size_t workers = core_count();
  const auto lines = split_lines(text, workers);
  std::vector<PostingChunk> chunks(lines.size());
  run_tasks(lines.size(), workers, [&](size_t i) { chunks[i] = check_chunk(lines[i], max_line, map); });

  // The first failure in row order: a limit over the rows before a chunk's
  // own failure comes first.
  PostingTable table;
  uint64_t total_postings = 0;
  for (const auto& chunk : chunks) {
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
  }
  return table;
}

}  // namespace kolo::index
