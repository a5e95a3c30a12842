#include "library/library_search.h"

#include "event/event_state.h"
#include "native_calls/boundary.h"
#include "media/media_format.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kolo::core {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 37> kBrands{{
    {"SC", "Sound Choice"},        {"SF", "Sunfly"},
    {"CB", "Chartbuster"},         {"DK", "DK Karaoke"},
    {"SBI", "SBI Karaoke"},        {"ZM", "Zoom"},
    {"MRE", "Mr Entertainer"},     {"KV", "Karaoke Version"},
    {"KF", "KaraFun"},             {"SYB", "Party Tyme / Sybersound"},
    {"PS", "Pocket Songs"},        {"JT", "Just Tracks"},
    {"PHM", "Pop Hits Monthly"},   {"THM", "Top Hits Monthly"},
    {"MM", "Music Maestro"},       {"LG", "Legends"},
    {"SGB", "Sweet Georgia Brown"}, {"PIO", "Pioneer"},
    {"PR", "Priddis / Pro Sound"}, {"EZK", "Easy Karaoke"},
    {"ASK", "All Star Karaoke"},   {"STS", "Stage Stars"},
    {"CKA", "Capitol Karaoke Australia"}, {"KKN", "Karaokanta"},
    {"STW", "Sing to the World"},  {"SKG", "Sing King"},
    {"KCD", "Karaoke Cloud / Digitrax"}, {"SRY", "Stingray Karaoke"},
    {"SIG", "Singa"},              {"TJ", "TJ Media"},
    {"KY", "KY Entertainment"},    {"DAM", "DAM"},
    {"JOY", "JOYSOUND"},           {"MAG", "Magic Sing"},
    {"KMD", "KaraokeMedia"},       {"SAT", "Selectatrack"},
    {"BKD", "BuyKaraokeDownloads"},
}};

bool whiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The word occurs in the field with the field's ASCII capitals lowered (the
// native test lowers the field's bytes as it compares).
bool fieldContains(std::string_view field, std::string_view word) { return containsBytes(field, word); }

std::string_view fileNameOf(std::string_view path) { return path.substr(fileNameStart(path)); }

}  // namespace

std::string_view karaokeProviderBrand(std::string_view code) {
  for (const auto& [brandCode, brand] : kBrands)
    if (brandCode == code) return brand;
  return {};
}

SearchQuery parseSearchQuery(std::string_view query) {
  SearchQuery parsed;
  parsed.text = asciiLower(cleanText(query));
  const std::string& text = parsed.text;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && whiteSpace(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !whiteSpace(text[i])) ++i;
    if (i > start) parsed.words.push_back({start, i - start});
  }
  return parsed;
}

bool songMatchesWord(const SongRecord& song, std::string_view word, int32_t fieldMode) {
  switch (fieldMode) {
    case kSearchArtist:
      return fieldContains(song.artist, word);
    case kSearchTitle:
      return fieldContains(song.title, word);
    case kSearchAllFields:
      return fieldContains(fileNameOf(song.path), word) || fieldContains(song.artist, word) ||
             fieldContains(song.title, word) || fieldContains(song.karaokeProvider, word) ||
             fieldContains(karaokeProviderBrand(song.karaokeProvider), word);
    default:
      return fieldContains(fileNameOf(song.path), word);
  }
}

bool songMatchesQuery(const SongRecord& song, const SearchQuery& query, int32_t fieldMode, int32_t anyWord) {
  if (query.text.empty()) return true;
  if (anyWord != 0 && anyWord != 1) return false;
  for (const SearchQuery::Word& word : query.words) {
    const bool matched =
        songMatchesWord(song, std::string_view(query.text).substr(word.offset, word.length), fieldMode);
    if (anyWord == 0 && !matched) return false;
    if (anyWord == 1 && matched) return true;
  }
  return anyWord == 0;
}

std::vector<SongRecord> searchSongs(std::span<const SongRecord> songs, std::string query, uint64_t limit,
                                    int32_t fieldMode, int32_t anyWord) {
  const SearchQuery parsed = parseSearchQuery(query);
  std::vector<SongRecord> found;
  found.reserve(std::min<uint64_t>(songs.size(), limit == 0 ? 256 : limit));
  for (const SongRecord& song : songs) {
    if (!songMatchesQuery(song, parsed, fieldMode, anyWord)) continue;
    found.push_back(copySongRecord(song));
    if (limit != 0 && found.size() >= limit) break;
  }
  return found;
}

SongRecord copySongRecord(const SongRecord& song) { return song; }

}  // namespace kolo::core
