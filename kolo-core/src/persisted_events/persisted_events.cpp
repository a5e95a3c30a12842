#include "persisted_events/persisted_events.h"

#include "native/entry.h"
#include "native/utf8.h"
#include "provider/provider_code.h"

#include <cmath>
#include <span>
#include <unordered_set>

namespace {

using namespace kolo::native;
using IdSet = std::unordered_set<int32_t>;

bool all_set(uint32_t flags, uint32_t bits) { return (flags & bits) == bits; }

// --- legacy single-file sessions ---

uint64_t check_legacy(const kolo_legacy_session_header& h,
                      std::span<const kolo_legacy_singer_record> singers,
                      std::span<const kolo_legacy_track_ref> refs) {
  if (h.version != 1 && h.version != 2) return KOLO_LEGACY_BAD_VERSION;
  if (!(h.document_flags & (KOLO_LEGACY_MEDIA_FOLDER_EMPTY | KOLO_LEGACY_MEDIA_FOLDER_ABSOLUTE))) {
    return KOLO_LEGACY_RELATIVE_MEDIA_FOLDER;
  }
  if (!(h.list_flags & KOLO_LEGACY_SINGERS_LIST)) return KOLO_LEGACY_MISSING_SINGERS;
  if (!(h.list_flags & KOLO_LEGACY_QUEUE_LIST)) return KOLO_LEGACY_MISSING_QUEUE;
  if (!(h.list_flags & KOLO_LEGACY_HISTORY_LIST)) return KOLO_LEGACY_MISSING_HISTORY;
  if (!(h.list_flags & KOLO_LEGACY_FILLER_LIST)) return KOLO_LEGACY_MISSING_FILLER;
  const double position = h.playback_position;
  if (!(h.document_flags & KOLO_LEGACY_POSITION_IS_NUMBER) || !std::isfinite(position) ||
      position < 0 || !std::isfinite(position * 1000)) {
    return KOLO_LEGACY_BAD_POSITION;
  }
  auto volume_ok = [](double v) { return std::isfinite(v) && v >= 0 && v <= 1; };
  if (!all_set(h.document_flags,
               KOLO_LEGACY_MUSIC_VOLUME_IS_NUMBER | KOLO_LEGACY_FILLER_VOLUME_IS_NUMBER) ||
      !volume_ok(h.music_volume) || !volume_ok(h.filler_volume)) {
    return KOLO_LEGACY_BAD_VOLUME;
  }
  IdSet ids;
  ids.reserve(singers.size());
  for (const auto& s : singers) {
    if (s.id < 1 || s.trimmed_name_utf16_length == 0 || !ids.insert(s.id).second) {
      return KOLO_LEGACY_BAD_SINGER;
    }
  }
  constexpr uint32_t kRelativeRules =
      KOLO_LEGACY_REF_RELATIVE_SET | KOLO_LEGACY_REF_RELATIVE_IS_RELATIVE |
      KOLO_LEGACY_REF_RELATIVE_NO_PARENT | KOLO_LEGACY_REF_MEDIA_FOLDER_SET |
      KOLO_LEGACY_REF_PATHS_AGREE;
  for (const auto& r : refs) {
    const bool queued = !(r.flags & KOLO_LEGACY_REF_FROM_HISTORY);
    if (r.singer_id < 0 ||
        !all_set(r.flags, KOLO_LEGACY_REF_PATH_SET | KOLO_LEGACY_REF_PATH_ABSOLUTE) ||
        (queued && !ids.contains(r.singer_id))) {
      return KOLO_LEGACY_BAD_REFERENCE;
    }
    if (h.version == 2 && (r.flags & KOLO_LEGACY_REF_RELATIVE_PRESENT) &&
        !all_set(r.flags, kRelativeRules)) {
      return KOLO_LEGACY_BAD_RELATIVE_PATH;
    }
  }
  if (h.document_flags & KOLO_LEGACY_CURRENT_WRONG_TYPE) return KOLO_LEGACY_BAD_CURRENT;
  return KOLO_LEGACY_OK;
}

// --- recovery snapshots ---

constexpr uint64_t kMaxListEntries = 100000;
constexpr int64_t kMaxNameLength = 1024;

bool name_length_ok(int64_t n) { return n >= 1 && n <= kMaxNameLength; }

bool archive_ok(uint32_t flags) {
  if (!(flags & KOLO_ARCHIVE_PRESENT)) return true;
  if (!(flags & KOLO_ARCHIVE_OBJECT)) return false;
  if (!(flags & KOLO_ARCHIVE_NON_EMPTY)) return true;
  return all_set(flags, KOLO_ARCHIVE_PATH_TEXT | KOLO_ARCHIVE_PATH_IS_CURRENT |
                            KOLO_ARCHIVE_PATH_ZIP | KOLO_ARCHIVE_MEMBERS_VALID |
                            KOLO_ARCHIVE_CURRENT_MEMBERS_AGREE);
}

bool partners_ok(const kolo_recovery_entry_record& e, int32_t minimum_id, bool from_history,
                 const IdSet& singer_ids) {
  if (!(e.flags & KOLO_ENTRY_PARTNERS_LIST) || e.partner_count < 0 || e.partner_count > 4) {
    return false;
  }
  constexpr uint32_t kAll =
      KOLO_PARTNER_OBJECT | KOLO_PARTNER_ID_NUMBER | KOLO_PARTNER_NAME_TEXT | KOLO_PARTNER_NAME_SET;
  for (int64_t k = 0; k < e.partner_count; ++k) {
    const auto& p = e.partners[k];
    if (!all_set(p.flags, kAll) || p.singer_id < minimum_id ||
        p.singer_id_number != static_cast<double>(p.singer_id) || !name_length_ok(p.singer_length)) {
      return false;
    }
    if (p.singer_id == 0) continue;
    if (p.singer_id == e.singer_id) return false;
    for (int64_t earlier = 0; earlier < k; ++earlier) {
      if (e.partners[earlier].singer_id == p.singer_id) return false;
    }
    if (!from_history && !singer_ids.contains(p.singer_id)) return false;
  }
  return true;
}

bool provider_ok(const kolo_recovery_entry_record& e) {
  if (!(e.flags & KOLO_ENTRY_PROVIDER_TEXT) || e.provider_utf16_length > 3 ||
      e.provider_byte_count > sizeof(e.provider)) {
    return false;
  }
  if (e.provider_byte_count == 0) return true;
  const std::string_view bytes(reinterpret_cast<const char*>(e.provider), e.provider_byte_count);
  return utf8_valid(bytes) && kolo::provider::parse_code(bytes).has_value();
}

bool entry_ok(const kolo_recovery_entry_record& e, bool from_history, const IdSet& singer_ids) {
  const int32_t minimum_id = from_history ? 0 : 1;
  if (!(e.flags & KOLO_ENTRY_OBJECT)) return false;
  if (((e.flags & KOLO_ENTRY_FROM_HISTORY) != 0) != from_history) return false;
  if ((e.flags & KOLO_ENTRY_MEMBERS_PRESENT) &&
      !all_set(e.flags, KOLO_ENTRY_PATH_ZIP | KOLO_ENTRY_MEMBERS_VALID)) {
    return false;
  }
  if ((e.flags & KOLO_ENTRY_PARTNERS_PRESENT) && !partners_ok(e, minimum_id, from_history, singer_ids)) {
    return false;
  }
  if ((e.flags & KOLO_ENTRY_PROVIDER_PRESENT) && !provider_ok(e)) return false;
  if (e.singer_id < minimum_id) return false;
  return (e.flags & KOLO_ENTRY_PATH_SET) || e.song_id >= 1;
}

bool check_recovery(const kolo_recovery_header& h,
                    std::span<const kolo_recovery_singer_record> singers,
                    std::span<const kolo_recovery_entry_record> entries) {
  const uint64_t q = h.queue_count, hist = h.history_count;
  if ((h.schema_version != 1 && h.schema_version != 2) || h.media_folder_length > 131072 ||
      q > kMaxListEntries || hist > kMaxListEntries ||
      (entries.size() != q + hist && entries.size() != q + hist + 1)) {
    return false;
  }
  if (!archive_ok(h.archive_flags)) return false;
  IdSet ids;
  ids.reserve(singers.size());
  for (const auto& s : singers) {
    if (!(s.flags & 1u) || s.id < 1 || !name_length_ok(s.trimmed_name_length) ||
        !ids.insert(s.id).second) {
      return false;
    }
  }
  for (uint64_t i = 0; i < entries.size(); ++i) {
    if (!entry_ok(entries[i], i >= q && i < q + hist, ids)) return false;
  }
  return true;
}

}  // namespace

extern "C" uint8_t kolo_events_import_legacy(const kolo_legacy_session_header* header,
                                             const kolo_legacy_singer_record* singers,
                                             uint64_t singer_count,
                                             const kolo_legacy_track_ref* refs, uint64_t ref_count,
                                             kolo_legacy_check_result* result) {
  if (!header || !aligned(header, 8) || wraps(header, sizeof(*header))) return 0;
  auto singer_list = record_array<kolo_legacy_singer_record>(singers, singer_count, 8);
  auto ref_list = record_array<kolo_legacy_track_ref>(refs, ref_count, 4);
  if (!singer_list || !ref_list) return 0;
  if (!result || !aligned(result, 8) || wraps(result, sizeof(*result))) return 0;
  if (overlaps(result, sizeof(*result), header, sizeof(*header)) ||
      overlaps(result, sizeof(*result), singers, singer_list->size_bytes()) ||
      overlaps(result, sizeof(*result), refs, ref_list->size_bytes())) {
    return 0;
  }
  return contained<uint8_t>(0, [&] {
    const uint64_t code = check_legacy(*header, *singer_list, *ref_list);
    // Adding zero turns a saved -0.0 into 0.
    const double value = code == KOLO_LEGACY_OK ? header->playback_position * 1000 + 0.0 : 0.0;
    *result = kolo_legacy_check_result{code, value};
    return uint8_t{1};
  });
}

extern "C" int32_t kolo_events_build_recovery(const kolo_recovery_header* header,
                                              const kolo_recovery_singer_record* singers,
                                              uint64_t singer_count,
                                              const kolo_recovery_entry_record* entries,
                                              uint64_t entry_count) {
  if (singer_count > KOLO_RECOVERY_MAX_SINGERS || entry_count > KOLO_RECOVERY_MAX_ENTRIES) return 0;
  if (!header || !aligned(header, 8) || wraps(header, sizeof(*header))) return 0;
  auto singer_list = record_array<kolo_recovery_singer_record>(singers, singer_count, 8);
  auto entry_list = record_array<kolo_recovery_entry_record>(entries, entry_count, 8);
  if (!singer_list || !entry_list) return 0;
  return contained<int32_t>(0, [&] {
    return check_recovery(*header, *singer_list, *entry_list) ? 1 : 0;
  });
}
