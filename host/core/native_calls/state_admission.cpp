#include "native_calls/state_admission.h"

#include "rejection/rejection.h"
#include "state/state_records.h"

#include <algorithm>
#include <vector>

namespace kolo::core {
namespace {

struct Limit {
  uint64_t count;
  uint64_t limit;
};

// Counts are checked before anything is projected: singers, queue, history.
bool withinLimits(std::initializer_list<Limit> limits) {
  for (const Limit& l : limits) {
    if (l.count > l.limit) {
      recordCoreRejection(
          CoreRejection{kRejectEventState, kReasonCount, 0, l.count, l.limit, l.count, 0});
      return false;
    }
  }
  return true;
}

bool hasVisibleByte(const std::string& name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b > 0x20 && b != 0x7F;
  });
}

std::vector<StateSingerRow> singerRows(std::span<const SingerRecord> singers) {
  std::vector<StateSingerRow> rows;
  rows.reserve(singers.size());
  for (const SingerRecord& s : singers) rows.push_back({s.id, hasVisibleByte(s.name) ? 1 : 0});
  return rows;
}

struct Projection {
  std::vector<StateSingerRow> singers;
  std::vector<StateQueueRow> queue;
  std::vector<StateHistoryRow> history;
  bool hasCurrent = false;
  bool snapshot = false;
  int32_t nextSinger = 1;
  int32_t nextQueue = 1;
  int32_t nextHistory = 1;
  uint32_t playback = 0;
  double volume = 0.0;
};

bool runCheck(const Projection& p) {
  const uint64_t total = p.singers.size() + p.queue.size() + p.history.size();
  std::vector<int32_t> scratch(total);
  const NativeStatus status = kolo_state_records_build(
      p.singers.data(), p.singers.size(), p.queue.data(), p.queue.size(), p.history.data(),
      p.history.size(), p.hasCurrent ? 1 : 0, p.snapshot ? 1 : 0, p.nextSinger, p.nextQueue,
      p.nextHistory, p.playback, p.volume, scratch.data(), scratch.size());
  if (status.kind != 0) {
    recordNativeRejection(kRejectEventState, status, total);
    return false;
  }
  return true;
}

}  // namespace

bool admitEventStateImage(const EventStateImageView& image, const SongTable& library) {
  if (!withinLimits({{image.singers.size(), uint64_t{KOLO_STATE_MAX_SINGERS}},
                     {image.queue.size(), uint64_t{KOLO_STATE_MAX_ENTRIES}},
                     {image.history.size(), uint64_t{KOLO_STATE_MAX_ENTRIES}}})) {
    return false;
  }
  auto known = [&library](const SongRecord& song) {
    return library.findSame(song.id, song.path) != nullptr ||
           library.findByPath(song.path) != nullptr;
  };
  Projection p;
  p.singers = singerRows(image.singers);
  p.queue.reserve(image.queue.size() + 1);
  for (const QueueEntry& e : image.queue) p.queue.push_back({e.id, e.singerId, known(e.song) ? 1 : 0, 0, 0.0});
  if (image.current != nullptr) {
    const QueueEntry& e = *image.current;
    p.queue.push_back({e.id, e.singerId, known(e.song) ? 1 : 0, 0, 0.0});
    p.hasCurrent = true;
  }
  p.history.reserve(image.history.size());
  for (const HistoryEntry& h : image.history) {
    const bool resolved = known(h.song) || (!h.song.path.empty() && !h.song.title.empty());
    p.history.push_back({h.id, h.singerId, resolved ? 1 : 0, 0, h.playedAt});
  }
  p.nextSinger = image.nextSingerId;
  p.nextQueue = image.nextQueueEntryId;
  p.nextHistory = image.nextHistoryEntryId;
  p.playback = image.playbackStatus;
  p.volume = image.musicVolume;
  return runCheck(p);
}

bool admitOperatorHistorySnapshot(const OperatorHistorySnapshot& snapshot, const SongTable& library,
                                  uint32_t playbackStatus, double musicVolume) {
  if (!withinLimits({{snapshot.singers.size(), uint64_t{KOLO_STATE_MAX_SINGERS}},
                     {snapshot.queue.size(), uint64_t{KOLO_STATE_MAX_ENTRIES}}})) {
    return false;
  }
  auto row = [&library](const QueueOrderEntry& e) {
    return StateQueueRow{e.id, e.singerId, library.find(e.songId) != nullptr ? 1 : 0, 0, 0.0};
  };
  Projection p;
  p.singers = singerRows(snapshot.singers);
  p.queue.reserve(snapshot.queue.size() + 1);
  for (const QueueOrderEntry& e : snapshot.queue) p.queue.push_back(row(e));
  if (snapshot.current) {
    p.queue.push_back(row(*snapshot.current));
    p.hasCurrent = true;
  }
  p.snapshot = true;
  p.nextSinger = snapshot.nextSingerId;
  p.nextQueue = snapshot.nextQueueEntryId;
  p.playback = playbackStatus;
  p.volume = musicVolume;
  return runCheck(p);
}

}  // namespace kolo::core
