// The library search (a bounded result list) and the library query (a total
// count and one page, with the full match list kept so that the next
// keystroke only refines it).
#include "api/core_handle.h"
#include "api/record_access.h"
#include "karaoke_provider/provider_code.h"
#include "library/library_search.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

using namespace kolo::core;
using namespace kolo::core::api;

namespace {

constexpr size_t kKeptMatchLimit = 500000;
constexpr size_t kRecentPerformances = 25;
constexpr int32_t kDefaultLimit = 100;

// Field selector 1 title, 2 artist, 3 file name, anything else all fields.
int32_t fieldModeOf(int32_t selector) {
  switch (selector) {
    case 1: return kSearchTitle;
    case 2: return kSearchArtist;
    case 3: return kSearchFileName;
    default: return kSearchAllFields;
  }
}

int32_t anyWordOf(int32_t selector) { return selector == 1 ? 1 : 0; }

uint64_t limitOf(int32_t limit) { return static_cast<uint64_t>(limit < 1 ? kDefaultLimit : limit); }

int32_t cappedCount(uint64_t count) { return static_cast<int32_t>(std::min<uint64_t>(count, INT32_MAX)); }

// "?" selects songs without a provider; any other text names a provider.
struct ProviderFilter {
  std::string code;  // empty: every song passes

  bool passes(const SongRecord& song) const {
    if (code.empty()) return true;
    return code == "?" ? song.karaokeProvider.empty() : song.karaokeProvider == code;
  }
};

// Nothing when the text is refused or names no provider.
std::optional<ProviderFilter> admitProviderFilter(const char* text) {
  const auto admitted = measureCallText(text);
  if (!admitted) return std::nullopt;
  if (admitted->empty() || *admitted == "?") return ProviderFilter{std::string(*admitted)};
  std::string code = karaokeProviderCode(*admitted);
  if (code.empty()) return std::nullopt;
  return ProviderFilter{std::move(code)};
}

// Song ids of the last 25 performances, sorted.
std::vector<int32_t> recentSongIds(const EventState& state) {
  const auto history = state.history();
  const size_t from = history.size() > kRecentPerformances ? history.size() - kRecentPerformances : 0;
  std::vector<int32_t> ids;
  for (size_t i = from; i < history.size(); ++i) ids.push_back(history[i].song.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

struct SongFilter {
  const ProviderFilter& provider;
  std::unordered_set<int32_t> recent;
  const SearchQuery& query;
  int32_t fieldMode;
  int32_t anyWord;

  bool matches(const SongRecord& song) const {
    if (!provider.passes(song)) return false;
    if (!recent.empty() && recent.count(song.id) != 0) return false;
    return songMatchesQuery(song, query, fieldMode, anyWord);
  }
};

// The installed cache's positions for the query, when it was built for the
// present table.
std::optional<std::span<const uint32_t>> cachedPositions(kolo_core& c, const SearchQuery& query) {
  if (!c.installedCache || c.installedCache->songCount() != c.state.songs().size()) return std::nullopt;
  return c.installedCache->lookup(query.text);
}

template <typename Positions>
void copyPage(std::vector<uint64_t>& out, const Positions& kept, int32_t offset, uint64_t limit) {
  const uint64_t n = kept.size();
  const uint64_t k = std::min<uint64_t>(n, static_cast<uint64_t>(offset));
  const uint64_t u = std::min<uint64_t>(n - k, limit);
  out.assign(kept.begin() + static_cast<ptrdiff_t>(k), kept.begin() + static_cast<ptrdiff_t>(k + u));
}

// Whether a word may name a provider: a short code, or part of a code or a
// brand name.
bool mayNameProvider(std::string_view word) {
  if (word.size() <= 3 && !karaokeProviderCode(word).empty()) return true;
  for (const std::string_view code : karaokeProviderCatalog) {
    for (std::string name : {std::string(code), std::string(karaokeProviderBrand(code))}) {
      for (char& ch : name) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      }
      if (name.find(word) != std::string::npos) return true;
    }
  }
  return false;
}

bool queryMayNameProvider(std::string_view text) {
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(' ', start), text.size());
    if (end > start && mayNameProvider(text.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

// Scans the table, paging from `offset` and keeping every match in `kept`
// up to the limit of kept positions. Returns the number of matches and
// whether `kept` holds all of them.
template <typename Matches>
std::pair<uint64_t, bool> scanTable(kolo_core& c, Matches matches, int32_t offset, uint64_t limit,
                                    std::vector<uint64_t>& kept) {
  const auto songs = c.state.songs();
  kept.clear();
  kept.reserve(std::min(songs.size(), kKeptMatchLimit));
  bool keeping = true;
  uint64_t j = 0;
  for (size_t i = 0; i < songs.size(); ++i) {
    if (!matches(songs[i])) continue;
    if (j >= static_cast<uint64_t>(offset) && c.queryResults.size() < limit) c.queryResults.push_back(i);
    ++j;
    if (!keeping) continue;
    if (kept.size() == kKeptMatchLimit) {
      kept.clear();
      kept.shrink_to_fit();
      keeping = false;
    } else {
      kept.push_back(i);
    }
  }
  return {j, keeping};
}

int32_t plainQuery(kolo_core& c, const char* text, int32_t offset, uint64_t limit) {
  c.queryResults.clear();
  c.lastSearchUsedCache = false;
  KoloPlainMatchList& plain = c.plainMatches;
  const auto admitted = admitCallText(c, text);
  if (!admitted) {
    plain = KoloPlainMatchList();
    return 0;
  }
  const SearchQuery query = parseSearchQuery(*admitted);
  const uint64_t songCount = c.state.songs().size();
  if (plain.valid && plain.songCount == songCount) {
    if (query.text == plain.text) {
      copyPage(c.queryResults, plain.positions, offset, limit);
      return cappedCount(plain.positions.size());
    }
    if (query.text.starts_with(plain.text)) {
      const auto songs = c.state.songs();
      std::erase_if(plain.positions, [&](uint64_t position) {
        return position >= songs.size() || !songMatchesQuery(songs[position], query, kSearchFileName, 0);
      });
      plain.text = query.text;
      copyPage(c.queryResults, plain.positions, offset, limit);
      return cappedCount(plain.positions.size());
    }
  }
  if (c.state.providerSongCount() == 0 || !queryMayNameProvider(query.text)) {
    if (const auto cached = cachedPositions(c, query)) {
      c.lastSearchUsedCache = true;
      copyPage(c.queryResults, *cached, offset, limit);
      plain.valid = false;
      try {
        if (cached->size() <= kKeptMatchLimit) {
          plain.positions.assign(cached->begin(), cached->end());
          plain.text = query.text;
          plain.songCount = songCount;
          plain.valid = true;
        } else {
          plain.positions.clear();
          plain.text.clear();
        }
      } catch (...) {
        plain.positions.clear();
        plain.valid = false;
      }
      return cappedCount(cached->size());
    }
  }
  plain.valid = false;
  plain.songCount = songCount;
  plain.text = query.text;
  const auto [total, complete] = scanTable(
      c, [&](const SongRecord& song) { return songMatchesQuery(song, query, kSearchFileName, 0); }, offset,
      limit, plain.positions);
  if (complete) {
    plain.valid = true;
  } else {
    plain.text.clear();
  }
  return cappedCount(total);
}

int32_t filteredQuery(kolo_core& c, const char* text, int32_t offset, uint64_t limit, int32_t fieldSelector,
                      int32_t wordSelector, int32_t recentSelector, int32_t venueSelector,
                      const ProviderFilter& provider) {
  c.queryResults.clear();
  c.lastSearchUsedCache = false;
  const auto admitted = admitCallText(c, text);
  if (!admitted) return 0;
  const SearchQuery query = parseSearchQuery(*admitted);
  KoloFilteredQueryKey key{query.text,    provider.code, fieldModeOf(fieldSelector), anyWordOf(wordSelector),
                           recentSelector != 0, venueSelector != 0, {}};
  if (key.recent) key.recentIds = recentSongIds(c.state);
  KoloFilteredMatchList& filtered = c.filteredMatches;
  if (filtered.valid && filtered.key == key) {
    copyPage(c.queryResults, filtered.positions, offset, limit);
    return cappedCount(filtered.positions.size());
  }
  filtered.valid = false;
  filtered.key = std::move(key);
  const SongFilter filter{provider,
                          {filtered.key.recentIds.begin(), filtered.key.recentIds.end()},
                          query,
                          filtered.key.fieldMode,
                          filtered.key.anyWord};
  const auto [total, complete] = scanTable(
      c, [&](const SongRecord& song) { return filter.matches(song); }, offset, limit, filtered.positions);
  filtered.valid = complete;
  return cappedCount(total);
}

}  // namespace

extern "C" {

int32_t kolo_core_search_library(kolo_core* core, const char* query, int32_t limit, int32_t field_selector,
                                 int32_t word_selector, int32_t recent_selector, int32_t venue_selector,
                                 const char* provider_filter) {
  (void)venue_selector;  // songs carry no venue data
  return guarded(core, int32_t{0}, [&](kolo_core& c) {
    const auto provider = admitProviderFilter(provider_filter);
    if (!provider) return 0;
    c.searchResults.clear();
    c.lastSearchUsedCache = false;
    const auto admitted = admitCallText(c, query);
    if (!admitted) return 0;
    const SearchQuery parsed = parseSearchQuery(*admitted);
    const uint64_t max = limitOf(limit);
    const auto songs = c.state.songs();
    c.searchResults.reserve(std::min<uint64_t>(songs.size(), max));
    if (provider->code.empty() && recent_selector == 0 && field_selector == 3 && word_selector != 1) {
      if (const auto cached = cachedPositions(c, parsed)) {
        c.lastSearchUsedCache = true;
        const size_t count = std::min<uint64_t>(cached->size(), max);
        c.searchResults.assign(cached->begin(), cached->begin() + static_cast<ptrdiff_t>(count));
        return cappedCount(count);
      }
    }
    std::vector<int32_t> recent = recent_selector != 0 ? recentSongIds(c.state) : std::vector<int32_t>{};
    const SongFilter filter{*provider, {recent.begin(), recent.end()}, parsed, fieldModeOf(field_selector),
                            anyWordOf(word_selector)};
    for (size_t i = 0; i < songs.size() && c.searchResults.size() < max; ++i) {
      if (filter.matches(songs[i])) c.searchResults.push_back(i);
    }
    return cappedCount(c.searchResults.size());
  });
}

int32_t kolo_core_quick_search(kolo_core* core, const char* query, int32_t limit) {
  return kolo_core_search_library(core, query, limit, 3, 0, 0, 0, nullptr);
}

int32_t kolo_core_query_library(kolo_core* core, const char* query, int32_t offset, int32_t limit,
                                int32_t field_selector, int32_t word_selector, int32_t recent_selector,
                                int32_t venue_selector, const char* provider_filter) {
  if (core == nullptr) return 0;
  std::optional<ProviderFilter> provider;
  try {
    provider = admitProviderFilter(provider_filter);
  } catch (...) {
    return 0;
  }
  if (!provider) return 0;
  const int32_t from = std::max(offset, 0);
  const uint64_t max = limitOf(limit);
  const bool plain = provider->code.empty() && word_selector != 1 && recent_selector == 0 &&
                     venue_selector == 0 && (field_selector < 1 || field_selector > 3);
  return guarded(core, int32_t{0}, [&](kolo_core& c) {
    return plain ? plainQuery(c, query, from, max)
                 : filteredQuery(c, query, from, max, field_selector, word_selector, recent_selector,
                                 venue_selector, *provider);
  });
}

}  // extern "C"
