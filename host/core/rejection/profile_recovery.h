// Thin wrappers of the native profile import and event recovery checks.
#pragma once

#include "persisted_events/persisted_events.h"
#include "profile_import/profile_settings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolo::core {

// 0 go on; 1 unsupported format, 2 not the user's own profile, 3 missing
// profile data, 4 missing settings: the native classifier's answer unchanged.
int32_t profileEntryKind(uint32_t flags);

// Positions of the entries whose flag byte has both low bits set, at most 100;
// empty when the native scan refuses.
std::vector<uint64_t> profileObjectPositions(std::span<const uint8_t> flagBytes);

// The refusal message (empty when admitted), or nothing when the native check
// gives no usable answer.
std::optional<std::u16string> checkProfileImport(std::span<const ProfileSettingsEntry> keyTable,
                                                 const ProfileSchemaLimits& context,
                                                 std::u16string_view profileText);

// False at once above 10000 singers or 200001 entries.
bool buildRecoveryRecords(const kolo_recovery_header& header,
                          std::span<const kolo_recovery_singer_record> singers,
                          std::span<const kolo_recovery_entry_record> entries);

// (status, value) of the legacy event file check; (7, 0) when the native call fails.
std::pair<uint64_t, double> importLegacyEvents(const kolo_legacy_session_header& header,
                                               std::span<const kolo_legacy_singer_record> singers,
                                               std::span<const kolo_legacy_track_ref> tracks);

}  // namespace kolo::core
