// Song table, text clean-up and the singer and queue commands.
#include "event/event_state.h"
#include "event/revision.h"

#include "admission/record_admission.h"
#include "karaoke_provider/provider_code.h"

#include <algorithm>
#include <utility>
#include <limits>

namespace kolo::core {
namespace {

bool isTrimmedSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Keeps the partner slots that still name someone other than `excluded`,
// packed to the front in their order; the rest become empty.
template <typename Entry>
void packPartnersWithout(Entry& entry, int32_t excluded) {
  PartnerIds ids{};
  PartnerNames names{};
  size_t used = 0;
  for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
    if (entry.partnerIds[slot] >= 1 && entry.partnerIds[slot] != excluded) {
      ids[used] = entry.partnerIds[slot];
      names[used] = std::move(entry.partnerNames[slot]);
      ++used;
    }
  }
  entry.partnerIds = ids;
  entry.partnerNames = std::move(names);
}

}  // namespace

std::string cleanText(std::string&& text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = ' ';
  }
  size_t end = text.size();
  while (end > 0 && isTrimmedSpace(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && isTrimmedSpace(text[begin])) ++begin;
  text.resize(end);
  text.erase(0, begin);
  return std::move(text);
}

std::string cleanText(std::string_view text) { return cleanText(std::string(text)); }

const SingerRecord* EventState::findSinger(int32_t id) const {
  auto it = std::find_if(singers_.begin(), singers_.end(),
                         [id](const SingerRecord& s) { return s.id == id; });
  return it != singers_.end() ? &*it : nullptr;
}

SingerRecord* EventState::singerById(int32_t id) {
  return const_cast<SingerRecord*>(std::as_const(*this).findSinger(id));
}

std::vector<QueueEntry>::iterator EventState::queueEntryById(int32_t id) {
  return std::find_if(queue_.begin(), queue_.end(), [id](const QueueEntry& e) { return e.id == id; });
}

QueueEntry EventState::entryFor(const SongRecord& song, const SingerRecord& singer,
                                int32_t id) const {
  QueueEntry entry;
  entry.id = id;
  entry.singerId = singer.id;
  entry.song = song;
  entry.singerName = singer.name;
  return entry;
}

int32_t EventState::upsertSong(SongRecord record) {
  if (record.path.empty()) return 0;
  if (!record.karaokeProvider.empty()) {
    record.karaokeProvider = karaokeProviderCode(record.karaokeProvider);
    if (record.karaokeProvider.empty()) return 0;
  }
  if (table_.findByPath(record.path) == nullptr && !idAvailable(ids_.nextSongId)) return 0;
  const int32_t id = table_.upsert(std::move(record), ids_.nextSongId);
  if (id == ids_.nextSongId) ++ids_.nextSongId;
  return id;
}

void EventState::raiseIdCounters(const IdCounters& c) {
  ids_.nextSongId = std::max(ids_.nextSongId, c.nextSongId);
  ids_.nextSingerId = std::max(ids_.nextSingerId, c.nextSingerId);
  ids_.nextQueueEntryId = std::max(ids_.nextQueueEntryId, c.nextQueueEntryId);
  ids_.nextHistoryEntryId = std::max(ids_.nextHistoryEntryId, c.nextHistoryEntryId);
}

int32_t EventState::addSinger(std::string_view name) {
  raiseRevision(singersRevision_);
  if (singers_.size() >= kMaxSingers) return 0;
  std::string cleaned = cleanText(name);
  if (cleaned.empty()) cleaned = "Singer";
  const int32_t id = ids_.nextSingerId;
  if (!idAvailable(id)) return 0;
  singers_.push_back(SingerRecord{id, std::move(cleaned)});
  ids_.nextSingerId = id + 1;
  return id;
}

bool EventState::updateSinger(int32_t singerId, std::string_view name) {
  raiseRevision(singersRevision_);
  raiseRevision(queueRevision_);
  std::string cleaned = cleanText(name);
  if (cleaned.empty()) return false;
  SingerRecord* singer = singerById(singerId);
  if (singer == nullptr) return false;
  singer->name = cleaned;
  auto rename = [&](QueueEntry& entry) {
    for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
      if (entry.partnerIds[slot] == singerId) entry.partnerNames[slot] = cleaned;
    }
    if (entry.singerId == singerId) entry.singerName = cleaned;
  };
  for (QueueEntry& entry : queue_) rename(entry);
  if (current_) rename(*current_);
  return true;
}

bool EventState::deleteSinger(int32_t singerId) {
  raiseRevision(singersRevision_);
  raiseRevision(queueRevision_);
  auto it = std::find_if(singers_.begin(), singers_.end(),
                         [singerId](const SingerRecord& s) { return s.id == singerId; });
  if (it == singers_.end()) return false;
  singers_.erase(it);
  for (QueueEntry& entry : queue_) packPartnersWithout(entry, singerId);
  if (current_) packPartnersWithout(*current_, singerId);
  std::erase_if(queue_, [singerId](const QueueEntry& e) { return e.singerId == singerId; });
  if (current_ && current_->singerId == singerId) {
    current_.reset();
    playback_.status = kStopped;
  }
  return true;
}

bool EventState::moveSingerBefore(int32_t singerId, int32_t beforeSingerId) {
  raiseRevision(singersRevision_);
  if (singerId == beforeSingerId) return true;
  auto moving = std::find_if(singers_.begin(), singers_.end(),
                             [singerId](const SingerRecord& s) { return s.id == singerId; });
  if (moving == singers_.end()) return false;
  if (beforeSingerId != 0 && findSinger(beforeSingerId) == nullptr) return false;
  SingerRecord singer = std::move(*moving);
  singers_.erase(moving);
  auto before = beforeSingerId == 0
                    ? singers_.end()
                    : std::find_if(singers_.begin(), singers_.end(), [beforeSingerId](const SingerRecord& s) {
                        return s.id == beforeSingerId;
                      });
  singers_.insert(before, std::move(singer));
  return true;
}

int32_t EventState::enqueue(int32_t songId, std::string_view singerName) {
  if (findSong(songId) == nullptr || singers_.size() >= kMaxSingers ||
      queue_.size() >= kMaxQueueEntries || !idAvailable(ids_.nextSingerId) ||
      !idAvailable(ids_.nextQueueEntryId)) {
    return 0;
  }
  const int32_t singerId = addSinger(singerName);
  if (singerId == 0) return 0;
  auto undoSinger = [&] {
    std::erase_if(singers_, [singerId](const SingerRecord& s) { return s.id == singerId; });
    ids_.nextSingerId = singerId;
  };
  int32_t entryId = 0;
  try {
    entryId = enqueueForSinger(songId, singerId);
  } catch (...) {
    undoSinger();
    throw;
  }
  if (entryId == 0) undoSinger();
  return entryId;
}

int32_t EventState::enqueueForSinger(int32_t songId, int32_t singerId) {
  raiseRevision(queueRevision_);
  if (queue_.size() >= kMaxQueueEntries) return 0;
  const SongRecord* song = findSong(songId);
  const SingerRecord* singer = findSinger(singerId);
  if (song == nullptr || singer == nullptr) return 0;
  const int32_t id = ids_.nextQueueEntryId;
  if (!idAvailable(id)) return 0;
  queue_.push_back(entryFor(*song, *singer, id));
  ids_.nextQueueEntryId = id + 1;
  return id;
}

bool EventState::removeQueuedEntry(int32_t queueEntryId) {
  raiseRevision(queueRevision_);
  auto it = queueEntryById(queueEntryId);
  if (it == queue_.end()) return false;
  queue_.erase(it);
  return true;
}

bool EventState::moveQueuedEntry(int32_t queueEntryId, int32_t direction) {
  raiseRevision(queueRevision_);
  if (direction == 0) return false;
  auto it = queueEntryById(queueEntryId);
  if (it == queue_.end()) return false;
  const int32_t owner = it->singerId;
  auto sameOwner = [owner](const QueueEntry& e) { return e.singerId == owner; };
  if (direction < 0) {
    auto earlier = std::find_if(std::make_reverse_iterator(it), queue_.rend(), sameOwner);
    if (earlier == queue_.rend()) return false;
    std::iter_swap(it, std::prev(earlier.base()));
  } else {
    auto later = std::find_if(std::next(it), queue_.end(), sameOwner);
    if (later == queue_.end()) return false;
    std::iter_swap(it, later);
  }
  return true;
}

bool EventState::moveQueuedEntryToTop(int32_t queueEntryId) {
  bool swapped = false;
  for (;;) {
    raiseRevision(queueRevision_);
    auto it = queueEntryById(queueEntryId);
    if (it == queue_.end()) return swapped;
    const int32_t owner = it->singerId;
    auto earlier = std::find_if(std::make_reverse_iterator(it), queue_.rend(),
                                [owner](const QueueEntry& e) { return e.singerId == owner; });
    if (earlier == queue_.rend()) return swapped;
    std::iter_swap(it, std::prev(earlier.base()));
    swapped = true;
  }
}

bool EventState::moveQueuedEntryToSingerBefore(int32_t queueEntryId, int32_t singerId,
                                               int32_t beforeQueueEntryId) {
  raiseRevision(queueRevision_);
  const SingerRecord* singer = findSinger(singerId);
  if (singer == nullptr) return false;
  if (queueEntryId == beforeQueueEntryId) return true;
  auto it = queueEntryById(queueEntryId);
  if (it == queue_.end()) return false;
  if (beforeQueueEntryId != 0) {
    auto before = queueEntryById(beforeQueueEntryId);
    if (before == queue_.end() || before->singerId != singerId) return false;
  }
  QueueEntry entry = std::move(*it);
  queue_.erase(it);
  entry.singerId = singerId;
  entry.singerName = singer->name;
  packPartnersWithout(entry, singerId);
  std::vector<QueueEntry>::iterator place;
  if (beforeQueueEntryId != 0) {
    place = queueEntryById(beforeQueueEntryId);
  } else {
    auto last = std::find_if(queue_.rbegin(), queue_.rend(),
                             [singerId](const QueueEntry& e) { return e.singerId == singerId; });
    place = last == queue_.rend() ? queue_.end() : last.base();
  }
  queue_.insert(place, std::move(entry));
  return true;
}

void EventState::clearQueue() {
  raiseRevision(queueRevision_);
  queue_.clear();
}

bool EventState::storeLivePartners(QueueEntry& entry, std::span<const int32_t> partnerIds,
                                   bool unchangedRefuses) {
  std::array<PartnerRecord, kPartnerSlots> records{};
  std::array<const SingerRecord*, kPartnerSlots> partners{};
  for (size_t i = 0; i < partnerIds.size(); ++i) {
    partners[i] = partnerIds[i] >= 1 ? findSinger(partnerIds[i]) : nullptr;
    records[i] = PartnerRecord{partnerIds[i], partners[i] != nullptr, false,
                               partners[i] ? partners[i]->name.size() : 0, 0};
  }
  if (!admitRecordSet(entry.singerId, kPartnersFromIds,
                      std::span(records.data(), partnerIds.size()))) {
    return false;
  }
  PartnerIds ids{};
  std::copy(partnerIds.begin(), partnerIds.end(), ids.begin());
  if (unchangedRefuses && ids == entry.partnerIds) return false;
  entry.partnerIds = ids;
  for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
    entry.partnerNames[slot] = partners[slot] ? partners[slot]->name : std::string();
  }
  raiseRevision(queueRevision_);
  return true;
}

bool EventState::setQueueEntryPartners(int32_t queueEntryId, std::span<const int32_t> partnerIds) {
  if (partnerIds.size() > kPartnerSlots) return false;
  auto it = queueEntryById(queueEntryId);
  if (it == queue_.end()) return false;
  return storeLivePartners(*it, partnerIds, true);
}

bool EventState::setQueueEntryArchiveIdentity(int32_t queueEntryId,
                                              const SharedZipIdentity& identity) {
  auto it = queueEntryById(queueEntryId);
  if (it == queue_.end() || !admitArchiveRecord(it->song.path, identity)) return false;
  it->song.archiveIdentity = identity;
  raiseRevision(queueRevision_);
  return true;
}

}  // namespace kolo::core
