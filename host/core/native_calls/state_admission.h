// Projection of an event state onto the native consistency check.
#pragma once

#include "event/history_snapshot.h"
#include "event/records.h"
#include "event/song_table.h"

#include <cstdint>
#include <span>

namespace kolo::core {

// A whole event state as it would be installed.
struct EventStateImageView {
  std::span<const SingerRecord> singers;
  std::span<const QueueEntry> queue;
  const QueueEntry* current = nullptr;
  std::span<const HistoryEntry> history;
  int32_t nextSingerId = 1;
  int32_t nextQueueEntryId = 1;
  int32_t nextHistoryEntryId = 1;
  uint32_t playbackStatus = 0;
  double musicVolume = 0.0;
};

// Whether the native check accepts the image, resolving songs against
// `library` by id and path, or by path. Refusals are recorded (kind 42).
bool admitEventStateImage(const EventStateImageView& image, const SongTable& library);

// Whether the native check accepts an operator-history snapshot with the
// present playback status and volume; songs must be known by id.
bool admitOperatorHistorySnapshot(const OperatorHistorySnapshot& snapshot, const SongTable& library,
                                  uint32_t playbackStatus, double musicVolume);

}  // namespace kolo::core
