#include "admission/record_admission.h"
#include "event/event_state.h"
#include "event/revision.h"
#include "library/event_state_image.h"
#include "library/library_search.h"
#include "library/media_scan.h"
#include "library/song_records.h"
#include "native_calls/state_admission.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace kolo::core {
namespace {

constexpr int32_t kLastId = std::numeric_limits<int32_t>::max();

// A played song whose file left the library still needs a title to show.
void keepShowableTitle(SongRecord& song) {
  if (!song.title.empty()) return;
  song.title = pathStem(song.path);
  if (song.title.empty()) song.title = "Unknown song";
}

// The library song's fields; the entry's own archive identity when it has one.
void takeLibrarySong(SongRecord& entrySong, const SongRecord& library) {
  SharedZipIdentity identity = entrySong.archiveIdentity ? entrySong.archiveIdentity : library.archiveIdentity;
  entrySong = library;
  entrySong.archiveIdentity = std::move(identity);
}

std::vector<SongRecord> scanned(std::string_view folderPath) {
  std::vector<SongRecord> found = collectMediaFolderSongs(std::filesystem::path(std::string(folderPath)));
  if (found.size() > static_cast<size_t>(kLastId)) throw std::length_error("Media folder contains too many songs");
  return found;
}

}  // namespace

int32_t EventState::addSong(std::string_view path, std::string_view title, std::string_view artist,
                            std::string_view format) {
  if (path.empty()) return 0;
  const std::string cleanTitle = cleanText(title);
  const std::string cleanFormat = cleanText(format);
  const std::filesystem::path filePath{std::string(path)};
  SongRecord record = songRecordFromFile(0, filePath, true);
  if (!cleanTitle.empty()) {
    record.path = std::string(path);
    record.title = cleanTitle;
    record.artist = cleanText(artist);
    record.format = cleanFormat;
    record.cdgPath = cdgCompanionPath(filePath);
  } else if (!cleanFormat.empty()) {
    record.format = cleanFormat;
  }
  return upsertSong(std::move(record));
}

uint64_t EventState::scanFolder(std::string_view folderPath) {
  std::vector<SongRecord> found = scanned(folderPath);
  if (found.empty()) return 0;
  const auto present = table_.songs();
  if (present.size() > static_cast<size_t>(kLastId) - found.size())
    throw std::length_error("Additive media library is too large");
  const uint64_t count = found.size();
  std::vector<SongRecord> combined;
  combined.reserve(present.size() + found.size());
  combined.assign(present.begin(), present.end());
  std::move(found.begin(), found.end(), std::back_inserter(combined));
  if (!installLibrary(std::move(combined))) throw std::overflow_error("Song identity space is exhausted");
  return count;
}

uint64_t EventState::replaceLibraryFromFolder(std::string_view folderPath) {
  std::vector<SongRecord> found = scanned(folderPath);
  const uint64_t count = found.size();
  replaceLibrary(std::move(found));
  return count;
}

void EventState::replaceLibrary(std::vector<SongRecord> songs) {
  if (!installLibrary(std::move(songs))) throw std::overflow_error("Song identity space is exhausted");
}

std::vector<SongRecord> EventState::search(std::string_view query, uint64_t limit) const {
  return searchSongs(table_.songs(), std::string(query), limit, kSearchFileName, 0);
}

bool EventState::installLibrary(std::vector<SongRecord> songs) {
  EventStateImage image = captureState();
  SongTable previous = std::move(table_);
  const int32_t previousNextSongId = ids_.nextSongId;
  auto restore = [&] {
    table_ = std::move(previous);
    ids_.nextSongId = previousNextSongId;
  };
  try {
    std::unordered_map<std::string_view, int32_t> oldIds;
    oldIds.reserve(previous.songs().size());
    for (const SongRecord& song : previous.songs()) {
      oldIds.emplace(song.path, song.id);
      if (song.id == kLastId) ids_.nextSongId = kLastId;
      else if (song.id >= 1 && song.id <= kMaxId) ids_.nextSongId = std::max(ids_.nextSongId, song.id + 1);
    }

    std::vector<SongRecord> table;
    table.reserve(songs.size());
    std::unordered_map<std::string, size_t> positions;
    positions.reserve(songs.size());
    for (SongRecord& song : songs) {
      if (song.path.empty()) continue;
      if (auto seen = positions.find(song.path); seen != positions.end()) {
        song.id = table[seen->second].id;
        table[seen->second] = std::move(song);
        continue;
      }
      if (auto old = oldIds.find(song.path); old != oldIds.end()) {
        song.id = old->second;
      } else {
        if (!idAvailable(ids_.nextSongId)) {
          restore();
          return false;
        }
        song.id = ids_.nextSongId++;
      }
      positions.emplace(song.path, table.size());
      table.push_back(std::move(song));
    }
    table_.assign(std::move(table));

    auto reconcile = [this](SongRecord& entrySong) {
      const SongRecord* library = table_.findByPath(entrySong.path);
      if (library) takeLibrarySong(entrySong, *library);
      return library != nullptr;
    };
    std::erase_if(image.queue, [&](QueueEntry& entry) { return !reconcile(entry.song); });
    if (image.current && !reconcile(image.current->song)) {
      image.current.reset();
      image.playbackStatus = kStopped;
    }
    for (HistoryEntry& entry : image.history) {
      if (reconcile(entry.song)) continue;
      entry.song.id = 0;
      keepShowableTitle(entry.song);
    }
    if (applyState(std::move(image))) return true;
    restore();
    return false;
  } catch (...) {
    restore();
    throw;
  }
}

EventStateImage EventState::captureState() const {
  EventStateImage image;
  image.nextSingerId = ids_.nextSingerId;
  image.nextQueueEntryId = ids_.nextQueueEntryId;
  image.nextHistoryEntryId = ids_.nextHistoryEntryId;
  image.singers = singers_;
  image.queue = queue_;
  image.current = current_;
  image.history = history_;
  image.playbackStatus = playback_.status;
  image.musicVolume = playback_.musicVolume;
  return image;
}

bool EventState::applyState(EventStateImage image) {
  raiseRevision(singersRevision_);
  raiseRevision(queueRevision_);
  raiseRevision(historyRevision_);
  const EventStateImageView view{image.singers,          image.queue,           image.current ? &*image.current : nullptr,
                                 image.history,          image.nextSingerId,    image.nextQueueEntryId,
                                 image.nextHistoryEntryId, image.playbackStatus, image.musicVolume};
  if (!admitEventStateImage(view, table_)) return false;

  std::unordered_map<int32_t, const SingerRecord*> singers;
  singers.reserve(image.singers.size());
  int32_t largestSinger = 0;
  for (SingerRecord& singer : image.singers) {
    singer.name = cleanText(std::move(singer.name));
    if (singer.id < 1 || singer.name.empty() || !singers.emplace(singer.id, &singer).second) return false;
    largestSinger = std::max(largestSinger, singer.id);
  }
  if (largestSinger >= image.nextSingerId) return false;
  const SingerNameLookup nameOf = [&](int32_t id) -> const std::string* {
    const auto it = singers.find(id);
    return it == singers.end() ? nullptr : &it->second->name;
  };

  auto resolve = [this](SongRecord& song) {
    const SongRecord* library = table_.findSame(song.id, song.path);
    if (library == nullptr) library = table_.findByPath(song.path);
    if (library == nullptr) return false;
    if (song.archiveIdentity && !admitArchiveRecord(song.path, song.archiveIdentity)) return false;
    takeLibrarySong(song, *library);
    return true;
  };
  std::unordered_set<int32_t> entryIds;
  entryIds.reserve(image.queue.size() + 1);
  int32_t largestEntry = 0;
  auto checkLive = [&](QueueEntry& entry) {
    const auto owner = singers.find(entry.singerId);
    if (owner == singers.end() || entry.id < 1 || !entryIds.insert(entry.id).second || !resolve(entry.song) ||
        !refreshPartnerNames(entry, nameOf))
      return false;
    entry.singerName = owner->second->name;
    largestEntry = std::max(largestEntry, entry.id);
    return true;
  };
  for (QueueEntry& entry : image.queue)
    if (!checkLive(entry)) return false;
  if (image.current && !checkLive(*image.current)) return false;
  if (largestEntry >= image.nextQueueEntryId) return false;

  std::unordered_set<int32_t> historyIds;
  historyIds.reserve(image.history.size());
  int32_t largestHistory = 0;
  for (HistoryEntry& entry : image.history) {
    if (!refreshPartnerNames(entry, nameOf)) return false;
    entry.singerName = cleanText(std::move(entry.singerName));
    if (entry.singerName.empty()) {
      const std::string* name = nameOf(entry.singerId);
      entry.singerName = name ? *name : "Singer";
    }
    if (entry.id < 1 || !historyIds.insert(entry.id).second || entry.singerId < 0 || !std::isfinite(entry.playedAt) ||
        entry.playedAt < 0)
      return false;
    if (!resolve(entry.song)) {
      if (entry.song.path.empty()) return false;
      entry.song.id = 0;
      keepShowableTitle(entry.song);
    }
    largestHistory = std::max(largestHistory, entry.id);
  }
  if (largestHistory >= image.nextHistoryEntryId) return false;
  if (!std::isfinite(image.musicVolume)) return false;
  if (image.playbackStatus != kStopped &&
      !((image.playbackStatus == kPlaying || image.playbackStatus == kPaused) && image.current))
    return false;

  singers_ = std::move(image.singers);
  queue_ = std::move(image.queue);
  current_ = std::move(image.current);
  history_ = std::move(image.history);
  playback_.status = image.playbackStatus;
  playback_.musicVolume = std::clamp(image.musicVolume, 0.0, 1.0);
  ids_.nextSingerId = image.nextSingerId;
  ids_.nextQueueEntryId = image.nextQueueEntryId;
  ids_.nextHistoryEntryId = image.nextHistoryEntryId;
  return true;
}

}  // namespace kolo::core
