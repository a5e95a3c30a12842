// The small JSON records of the repair gate: a regular file, never through a
// link, of at most 16384 bytes.
#pragma once

#include "json/json.h"

#include <QString>

#include <optional>

namespace kolo::qtquick {

inline constexpr qint64 kRepairRecordLimit = 16384;

enum class RecordRead { Absent, Unreadable, Invalid, Read };

struct RepairRecord {
  RecordRead state = RecordRead::Absent;
  json::Value document;  // an object with "schemaVersion" 1 when Read
};

// Absent only when nothing, not even a dangling link, is at `path`.
RepairRecord readRepairRecord(const QString& path);

}  // namespace kolo::qtquick
