#pragma once
// A legacy session object (versions 1 and 2) checked against the core's rules
// and converted to an event snapshot of schema version 2.
#include "json/json.h"
#include "persisted_events/persisted_events.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kolo::legacy_import {

// What the core's check reads of the object. Song references come in this
// order: every queue entry, every history entry, then `current` when it is an object.
struct LegacySessionSummary {
  kolo_legacy_session_header header{};
  std::vector<kolo_legacy_singer_record> singers;
  std::vector<kolo_legacy_track_ref> references;
};

LegacySessionSummary summarizeLegacySession(const kolo::json::Value& legacy);

// The operator's message for a check code; empty for 0.
QString legacySessionErrorText(uint64_t code);

// The accepted object converted: without "version", with "schemaVersion" 2,
// "mediaFolder", "playbackPositionMilliseconds", singer states and entry paths.
kolo::json::Value convertLegacySession(const kolo::json::Value& legacy, double positionMilliseconds);

// The converted snapshot, or an empty object with `error` set.
kolo::json::Value applyLegacySession(const kolo::json::Value& legacy, QString& error);

}  // namespace kolo::legacy_import
