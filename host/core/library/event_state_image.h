// A full copy of the event part of an event state (not its song table), as
// taken before a library replacement and installed after a complete check.
#pragma once

#include "event/event_state.h"

#include <optional>
#include <vector>

namespace kolo::core {

struct EventStateImage {
  int32_t nextSingerId = 1;
  int32_t nextQueueEntryId = 1;
  int32_t nextHistoryEntryId = 1;
  std::vector<SingerRecord> singers;
  std::vector<QueueEntry> queue;
  std::optional<QueueEntry> current;
  std::vector<HistoryEntry> history;
  uint32_t playbackStatus = kStopped;
  double musicVolume = kDefaultMusicVolume;
};

}  // namespace kolo::core
