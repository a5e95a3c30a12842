// The core's song search: a normalised query split into words, each tested
// as an ASCII-case-insensitive substring of a chosen field of every song.
#pragma once

#include "event/records.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

struct SearchQuery {
  struct Word {
    uint64_t offset = 0;
    uint64_t length = 0;
  };
  std::string text;
  std::vector<Word> words;
};

// Field modes: 1 artist, 2 title, 3 all fields, anything else the file name.
enum SearchField : int32_t { kSearchFileName = 0, kSearchArtist = 1, kSearchTitle = 2, kSearchAllFields = 3 };

SearchQuery parseSearchQuery(std::string_view query);
bool songMatchesQuery(const SongRecord& song, const SearchQuery& query, int32_t fieldMode, int32_t anyWord);
bool songMatchesWord(const SongRecord& song, std::string_view word, int32_t fieldMode);
// Limit 0: no limit. Copies in table order.
std::vector<SongRecord> searchSongs(std::span<const SongRecord> songs, std::string query, uint64_t limit,
                                    int32_t fieldMode, int32_t anyWord);
SongRecord copySongRecord(const SongRecord& song);

// The brand name of a provider code, or empty.
std::string_view karaokeProviderBrand(std::string_view code);

}  // namespace kolo::core
