// Current entry, history and playback commands.
#include "event/event_state.h"
#include "event/revision.h"

#include "admission/record_admission.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace kolo::core {
namespace {

double secondsSinceEpoch() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The file name of a path without its extension: after the last "/", without
// the last "." and what follows (a leading dot does not count; "." and ".."
// stay whole). On Linux "\" and ":" are ordinary file-name bytes.
std::string pathStem(std::string_view path) {
  const size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name == "." || name == "..") return std::string(name);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace

bool EventState::appendHistory(HistoryEntry entry) {
  raiseRevision(historyRevision_);
  const int32_t id = ids_.nextHistoryEntryId;
  if (!idAvailable(id)) return false;
  if (history_.size() > kMaxHistoryEntries - 1) {
    history_.erase(history_.begin(),
                   history_.begin() + static_cast<ptrdiff_t>(history_.size() - (kMaxHistoryEntries - 1)));
  }
  entry.id = id;
  history_.push_back(std::move(entry));
  ids_.nextHistoryEntryId = id + 1;
  return true;
}

bool EventState::retireCurrent() {
  HistoryEntry entry;
  entry.singerId = current_->singerId;
  entry.song = current_->song;
  entry.singerName = current_->singerName;
  entry.playedAt = secondsSinceEpoch();
  entry.partnerIds = current_->partnerIds;
  entry.partnerNames = current_->partnerNames;
  if (!appendHistory(std::move(entry))) return false;
  current_.reset();
  return true;
}

void EventState::pushFrontOfQueue(QueueEntry entry) {
  queue_.insert(queue_.begin(), std::move(entry));
}

void EventState::takePartnersFrom(QueueEntry& entry, const PartnerIds& ids) const {
  size_t used = 0;
  for (int32_t id : ids) {
    if (id == 0 || id == entry.singerId) continue;
    const SingerRecord* partner = findSinger(id);
    if (partner == nullptr) continue;
    entry.partnerIds[used] = id;
    entry.partnerNames[used] = partner->name;
    ++used;
  }
}

bool EventState::activateQueuedEntry(int32_t queueEntryId) {
  raiseRevision(queueRevision_);
  auto it = queueEntryById(queueEntryId);
  if (it == queue_.end()) return false;
  QueueEntry entry = std::move(*it);
  queue_.erase(it);
  if (current_) pushFrontOfQueue(std::move(*current_));
  current_ = std::move(entry);
  playback_.status = kStopped;
  return true;
}

bool EventState::advance() {
  raiseRevision(queueRevision_);
  if (current_ && !retireCurrent()) return false;
  if (queue_.empty()) {
    playback_.status = kStopped;
    return false;
  }
  current_ = std::move(queue_.front());
  queue_.erase(queue_.begin());
  playback_.status = kStopped;
  return true;
}

bool EventState::advanceForSinger(int32_t singerId) {
  raiseRevision(queueRevision_);
  if (findSinger(singerId) == nullptr) return false;
  auto first = std::find_if(queue_.begin(), queue_.end(),
                            [singerId](const QueueEntry& e) { return e.singerId == singerId; });
  if (first == queue_.end()) return false;
  if (current_ && !retireCurrent()) return false;
  current_ = std::move(*first);
  queue_.erase(first);
  playback_.status = kStopped;
  return true;
}

bool EventState::previous() {
  raiseRevision(queueRevision_);
  raiseRevision(historyRevision_);
  auto found = std::find_if(history_.rbegin(), history_.rend(), [this](const HistoryEntry& h) {
    return table_.findSame(h.song.id, h.song.path) != nullptr && findSinger(h.singerId) != nullptr;
  });
  if (found == history_.rend()) return false;
  if ((current_ && queue_.size() >= kMaxQueueEntries) || !idAvailable(ids_.nextQueueEntryId)) {
    return false;
  }
  if (current_) {
    pushFrontOfQueue(std::move(*current_));
    current_.reset();
  }
  HistoryEntry played = std::move(*found);
  history_.erase(std::prev(found.base()));
  QueueEntry entry;
  entry.id = ids_.nextQueueEntryId;
  entry.singerId = played.singerId;
  entry.song = std::move(played.song);
  entry.singerName = findSinger(played.singerId)->name;
  takePartnersFrom(entry, played.partnerIds);
  current_ = std::move(entry);
  ++ids_.nextQueueEntryId;
  playback_.status = kStopped;
  return true;
}

bool EventState::replayHistoryEntry(int32_t historyEntryId, int32_t singerId) {
  raiseRevision(queueRevision_);
  auto played = std::find_if(history_.begin(), history_.end(),
                             [historyEntryId](const HistoryEntry& h) { return h.id == historyEntryId; });
  const SingerRecord* singer = findSinger(singerId);
  if (played == history_.end() || singer == nullptr) return false;
  const SongRecord* song = table_.findSame(played->song.id, played->song.path);
  if (song == nullptr) return false;
  if (current_ && current_->singerId == singerId && current_->song.id == song->id &&
      current_->song.path == song->path) {
    playback_.status = kStopped;
    return true;
  }
  if ((current_ && queue_.size() >= kMaxQueueEntries) || !idAvailable(ids_.nextQueueEntryId)) {
    return false;
  }
  QueueEntry entry = entryFor(*song, *singer, ids_.nextQueueEntryId);
  takePartnersFrom(entry, played->partnerIds);
  if (current_) pushFrontOfQueue(std::move(*current_));
  current_ = std::move(entry);
  ++ids_.nextQueueEntryId;
  playback_.status = kStopped;
  return true;
}

bool EventState::restoreCurrent(int32_t songId, int32_t singerId) {
  const SongRecord* song = findSong(songId);
  const SingerRecord* singer = findSinger(singerId);
  if (song == nullptr || singer == nullptr || !idAvailable(ids_.nextQueueEntryId)) return false;
  current_ = entryFor(*song, *singer, ids_.nextQueueEntryId);
  ++ids_.nextQueueEntryId;
  playback_.status = kStopped;
  return true;
}

void EventState::clearCurrent() {
  current_.reset();
  playback_.status = kStopped;
}

bool EventState::setCurrentPartners(std::span<const int32_t> partnerIds) {
  if (!current_ || playback_.status != kStopped || partnerIds.size() > kPartnerSlots) return false;
  return storeLivePartners(*current_, partnerIds, false);
}

bool EventState::setCurrentArchiveIdentity(const SharedZipIdentity& identity) {
  if (!current_ || playback_.status != kStopped ||
      !admitArchiveRecord(current_->song.path, identity)) {
    return false;
  }
  current_->song.archiveIdentity = identity;
  raiseRevision(queueRevision_);
  return true;
}

bool EventState::appendHistoryRecord(SongRecord song, int32_t singerId,
                                     std::string_view singerName, double playedAt) {
  if (song.path.empty() || singerId < 0 || !std::isfinite(playedAt) || playedAt < 0 ||
      !idAvailable(ids_.nextHistoryEntryId)) {
    return false;
  }
  if (const SongRecord* known = table_.findSame(song.id, song.path)) {
    song = *known;
  } else if (const SongRecord* byPath = findSongByPath(song.path)) {
    song = *byPath;
  } else {
    song.id = 0;
    if (song.title.empty()) song.title = pathStem(song.path);
    if (song.title.empty()) song.title = "Unknown song";
  }
  std::string name = cleanText(singerName);
  if (name.empty()) {
    if (const SingerRecord* singer = findSinger(singerId)) name = singer->name;
  }
  if (name.empty()) name = "Singer";
  HistoryEntry entry;
  entry.singerId = singerId;
  entry.song = std::move(song);
  entry.singerName = std::move(name);
  entry.playedAt = playedAt;
  return appendHistory(std::move(entry));
}

bool EventState::restoreHistoryEntry(int32_t songId, int32_t singerId, std::string_view singerName,
                                     double playedAt) {
  const SongRecord* song = findSong(songId);
  if (song == nullptr) return false;
  return appendHistoryRecord(*song, singerId, singerName, playedAt);
}

bool EventState::setHistoryPartners(int32_t historyEntryId,
                                    std::span<const HistoryPartner> partners) {
  if (partners.size() > kPartnerSlots) return false;
  auto it = std::find_if(history_.begin(), history_.end(),
                         [historyEntryId](const HistoryEntry& h) { return h.id == historyEntryId; });
  if (it == history_.end()) return false;
  std::array<PartnerRecord, kPartnerSlots> records{};
  for (size_t i = 0; i < partners.size(); ++i) {
    const SingerRecord* known = partners[i].id >= 1 ? findSinger(partners[i].id) : nullptr;
    records[i] = PartnerRecord{partners[i].id, known != nullptr, !partners[i].name.empty(),
                               known ? known->name.size() : 0, partners[i].name.size()};
  }
  if (!admitRecordSet(it->singerId, kPartnersFromPairs, std::span(records.data(), partners.size()))) {
    return false;
  }
  it->partnerIds = {};
  it->partnerNames = {};
  for (size_t i = 0; i < partners.size(); ++i) {
    it->partnerIds[i] = partners[i].id;
    it->partnerNames[i] = partners[i].name;
  }
  raiseRevision(historyRevision_);
  return true;
}

bool EventState::setHistoryArchiveIdentity(int32_t historyEntryId,
                                           const SharedZipIdentity& identity) {
  auto it = std::find_if(history_.begin(), history_.end(),
                         [historyEntryId](const HistoryEntry& h) { return h.id == historyEntryId; });
  if (it == history_.end() || !admitArchiveRecord(it->song.path, identity)) return false;
  it->song.archiveIdentity = identity;
  raiseRevision(historyRevision_);
  return true;
}

bool EventState::play() {
  if (!current_) return false;
  playback_.status = kPlaying;
  return true;
}

void EventState::pause() {
  if (playback_.status == kPlaying) playback_.status = kPaused;
}

void EventState::stop() { playback_.status = kStopped; }

void EventState::setMusicVolume(double value) {
  if (!std::isfinite(value)) return;
  playback_.musicVolume = std::clamp(value, 0.0, 1.0);
}

void EventState::resetEvent() {
  raiseRevision(singersRevision_);
  raiseRevision(queueRevision_);
  raiseRevision(historyRevision_);
  singers_.clear();
  queue_.clear();
  current_.reset();
  history_.clear();
  playback_.status = kStopped;
}

}  // namespace kolo::core
