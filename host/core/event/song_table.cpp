#include "event/song_table.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kolo::core {

namespace {

// Room for one more element with geometric growth: reserving exactly one more
// would reallocate on every add and make adding songs one by one quadratic.
template <typename T>
void reserveOneMore(std::vector<T>& items) {
  if (items.size() < items.capacity()) return;
  items.reserve(std::max<std::size_t>(16, items.capacity() * 2));
}

}  // namespace

const SongRecord* SongTable::find(int32_t id) const {
  auto it = std::lower_bound(idIndex_.begin(), idIndex_.end(), id,
                             [this](uint32_t pos, int32_t key) { return songs_[pos].id < key; });
  return it != idIndex_.end() && songs_[*it].id == id ? &songs_[*it] : nullptr;
}

const SongRecord* SongTable::findByPath(std::string_view path) const {
  auto it = std::lower_bound(
      pathIndex_.begin(), pathIndex_.end(), path,
      [this](uint32_t pos, std::string_view key) { return std::string_view(songs_[pos].path) < key; });
  return it != pathIndex_.end() && songs_[*it].path == path ? &songs_[*it] : nullptr;
}

const SongRecord* SongTable::findSame(int32_t id, std::string_view path) const {
  const SongRecord* song = find(id);
  return song != nullptr && song->path == path ? song : nullptr;
}

int32_t SongTable::upsert(SongRecord record, int32_t newId) {
  if (SongRecord* existing = const_cast<SongRecord*>(findByPath(record.path))) {
    const bool had = !existing->karaokeProvider.empty();
    const bool has = !record.karaokeProvider.empty();
    existing->title = std::move(record.title);
    existing->artist = std::move(record.artist);
    existing->format = std::move(record.format);
    existing->cdgPath = std::move(record.cdgPath);
    existing->archiveIdentity = std::move(record.archiveIdentity);
    existing->karaokeProvider = std::move(record.karaokeProvider);
    if (has && !had) ++providerSongCount_;
    if (had && !has) --providerSongCount_;
    return existing->id;
  }
  if (songs_.size() >= std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("Media library is too large");
  }
  const auto position = static_cast<uint32_t>(songs_.size());
  auto pathSlot = std::lower_bound(
      pathIndex_.begin(), pathIndex_.end(), std::string_view(record.path),
      [this](uint32_t pos, std::string_view key) { return std::string_view(songs_[pos].path) < key; });
  const auto pathOffset = pathSlot - pathIndex_.begin();
  // Reserve everything first so a failed allocation leaves the table whole.
  try {
    reserveOneMore(songs_);
    reserveOneMore(idIndex_);
    reserveOneMore(pathIndex_);
  } catch (const std::bad_alloc&) {
    throw std::length_error("Media library is too large");
  } catch (const std::length_error&) {
    throw std::length_error("Media library is too large");
  }
  record.id = newId;
  if (!record.karaokeProvider.empty()) ++providerSongCount_;
  songs_.push_back(std::move(record));
  idIndex_.push_back(position);
  pathIndex_.insert(pathIndex_.begin() + pathOffset, position);
  return newId;
}

void SongTable::assign(std::vector<SongRecord> songs) {
  songs_ = std::move(songs);
  rebuildIndexes();
}

void SongTable::rebuildIndexes() {
  const auto count = static_cast<uint32_t>(songs_.size());
  idIndex_.resize(count);
  pathIndex_.resize(count);
  for (uint32_t i = 0; i < count; ++i) idIndex_[i] = pathIndex_[i] = i;
  std::sort(idIndex_.begin(), idIndex_.end(),
            [this](uint32_t a, uint32_t b) { return songs_[a].id < songs_[b].id; });
  std::sort(pathIndex_.begin(), pathIndex_.end(),
            [this](uint32_t a, uint32_t b) { return songs_[a].path < songs_[b].path; });
  providerSongCount_ = static_cast<uint64_t>(std::count_if(
      songs_.begin(), songs_.end(), [](const SongRecord& s) { return !s.karaokeProvider.empty(); }));
}

}  // namespace kolo::core
