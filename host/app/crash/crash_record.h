// The record a crash leaves in its marker: five 32-bit little-endian fields,
// "OLOK", version 1, process id, thread id and fault code (the signal number).
#pragma once

#include <array>
#include <cstdint>

namespace kolo::crash {

inline constexpr uint32_t kCrashRecordVersion = 1;
using CrashRecord = std::array<uint8_t, 20>;

// Pure arithmetic on the stack: safe inside a signal handler.
constexpr CrashRecord crashRecord(uint32_t processId, uint32_t threadId, uint32_t faultCode) {
  CrashRecord record{'O', 'L', 'O', 'K'};
  const uint32_t fields[] = {kCrashRecordVersion, processId, threadId, faultCode};
  for (int field = 0; field < 4; ++field)
    for (int byte = 0; byte < 4; ++byte)
      record[4 + 4 * field + byte] = static_cast<uint8_t>(fields[field] >> (8 * byte));
  return record;
}

}  // namespace kolo::crash
