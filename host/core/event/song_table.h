// The song library of one event: songs in table order with an id index, a
// path index and the count of songs that carry a karaoke provider code.
#pragma once

#include "event/records.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kolo::core {

class SongTable {
 public:
  std::span<const SongRecord> songs() const { return songs_; }
  uint64_t providerSongCount() const { return providerSongCount_; }
  // Table positions ascending by id, and ascending by path (byte-wise).
  std::span<const uint32_t> idIndex() const { return idIndex_; }
  std::span<const uint32_t> pathIndex() const { return pathIndex_; }

  const SongRecord* find(int32_t id) const;
  const SongRecord* findByPath(std::string_view path) const;
  // The library song with this id and the same path, or nullptr.
  const SongRecord* findSame(int32_t id, std::string_view path) const;

  // Replaces the fields of the song with the record's path (its id stays) or
  // appends it with `newId`. The provider must already be normalised. Returns
  // the song's id. Throws std::length_error "Media library is too large".
  int32_t upsert(SongRecord record, int32_t newId);

  // Replaces the whole table and rebuilds both indexes and the provider count.
  void assign(std::vector<SongRecord> songs);
  void rebuildIndexes();

 private:
  std::vector<SongRecord> songs_;
  std::vector<uint32_t> idIndex_;
  std::vector<uint32_t> pathIndex_;
  uint64_t providerSongCount_ = 0;
};

}  // namespace kolo::core
