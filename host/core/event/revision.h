// Revision counters only rise, and stop at their largest value.
#pragma once

#include <cstdint>
#include <limits>

namespace kolo::core {

inline void raiseRevision(uint64_t& revision) {
  if (revision != std::numeric_limits<uint64_t>::max()) ++revision;
}

}  // namespace kolo::core
