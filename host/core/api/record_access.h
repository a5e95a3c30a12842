// Records of a handle's event by position; nullptr when out of range.
#pragma once

#include "api/core_handle.h"

namespace kolo::core::api {

template <typename List>
auto* at(const List& list, int64_t index) {
  return index >= 0 && static_cast<uint64_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                   : nullptr;
}

inline const QueueEntry* currentEntry(const kolo_core& c) {
  return c.state.current() ? &*c.state.current() : nullptr;
}
inline const QueueEntry* queueEntryAt(const kolo_core& c, int32_t index) { return at(c.state.queue(), index); }
inline const HistoryEntry* historyEntryAt(const kolo_core& c, int32_t index) {
  return at(c.state.history(), index);
}
inline const SingerRecord* singerAt(const kolo_core& c, int32_t index) { return at(c.state.singers(), index); }
inline const SongRecord* songAt(const kolo_core& c, int64_t index) { return at(c.state.songs(), index); }

}  // namespace kolo::core::api
