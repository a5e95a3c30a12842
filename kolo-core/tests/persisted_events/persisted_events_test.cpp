#include "persisted_events/persisted_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

// ---- legacy sessions ----

constexpr uint32_t kPath = KOLO_LEGACY_REF_PATH_SET | KOLO_LEGACY_REF_PATH_ABSOLUTE;
constexpr uint32_t kHistory = KOLO_LEGACY_REF_FROM_HISTORY;
constexpr uint32_t kRelativeAll = KOLO_LEGACY_REF_RELATIVE_PRESENT | KOLO_LEGACY_REF_RELATIVE_SET |
                                  KOLO_LEGACY_REF_RELATIVE_IS_RELATIVE |
                                  KOLO_LEGACY_REF_RELATIVE_NO_PARENT |
                                  KOLO_LEGACY_REF_MEDIA_FOLDER_SET | KOLO_LEGACY_REF_PATHS_AGREE;

struct Legacy {
  kolo_legacy_session_header header{2,
                                    KOLO_LEGACY_MEDIA_FOLDER_ABSOLUTE |
                                        KOLO_LEGACY_POSITION_IS_NUMBER |
                                        KOLO_LEGACY_MUSIC_VOLUME_IS_NUMBER |
                                        KOLO_LEGACY_FILLER_VOLUME_IS_NUMBER,
                                    15, 0, 12.5, 0.8, 1.0};
  std::vector<kolo_legacy_singer_record> singers{{1, 1, 3}, {2, 1, 4}};
  std::vector<kolo_legacy_track_ref> refs{{1, kPath}, {2, kPath | kRelativeAll}, {9, kPath | kHistory}};

  kolo_legacy_check_result run() const {
    kolo_legacy_check_result result{99, 99};
    EXPECT_EQ(kolo_events_import_legacy(&header, singers.data(), singers.size(), refs.data(),
                                        refs.size(), &result),
              1);
    return result;
  }
};

TEST(LegacySession, CodesInRuleOrder) {
  struct Case {
    const char* name;
    std::function<void(Legacy&)> change;
    uint64_t code;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"valid", [](Legacy&) {}, 0},
      {"version 1", [](Legacy& l) { l.header.version = 1; }, 0},
      {"version 3", [](Legacy& l) { l.header.version = 3; l.header.list_flags = 0; }, 1},
      {"relative media folder", [](Legacy& l) { l.header.document_flags &= ~2u; }, 2},
      {"empty media folder", [](Legacy& l) { l.header.document_flags = (l.header.document_flags & ~2u) | 1u; }, 0},
      {"no singers and no queue", [](Legacy& l) { l.header.list_flags = 12; }, 3},
      {"no queue", [](Legacy& l) { l.header.list_flags = 13; }, 4},
      {"no history", [](Legacy& l) { l.header.list_flags = 11; }, 5},
      {"no filler tracks", [](Legacy& l) { l.header.list_flags = 7; }, 6},
      {"position not a number", [](Legacy& l) { l.header.document_flags &= ~4u; }, 7},
      {"negative position", [](Legacy& l) { l.header.playback_position = -1; }, 7},
      {"position overflows in ms", [](Legacy& l) { l.header.playback_position = 1e306; }, 7},
      {"infinite position", [&](Legacy& l) { l.header.playback_position = inf; }, 7},
      {"volume 1.01", [](Legacy& l) { l.header.music_volume = 1.01; }, 8},
      {"nan volume", [](Legacy& l) { l.header.filler_volume = std::nan(""); }, 8},
      {"volume not a number", [](Legacy& l) { l.header.document_flags &= ~16u; }, 8},
      {"duplicate singer", [](Legacy& l) { l.singers[1].id = 1; }, 9},
      {"singer id 0", [](Legacy& l) { l.singers[0].id = 0; }, 9},
      {"blank singer name", [](Legacy& l) { l.singers[0].trimmed_name_utf16_length = 0; }, 9},
      {"queue ref to unknown singer", [](Legacy& l) { l.refs[0].singer_id = 7; }, 10},
      {"negative history singer", [](Legacy& l) { l.refs[2].singer_id = -1; }, 10},
      {"relative song path", [](Legacy& l) { l.refs[0].flags = KOLO_LEGACY_REF_PATH_SET; }, 10},
      {"inconsistent relative path", [](Legacy& l) { l.refs[1].flags &= ~KOLO_LEGACY_REF_PATHS_AGREE; }, 11},
      {"version 1 ignores relative paths",
       [](Legacy& l) { l.header.version = 1; l.refs[1].flags &= ~KOLO_LEGACY_REF_PATHS_AGREE; }, 0},
      {"reference rules run per reference",
       [](Legacy& l) { l.refs[1].flags &= ~KOLO_LEGACY_REF_PATHS_AGREE; l.refs[2].singer_id = -1; }, 11},
      {"current of the wrong type", [](Legacy& l) { l.header.document_flags |= 32u; }, 12},
      {"current checked last",
       [](Legacy& l) { l.header.document_flags |= 32u; l.header.music_volume = 2; }, 8},
  };
  for (const auto& c : cases) {
    Legacy l;
    c.change(l);
    auto result = l.run();
    EXPECT_EQ(result.code, c.code) << c.name;
    if (result.code != 0) {
      EXPECT_EQ(result.value, 0.0) << c.name;
    }
  }
}

TEST(LegacySession, ValueIsThePositionInMilliseconds) {
  Legacy l;
  EXPECT_EQ(l.run().value, 12500.0);
  l.header.playback_position = -0.0;
  auto result = l.run();
  EXPECT_EQ(result.code, 0u);
  EXPECT_FALSE(std::signbit(result.value));
}

TEST(LegacySession, BadViewsLeaveTheResultUntouched) {
  Legacy l;
  kolo_legacy_check_result result{99, 99};
  alignas(8) uint8_t area[64] = {};
  EXPECT_EQ(kolo_events_import_legacy(nullptr, nullptr, 0, nullptr, 0, &result), 0);
  EXPECT_EQ(kolo_events_import_legacy(&l.header, nullptr, 1, nullptr, 0, &result), 0);
  EXPECT_EQ(kolo_events_import_legacy(&l.header, nullptr, 0, reinterpret_cast<kolo_legacy_track_ref*>(area + 2),
                                      1, &result),
            0);
  EXPECT_EQ(kolo_events_import_legacy(&l.header, nullptr, 0, nullptr, 0, nullptr), 0);
  std::memcpy(area, &l.header, sizeof(l.header));
  EXPECT_EQ(kolo_events_import_legacy(reinterpret_cast<kolo_legacy_session_header*>(area), nullptr, 0,
                                      nullptr, 0, reinterpret_cast<kolo_legacy_check_result*>(area + 32)),
            0)
      << "result overlaps the header";
  EXPECT_EQ(result.code, 99u);
}

// ---- recovery snapshots ----

kolo_recovery_entry_record entry(int32_t singer, uint32_t extra = 0) {
  kolo_recovery_entry_record e{};
  e.singer_id = singer;
  e.song_id = 1;
  e.flags = KOLO_ENTRY_OBJECT | extra;
  return e;
}

kolo_recovery_partner_slot partner(int32_t id) {
  return {id, 15, static_cast<double>(id), 3};
}

struct Recovery {
  kolo_recovery_header header{2, 0, 10, 2, 1};
  std::vector<kolo_recovery_singer_record> singers{{1, 1, 3}, {2, 1, 3}, {3, 1, 3}};
  std::vector<kolo_recovery_entry_record> entries{entry(1), entry(2), entry(0, KOLO_ENTRY_FROM_HISTORY)};

  int32_t run() const {
    return kolo_events_build_recovery(&header, singers.data(), singers.size(), entries.data(),
                                      entries.size());
  }
  void set_provider(std::string_view text, int32_t utf16_length) {
    auto& e = entries[0];
    e.flags |= KOLO_ENTRY_PROVIDER_PRESENT | KOLO_ENTRY_PROVIDER_TEXT;
    e.provider_utf16_length = utf16_length;
    e.provider_byte_count = static_cast<uint32_t>(text.size());
    std::memcpy(e.provider, text.data(), std::min<size_t>(text.size(), 12));
  }
  void set_partners(size_t index, std::vector<kolo_recovery_partner_slot> slots) {
    auto& e = entries[index];
    e.flags |= KOLO_ENTRY_PARTNERS_PRESENT | KOLO_ENTRY_PARTNERS_LIST;
    e.partner_count = static_cast<int64_t>(slots.size());
    for (size_t k = 0; k < slots.size() && k < 4; ++k) e.partners[k] = slots[k];
  }
};

TEST(RecoverySnapshot, Rules) {
  struct Case {
    const char* name;
    std::function<void(Recovery&)> change;
    int32_t valid;
  };
  constexpr uint32_t kArchiveAll = 0xFF;
  const Case cases[] = {
      {"valid", [](Recovery&) {}, 1},
      {"schema 1", [](Recovery& r) { r.header.schema_version = 1; }, 1},
      {"schema 3", [](Recovery& r) { r.header.schema_version = 3; }, 0},
      {"media folder too long", [](Recovery& r) { r.header.media_folder_length = 131073; }, 0},
      {"with a current entry", [](Recovery& r) { r.entries.push_back(entry(3)); }, 1},
      {"q + h + 2 entries", [](Recovery& r) { r.entries.push_back(entry(3)); r.entries.push_back(entry(3)); }, 0},
      {"queue entry marked history", [](Recovery& r) { r.entries[1].flags |= KOLO_ENTRY_FROM_HISTORY; }, 0},
      {"history entry not marked", [](Recovery& r) { r.entries[2].flags = KOLO_ENTRY_OBJECT; }, 0},
      {"current entry marked history",
       [](Recovery& r) { r.entries.push_back(entry(3, KOLO_ENTRY_FROM_HISTORY)); }, 0},
      {"queue singer 0", [](Recovery& r) { r.entries[0].singer_id = 0; }, 0},
      {"queue singer not among singers is not checked", [](Recovery& r) { r.entries[0].singer_id = 77; }, 1},
      {"no path and song 0", [](Recovery& r) { r.entries[0].song_id = 0; }, 0},
      {"path and song 0", [](Recovery& r) { r.entries[0].song_id = 0; r.entries[0].flags |= KOLO_ENTRY_PATH_SET; }, 1},
      {"entry not an object", [](Recovery& r) { r.entries[0].flags = 0; }, 0},
      {"members without zip", [](Recovery& r) { r.entries[0].flags |= KOLO_ENTRY_MEMBERS_PRESENT | KOLO_ENTRY_MEMBERS_VALID; }, 0},
      {"members with zip",
       [](Recovery& r) { r.entries[0].flags |= KOLO_ENTRY_MEMBERS_PRESENT | KOLO_ENTRY_MEMBERS_VALID | KOLO_ENTRY_PATH_ZIP; }, 1},
      {"duplicate singer", [](Recovery& r) { r.singers[2].id = 1; }, 0},
      {"singer name too long", [](Recovery& r) { r.singers[0].trimmed_name_length = 1025; }, 0},
      {"singer not an object", [](Recovery& r) { r.singers[0].flags = 0; }, 0},
      {"empty archive object", [](Recovery& r) { r.header.archive_flags = KOLO_ARCHIVE_PRESENT | KOLO_ARCHIVE_OBJECT; }, 1},
      {"archive not an object", [](Recovery& r) { r.header.archive_flags = KOLO_ARCHIVE_PRESENT; }, 0},
      {"archive complete", [&](Recovery& r) { r.header.archive_flags = kArchiveAll; }, 1},
      {"archive path differs from current",
       [&](Recovery& r) { r.header.archive_flags = kArchiveAll & ~KOLO_ARCHIVE_PATH_IS_CURRENT; }, 0},
      {"four partners", [](Recovery& r) { r.set_partners(0, {partner(2), partner(3), partner(4), partner(5)}); r.singers.push_back({4, 1, 1}); r.singers.push_back({5, 1, 1}); }, 1},
      {"five partners", [](Recovery& r) { r.set_partners(0, {partner(2), partner(3)}); r.entries[0].partner_count = 5; }, 0},
      {"partner is the entry's singer", [](Recovery& r) { r.set_partners(0, {partner(1)}); }, 0},
      {"repeated partner", [](Recovery& r) { r.set_partners(0, {partner(2), partner(2)}); }, 0},
      {"queue partner not a singer", [](Recovery& r) { r.set_partners(0, {partner(8)}); }, 0},
      {"history partner not a singer", [](Recovery& r) { r.set_partners(2, {partner(8)}); }, 1},
      {"history partner 0 skips uniqueness", [](Recovery& r) { r.set_partners(2, {partner(0), partner(0)}); }, 1},
      {"queue partner 0", [](Recovery& r) { r.set_partners(0, {partner(0)}); }, 0},
      {"partner number differs", [](Recovery& r) { auto p = partner(2); p.singer_id_number = 2.5; r.set_partners(0, {p}); }, 0},
      {"partner without a name", [](Recovery& r) { auto p = partner(2); p.flags = 7; r.set_partners(0, {p}); }, 0},
      {"partners not a list", [](Recovery& r) { r.set_partners(0, {}); r.entries[0].flags &= ~KOLO_ENTRY_PARTNERS_LIST; }, 0},
      {"provider with a leading space", [](Recovery& r) { r.set_provider(" sf", 3); }, 1},
      {"provider with a dash", [](Recovery& r) { r.set_provider("ab-", 3); }, 0},
      {"provider of four units", [](Recovery& r) { r.set_provider("abcd", 4); }, 0},
      {"empty provider", [](Recovery& r) { r.set_provider("", 0); }, 1},
      {"blank provider", [](Recovery& r) { r.set_provider("  ", 2); }, 0},
      {"provider not text", [](Recovery& r) { r.set_provider("SC", 2); r.entries[0].flags &= ~KOLO_ENTRY_PROVIDER_TEXT; }, 0},
      {"provider bytes not utf-8", [](Recovery& r) { r.set_provider("S\xFF", 2); }, 0},
      {"provider byte count over 12", [](Recovery& r) { r.set_provider("SC", 2); r.entries[0].provider_byte_count = 13; }, 0},
  };
  for (const auto& c : cases) {
    Recovery r;
    c.change(r);
    EXPECT_EQ(r.run(), c.valid) << c.name;
  }
}

TEST(RecoverySnapshot, BadViewsAreInvalid) {
  Recovery r;
  EXPECT_EQ(kolo_events_build_recovery(nullptr, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(kolo_events_build_recovery(&r.header, nullptr, 3, r.entries.data(), 3), 0);
  EXPECT_EQ(kolo_events_build_recovery(&r.header, r.singers.data(), 10001, r.entries.data(), 3), 0);
  EXPECT_EQ(kolo_events_build_recovery(&r.header, r.singers.data(), 3, r.entries.data(), 200002), 0);
  auto* shifted = reinterpret_cast<const kolo_recovery_entry_record*>(
      reinterpret_cast<const uint8_t*>(r.entries.data()) + 4);
  EXPECT_EQ(kolo_events_build_recovery(&r.header, r.singers.data(), 3, shifted, 2), 0);
}

}  // namespace
