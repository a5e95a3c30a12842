// The operator history's view of the event state: capture and checked restore.
#include "event/event_state.h"
#include "event/revision.h"

#include "native_calls/state_admission.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace kolo::core {
namespace {

QueueOrderEntry orderEntry(const QueueEntry& e) {
  return QueueOrderEntry{e.id, e.singerId, e.song.id, e.partnerIds};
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
  std::unordered_map<int32_t, const SingerRecord*> singerIds;
  singerIds.reserve(snapshot.singers.size());
  int32_t largestSinger = 0;
  for (SingerRecord& singer : snapshot.singers) {
    singer.name = cleanText(std::move(singer.name));
    if (singer.id < 1 || singer.name.empty() || !singerIds.emplace(singer.id, &singer).second) {
      return false;
    }
    largestSinger = std::max(largestSinger, singer.id);
  }
  std::unordered_set<int32_t> entryIds;
  entryIds.reserve(snapshot.queue.size() + 1);
  int32_t largestEntry = 0;
  auto build = [&](const QueueOrderEntry& order) -> std::optional<QueueEntry> {
    auto owner = singerIds.find(order.singerId);
    const SongRecord* song = table_.find(order.songId);
    if (owner == singerIds.end() || song == nullptr || order.id < 1 ||
        !entryIds.insert(order.id).second) {
      return std::nullopt;
    }
    QueueEntry entry = entryFor(*song, *owner->second, order.id);
    bool emptySeen = false;
    for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
      const int32_t id = order.partnerIds[slot];
      if (id == 0) {
        emptySeen = true;
        continue;
      }
      auto partner = singerIds.find(id);
      const bool repeated =
          std::find(order.partnerIds.begin(), order.partnerIds.begin() + static_cast<ptrdiff_t>(slot), id) !=
          order.partnerIds.begin() + static_cast<ptrdiff_t>(slot);
      if (emptySeen || id == order.singerId || partner == singerIds.end() || repeated) {
        return std::nullopt;
      }
      entry.partnerIds[slot] = id;
      entry.partnerNames[slot] = partner->second->name;
    }
    largestEntry = std::max(largestEntry, order.id);
    return entry;
  };
  std::vector<QueueEntry> queue;
  queue.reserve(snapshot.queue.size());
  for (const QueueOrderEntry& order : snapshot.queue) {
    auto entry = build(order);
    if (!entry) return false;
    queue.push_back(std::move(*entry));
  }
  std::optional<QueueEntry> current;
  if (snapshot.current) {
    current = build(*snapshot.current);
    if (!current) return false;
  }
  if (largestSinger >= snapshot.nextSingerId || largestEntry >= snapshot.nextQueueEntryId) {
    return false;
  }
  if (playback_.status != kStopped && !current) return false;
  ids_.nextSingerId = std::max(ids_.nextSingerId, snapshot.nextSingerId);
  ids_.nextQueueEntryId = std::max(ids_.nextQueueEntryId, snapshot.nextQueueEntryId);
  singers_ = std::move(snapshot.singers);
  queue_ = std::move(queue);
  current_ = std::move(current);
  return true;
}

}  // namespace kolo::core
