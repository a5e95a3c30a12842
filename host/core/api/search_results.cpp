// The kept search and query result lists, read by position.
#include "api/core_handle.h"
#include "api/record_access.h"

#include <climits>

using namespace kolo::core;
using namespace kolo::core::api;

namespace {

using ResultList = std::vector<uint64_t> kolo_core::*;

// The song a stored position names; nullptr when either is out of range.
const SongRecord* resultSong(const kolo_core& c, ResultList list, int32_t position) {
  const uint64_t* stored = at(c.*list, position);
  return stored != nullptr && *stored <= INT64_MAX ? songAt(c, static_cast<int64_t>(*stored)) : nullptr;
}

int32_t resultCount(kolo_core* core, ResultList list) {
  return guarded(core, int32_t{0}, [&](kolo_core& c) {
    return static_cast<int32_t>(std::min<size_t>((c.*list).size(), INT32_MAX));
  });
}

int32_t resultSongId(kolo_core* core, ResultList list, int32_t position) {
  return guarded(core, int32_t{0}, [&](kolo_core& c) {
    const SongRecord* song = resultSong(c, list, position);
    return song != nullptr ? song->id : 0;
  });
}

const char* resultText(kolo_core* core, ResultList list, int32_t position, std::string SongRecord::*member) {
  return guarded(core, "", [&](kolo_core& c) -> const char* {
    const SongRecord* song = resultSong(c, list, position);
    return song != nullptr ? threadText(song->*member) : "";
  });
}

constexpr ResultList kSearch = &kolo_core::searchResults;
constexpr ResultList kQuery = &kolo_core::queryResults;

}  // namespace

extern "C" {

int32_t kolo_core_search_result_count(kolo_core* core) { return resultCount(core, kSearch); }
int32_t kolo_core_search_result_song_id(kolo_core* core, int32_t position) {
  return resultSongId(core, kSearch, position);
}
const char* kolo_core_search_result_path(kolo_core* core, int32_t position) {
  return resultText(core, kSearch, position, &SongRecord::path);
}
const char* kolo_core_search_result_title(kolo_core* core, int32_t position) {
  return resultText(core, kSearch, position, &SongRecord::title);
}
const char* kolo_core_search_result_artist(kolo_core* core, int32_t position) {
  return resultText(core, kSearch, position, &SongRecord::artist);
}
const char* kolo_core_search_result_format(kolo_core* core, int32_t position) {
  return resultText(core, kSearch, position, &SongRecord::format);
}
const char* kolo_core_search_result_cdg_path(kolo_core* core, int32_t position) {
  return resultText(core, kSearch, position, &SongRecord::cdgPath);
}
const char* kolo_core_search_result_karaoke_provider(kolo_core* core, int32_t position) {
  return resultText(core, kSearch, position, &SongRecord::karaokeProvider);
}

int32_t kolo_core_query_result_count(kolo_core* core) { return resultCount(core, kQuery); }
int32_t kolo_core_query_result_song_id(kolo_core* core, int32_t position) {
  return resultSongId(core, kQuery, position);
}
const char* kolo_core_query_result_path(kolo_core* core, int32_t position) {
  return resultText(core, kQuery, position, &SongRecord::path);
}
const char* kolo_core_query_result_title(kolo_core* core, int32_t position) {
  return resultText(core, kQuery, position, &SongRecord::title);
}
const char* kolo_core_query_result_artist(kolo_core* core, int32_t position) {
  return resultText(core, kQuery, position, &SongRecord::artist);
}
const char* kolo_core_query_result_format(kolo_core* core, int32_t position) {
  return resultText(core, kQuery, position, &SongRecord::format);
}
const char* kolo_core_query_result_cdg_path(kolo_core* core, int32_t position) {
  return resultText(core, kQuery, position, &SongRecord::cdgPath);
}
const char* kolo_core_query_result_karaoke_provider(kolo_core* core, int32_t position) {
  return resultText(core, kQuery, position, &SongRecord::karaokeProvider);
}

}  // extern "C"
