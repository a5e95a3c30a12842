// The operator history's view of the event state: capture and checked restore.
#include "event/event_state.h"
#include "event/revision.h"

#include "history/id_slots.h"
#include "native_calls/state_admission.h"

#include <algorithm>

namespace kolo::core {
namespace {

QueueOrderEntry orderEntry(const QueueEntry& e) {
  return QueueOrderEntry{e.id, e.singerId, e.song.id, e.partnerIds};
}

bool sameSong(const SongRecord& a, const SongRecord& b) {
  return a.id == b.id && a.path == b.path && a.title == b.title && a.artist == b.artist &&
         a.format == b.format && a.cdgPath == b.cdgPath && a.karaokeProvider == b.karaokeProvider &&
         a.archiveIdentity == b.archiveIdentity;
}

}  // namespace

OperatorHistorySnapshot EventState::operatorHistorySnapshot() const {
  OperatorHistorySnapshot snapshot;
  snapshot.nextSingerId = ids_.nextSingerId;
  snapshot.nextQueueEntryId = ids_.nextQueueEntryId;
  snapshot.singers = singers_;
  snapshot.queue.reserve(queue_.size());
  for (const QueueEntry& e : queue_) snapshot.queue.push_back(orderEntry(e));
  if (current_) snapshot.current = orderEntry(*current_);
  return snapshot;
}

bool EventState::restoreOperatorHistorySnapshot(OperatorHistorySnapshot snapshot) {
  raiseRevision(singersRevision_);
  raiseRevision(queueRevision_);
  if (!admitOperatorHistorySnapshot(snapshot, table_, playback_.status, playback_.musicVolume)) {
    return false;
  }
  // Every check runs before anything is installed.
  IdSlots singerPositions(snapshot.singers.size());
  int32_t largestSinger = 0;
  for (size_t i = 0; i < snapshot.singers.size(); ++i) {
    SingerRecord& singer = snapshot.singers[i];
    singer.name = cleanText(std::move(singer.name));
    if (singer.id < 1 || singer.name.empty() ||
        !singerPositions.insert(singer.id, static_cast<uint32_t>(i))) {
      return false;
    }
    largestSinger = std::max(largestSinger, singer.id);
  }
  IdSlots entryIds(snapshot.queue.size() + 1);
  int32_t largestEntry = 0;
  std::vector<const SongRecord*> songs;  // each entry's library song, the current entry's last
  songs.reserve(snapshot.queue.size() + 1);
  auto admissible = [&](const QueueOrderEntry& order) {
    const SongRecord* song = table_.find(order.songId);
    if (singerPositions.find(order.singerId) == nullptr || song == nullptr || order.id < 1 ||
        !entryIds.insert(order.id, 0)) {
      return false;
    }
    songs.push_back(song);
    for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
      const int32_t id = order.partnerIds[slot];
      if (id == 0) continue;
      const auto* begin = order.partnerIds.begin();
      const bool packed = slot == 0 || order.partnerIds[slot - 1] != 0;
      if (!packed || id == order.singerId || singerPositions.find(id) == nullptr ||
          std::find(begin, begin + slot, id) != begin + slot) {
        return false;
      }
    }
    largestEntry = std::max(largestEntry, order.id);
    return true;
  };
  for (const QueueOrderEntry& order : snapshot.queue) {
    if (!admissible(order)) return false;
  }
  if (snapshot.current && !admissible(*snapshot.current)) return false;
  if (largestSinger >= snapshot.nextSingerId || largestEntry >= snapshot.nextQueueEntryId) {
    return false;
  }
  if (playback_.status != kStopped && !snapshot.current) return false;

  // Entries whose song copy still matches the library are reused rather than
  // copied again; most keep their place, the others are found by id.
  std::optional<IdSlots> oldPositions;
  auto oldEntry = [&](size_t index, int32_t id) -> QueueEntry* {
    if (index < queue_.size() && queue_[index].id == id) return &queue_[index];
    if (!oldPositions) {
      oldPositions.emplace(queue_.size());
      for (size_t i = 0; i < queue_.size(); ++i) oldPositions->insert(queue_[i].id, static_cast<uint32_t>(i));
    }
    const uint32_t* position = oldPositions->find(id);
    return position ? &queue_[*position] : nullptr;
  };
  auto build = [&](size_t index, const QueueOrderEntry& order) {
    const SongRecord& song = *songs[index];
    const SingerRecord& owner = snapshot.singers[*singerPositions.find(order.singerId)];
    QueueEntry entry;
    QueueEntry* old = oldEntry(index, order.id);
    if (old != nullptr && !old->song.path.empty() && sameSong(old->song, song)) {
      entry = std::move(*old);
      old->song.path.clear();  // moved out: never matched again
    } else if (current_ && current_->id == order.id && sameSong(current_->song, song)) {
      entry = std::move(*current_);
      current_.reset();
    } else {
      entry.song = song;
    }
    entry.id = order.id;
    entry.singerId = order.singerId;
    entry.singerName = owner.name;
    entry.partnerIds = order.partnerIds;
    for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
      const int32_t id = order.partnerIds[slot];
      entry.partnerNames[slot] = id != 0 ? snapshot.singers[*singerPositions.find(id)].name : std::string();
    }
    return entry;
  };
  std::vector<QueueEntry> queue;
  queue.reserve(std::max(queue_.capacity(), snapshot.queue.size()));
  for (size_t i = 0; i < snapshot.queue.size(); ++i) queue.push_back(build(i, snapshot.queue[i]));
  std::optional<QueueEntry> current;
  if (snapshot.current) current = build(snapshot.queue.size(), *snapshot.current);

  ids_.nextSingerId = std::max(ids_.nextSingerId, snapshot.nextSingerId);
  ids_.nextQueueEntryId = std::max(ids_.nextQueueEntryId, snapshot.nextQueueEntryId);
  singers_ = std::move(snapshot.singers);
  queue_ = std::move(queue);
  current_ = std::move(current);
  return true;
}

}  // namespace kolo::core
