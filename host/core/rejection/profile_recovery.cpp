#include "rejection/profile_recovery.h"

#include "profile_import/profile_admission.h"

#include <limits>
#include <memory>

namespace kolo::core {

int32_t profileEntryKind(uint32_t flags) { return kolo_profile_entry_kind(flags); }

std::vector<uint64_t> profileObjectPositions(std::span<const uint8_t> flagBytes) {
  std::vector<uint64_t> positions(KOLO_PROFILE_MAX_VENUE_CHECKS);
  const uint64_t count = kolo_profile_import_scan(flagBytes.data(), flagBytes.size(),
                                                  positions.data(), positions.size());
  if (count > positions.size()) return {};
  positions.resize(count);
  return positions;
}

std::optional<std::u16string> checkProfileImport(std::span<const ProfileSettingsEntry> keyTable,
                                                 const ProfileSchemaLimits& context,
                                                 std::u16string_view profileText) {
  const kolo_utf16_text prefix{profileText.data(), profileText.size()};
  kolo_utf16_text message{};
  std::unique_ptr<ProfileImportResult, decltype(&kolo_profile_import_free)> record(
      kolo_profile_import_project(keyTable.data(), keyTable.size(), &context, &prefix, &message),
      &kolo_profile_import_free);
  if (!record) return std::nullopt;
  constexpr uint64_t kLargest = std::numeric_limits<int64_t>::max() - 1;
  if (message.count > kLargest || (message.units == nullptr && message.count != 0)) {
    return std::nullopt;
  }
  return std::u16string(message.units, message.units + message.count);
}

bool buildRecoveryRecords(const kolo_recovery_header& header,
                          std::span<const kolo_recovery_singer_record> singers,
                          std::span<const kolo_recovery_entry_record> entries) {
  if (singers.size() > KOLO_RECOVERY_MAX_SINGERS || entries.size() > KOLO_RECOVERY_MAX_ENTRIES) {
    return false;
  }
  return kolo_events_build_recovery(&header, singers.data(), singers.size(), entries.data(),
                                    entries.size()) == 1;
}

std::pair<uint64_t, double> importLegacyEvents(const kolo_legacy_session_header& header,
                                               std::span<const kolo_legacy_singer_record> singers,
                                               std::span<const kolo_legacy_track_ref> tracks) {
  kolo_legacy_check_result result{};
  if (kolo_events_import_legacy(&header, singers.data(), singers.size(), tracks.data(),
                                tracks.size(), &result) == 0) {
    return {7, 0.0};
  }
  return {result.code, result.value};
}

}  // namespace kolo::core
