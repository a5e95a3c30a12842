// Singers, queue and current entry reduced to ids: what the operator history
// compares, stores and restores.
#pragma once

#include "event/records.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kolo::core {

struct QueueOrderEntry {
  int32_t id = 0;
  int32_t singerId = 0;
  int32_t songId = 0;
  PartnerIds partnerIds{};

  friend bool operator==(const QueueOrderEntry&, const QueueOrderEntry&) = default;
};

struct OperatorHistorySnapshot {
  int32_t nextSingerId = 1;
  int32_t nextQueueEntryId = 1;
  std::vector<SingerRecord> singers;  // rotation order
  std::vector<QueueOrderEntry> queue;  // queue order
  std::optional<QueueOrderEntry> current;
};

// Singers, queue and current entry equal; the two counters are not compared.
inline bool sameContent(const OperatorHistorySnapshot& a, const OperatorHistorySnapshot& b) {
  return a.singers == b.singers && a.queue == b.queue && a.current == b.current;
}

// Content and both counters equal.
inline bool sameState(const OperatorHistorySnapshot& a, const OperatorHistorySnapshot& b) {
  return a.nextSingerId == b.nextSingerId && a.nextQueueEntryId == b.nextQueueEntryId &&
         sameContent(a, b);
}

}  // namespace kolo::core
