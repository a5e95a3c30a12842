#include "unicode_fold/unicode_data.h"

#include "unicode_fold/unicode_tables.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace kolo::unicode_fold {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool read_number(std::string_view s, uint32_t& out) {
  s = trim(s);
  if (!s.starts_with("0x")) return false;
  s.remove_prefix(2);
  while (s.ends_with('u')) s.remove_suffix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
  return ec == std::errc() && end == s.data() + s.size();
}

// Calls `entry` with each entry line (one beginning with "{").
template <class Entry>
void for_each_entry_line(std::string_view text, Entry&& entry) {
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    if (line.starts_with('{')) entry(line);
  }
}

template <class Entry>
void sort_unique(std::vector<Entry>& entries, const char* what) {
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.code_point < b.code_point; });
  const auto dup = std::adjacent_find(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.code_point == b.code_point;
  });
  if (dup != entries.end()) throw std::runtime_error(what);
}

template <class Entry>
const Entry* find(const std::vector<Entry>& table, uint32_t code_point) {
  auto it = std::lower_bound(table.begin(), table.end(), code_point,
                             [](const Entry& e, uint32_t cp) { return e.code_point < cp; });
  return it != table.end() && it->code_point == code_point ? &*it : nullptr;
}

const std::vector<PairEntry>& classes() {
  static const auto table = parse_pair_table(kCombiningClassTable, "pinned combining class");
  return table;
}

const std::vector<DecompositionEntry>& decompositions() {
  static const auto table = parse_decomposition_table(kDecompositionTable);
  return table;
}

const std::vector<PairEntry>& foldings() {
  static const auto table = parse_pair_table(kCaseFoldingTable, "pinned Unicode mapping");
  return table;
}

}  // namespace

std::vector<PairEntry> parse_pair_table(std::string_view text, const char* what) {
  std::vector<PairEntry> entries;
  for_each_entry_line(text, [&](std::string_view line) {
    while (!line.empty() && (line.front() == '{' || line.front() == '}' || line.front() == ',')) {
      line.remove_prefix(1);
    }
    while (!line.empty() && (line.back() == '{' || line.back() == '}' || line.back() == ',')) {
      line.remove_suffix(1);
    }
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) throw std::runtime_error(what);
    std::string_view second = line.substr(comma + 1);
    second = second.substr(0, second.find(','));
    PairEntry e{};
    if (!read_number(line.substr(0, comma), e.code_point) || !read_number(second, e.value)) {
      throw std::runtime_error(what);
    }
    entries.push_back(e);
  });
  sort_unique(entries, what);
  return entries;
}

std::vector<DecompositionEntry> parse_decomposition_table(std::string_view text) {
  static constexpr const char* kWhat = "pinned canonical mapping";
  std::vector<DecompositionEntry> entries;
  for_each_entry_line(text, [&](std::string_view raw) {
    std::string line;
    for (char c : raw) {
      if (c != '{' && c != '}') line.push_back(c);
    }
    while (!line.empty() && line.back() == ',') line.pop_back();
    uint32_t numbers[5];
    std::string_view rest = line;
    for (uint32_t& number : numbers) {
      const size_t comma = rest.find(',');
      if (!read_number(rest.substr(0, comma), number)) throw std::runtime_error(kWhat);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    entries.push_back({numbers[0], {numbers[1], numbers[2], numbers[3], numbers[4]}});
  });
  sort_unique(entries, kWhat);
  return entries;
}

uint32_t combining_class(uint32_t code_point) {
  const PairEntry* e = find(classes(), code_point);
  return e ? e->value : 0;
}

uint32_t simple_fold(uint32_t code_point) {
  const PairEntry* e = find(foldings(), code_point);
  return e ? e->value : code_point;
}

std::span<const uint32_t> decomposition(uint32_t code_point) {
  const DecompositionEntry* e = find(decompositions(), code_point);
  if (!e) return {};
  size_t n = 0;
  while (n < e->slots.size() && e->slots[n] != 0) ++n;
  return std::span<const uint32_t>(e->slots.data(), n);
}

}  // namespace kolo::unicode_fold
