// Read access to the records of the event through the flat interface.
#include "api/core_handle.h"
#include "api/record_access.h"
#include "native_calls/utf8_text.h"

#include <climits>

using namespace kolo::core;
using namespace kolo::core::api;

namespace {

// A text of a record found under the lock; the static empty text when the
// record is missing (the thread text buffer is then left alone).
template <typename Find>
const char* textOf(kolo_core* core, Find find) {
  return guarded(core, "", [&](kolo_core& c) -> const char* {
    const std::string* text = find(c);
    return text != nullptr ? threadText(*text) : "";
  });
}

template <typename Find>
int32_t numberOf(kolo_core* core, Find find) {
  return guarded(core, int32_t{0}, [&](kolo_core& c) { return find(c).value_or(0); });
}

bool validSlot(int32_t slot) { return slot >= 0 && static_cast<size_t>(slot) < kPartnerSlots; }

template <typename Entry>
std::optional<int32_t> partnerId(const Entry* entry, int32_t slot) {
  if (entry == nullptr) return std::nullopt;
  return entry->partnerIds[static_cast<size_t>(slot)];
}

template <typename Entry>
const std::string* partnerName(const Entry* entry, int32_t slot) {
  return entry != nullptr ? &entry->partnerNames[static_cast<size_t>(slot)] : nullptr;
}

// A member of the record, or nothing without a record.
template <typename Record, typename Member>
auto memberOf(const Record* record, Member member) -> std::optional<std::remove_cvref_t<decltype(record->*member)>> {
  if (record == nullptr) return std::nullopt;
  return record->*member;
}

template <typename Record>
const std::string* textMember(const Record* record, std::string Record::*member) {
  return record != nullptr ? &(record->*member) : nullptr;
}

const std::string* songText(const SongRecord* song, std::string SongRecord::*member) {
  return song != nullptr ? &(song->*member) : nullptr;
}

template <typename Entry>
const SongRecord* songOf(const Entry* entry) {
  return entry != nullptr ? &entry->song : nullptr;
}

int32_t countOf(size_t size) { return static_cast<int32_t>(std::min<size_t>(size, INT32_MAX)); }

}  // namespace

extern "C" {

// Current entry.
int32_t kolo_core_current_song_id(kolo_core* core) {
  return numberOf(core, [](kolo_core& c) { return memberOf(songOf(currentEntry(c)), &SongRecord::id); });
}
int32_t kolo_core_current_singer_id(kolo_core* core) {
  return numberOf(core, [](kolo_core& c) { return memberOf(currentEntry(c), &QueueEntry::singerId); });
}
const char* kolo_core_current_path(kolo_core* core) {
  return textOf(core, [](kolo_core& c) { return songText(songOf(currentEntry(c)), &SongRecord::path); });
}
const char* kolo_core_current_title(kolo_core* core) {
  return textOf(core, [](kolo_core& c) { return songText(songOf(currentEntry(c)), &SongRecord::title); });
}
const char* kolo_core_current_artist(kolo_core* core) {
  return textOf(core, [](kolo_core& c) { return songText(songOf(currentEntry(c)), &SongRecord::artist); });
}
const char* kolo_core_current_cdg_path(kolo_core* core) {
  return textOf(core, [](kolo_core& c) { return songText(songOf(currentEntry(c)), &SongRecord::cdgPath); });
}
const char* kolo_core_current_singer_name(kolo_core* core) {
  return textOf(core, [](kolo_core& c) { return textMember(currentEntry(c), &QueueEntry::singerName); });
}
int32_t kolo_core_current_partner_id(kolo_core* core, int32_t slot) {
  if (!validSlot(slot)) return 0;
  return numberOf(core, [&](kolo_core& c) { return partnerId(currentEntry(c), slot); });
}
const char* kolo_core_current_partner_name(kolo_core* core, int32_t slot) {
  if (!validSlot(slot)) return "";
  return textOf(core, [&](kolo_core& c) { return partnerName(currentEntry(c), slot); });
}
kolo_archive_identity* kolo_core_current_archive_identity(kolo_core* core) {
  return guarded(core, static_cast<kolo_archive_identity*>(nullptr), [](kolo_core& c) {
    const QueueEntry* entry = currentEntry(c);
    if (entry == nullptr || !entry->song.archiveIdentity) return static_cast<kolo_archive_identity*>(nullptr);
    return new kolo_archive_identity{entry->song.archiveIdentity};
  });
}

// Queue.
int32_t kolo_core_queue_count(kolo_core* core) {
  return guarded(core, int32_t{0}, [](kolo_core& c) { return countOf(c.state.queue().size()); });
}
uint64_t kolo_core_queue_revision(kolo_core* core) {
  return guarded(core, uint64_t{0}, [](kolo_core& c) { return c.state.queueRevision(); });
}
int32_t kolo_core_queue_entry_id(kolo_core* core, int32_t index) {
  return numberOf(core, [&](kolo_core& c) { return memberOf(queueEntryAt(c, index), &QueueEntry::id); });
}
int32_t kolo_core_queue_entry_singer_id(kolo_core* core, int32_t index) {
  return numberOf(core, [&](kolo_core& c) { return memberOf(queueEntryAt(c, index), &QueueEntry::singerId); });
}
int32_t kolo_core_queue_entry_song_id(kolo_core* core, int32_t index) {
  return numberOf(core, [&](kolo_core& c) { return memberOf(songOf(queueEntryAt(c, index)), &SongRecord::id); });
}
const char* kolo_core_queue_entry_path(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songOf(queueEntryAt(c, index)), &SongRecord::path); });
}
const char* kolo_core_queue_entry_title(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songOf(queueEntryAt(c, index)), &SongRecord::title); });
}
const char* kolo_core_queue_entry_artist(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songOf(queueEntryAt(c, index)), &SongRecord::artist); });
}
const char* kolo_core_queue_entry_cdg_path(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songOf(queueEntryAt(c, index)), &SongRecord::cdgPath); });
}
const char* kolo_core_queue_entry_karaoke_provider(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) {
    return songText(songOf(queueEntryAt(c, index)), &SongRecord::karaokeProvider);
  });
}
const char* kolo_core_queue_entry_singer_name(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return textMember(queueEntryAt(c, index), &QueueEntry::singerName); });
}
int32_t kolo_core_queue_entry_partner_id(kolo_core* core, int32_t index, int32_t slot) {
  if (!validSlot(slot)) return 0;
  return numberOf(core, [&](kolo_core& c) { return partnerId(queueEntryAt(c, index), slot); });
}
const char* kolo_core_queue_entry_partner_name(kolo_core* core, int32_t index, int32_t slot) {
  if (!validSlot(slot)) return "";
  return textOf(core, [&](kolo_core& c) { return partnerName(queueEntryAt(c, index), slot); });
}

// History.
int32_t kolo_core_history_count(kolo_core* core) {
  return guarded(core, int32_t{0}, [](kolo_core& c) { return countOf(c.state.history().size()); });
}
uint64_t kolo_core_history_revision(kolo_core* core) {
  return guarded(core, uint64_t{0}, [](kolo_core& c) { return c.state.historyRevision(); });
}
int32_t kolo_core_history_entry_id(kolo_core* core, int32_t index) {
  return numberOf(core, [&](kolo_core& c) { return memberOf(historyEntryAt(c, index), &HistoryEntry::id); });
}
int32_t kolo_core_history_entry_singer_id(kolo_core* core, int32_t index) {
  return numberOf(core, [&](kolo_core& c) { return memberOf(historyEntryAt(c, index), &HistoryEntry::singerId); });
}
int32_t kolo_core_history_entry_song_id(kolo_core* core, int32_t index) {
  return numberOf(core, [&](kolo_core& c) { return memberOf(songOf(historyEntryAt(c, index)), &SongRecord::id); });
}
const char* kolo_core_history_entry_path(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songOf(historyEntryAt(c, index)), &SongRecord::path); });
}
const char* kolo_core_history_entry_title(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songOf(historyEntryAt(c, index)), &SongRecord::title); });
}
const char* kolo_core_history_entry_artist(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songOf(historyEntryAt(c, index)), &SongRecord::artist); });
}
const char* kolo_core_history_entry_karaoke_provider(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) {
    return songText(songOf(historyEntryAt(c, index)), &SongRecord::karaokeProvider);
  });
}
const char* kolo_core_history_entry_singer_name(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return textMember(historyEntryAt(c, index), &HistoryEntry::singerName); });
}
double kolo_core_history_entry_played_at(kolo_core* core, int32_t index) {
  return guarded(core, 0.0, [&](kolo_core& c) {
    return memberOf(historyEntryAt(c, index), &HistoryEntry::playedAt).value_or(0.0);
  });
}
int32_t kolo_core_history_entry_partner_id(kolo_core* core, int32_t index, int32_t slot) {
  if (!validSlot(slot)) return 0;
  return numberOf(core, [&](kolo_core& c) { return partnerId(historyEntryAt(c, index), slot); });
}
const char* kolo_core_history_entry_partner_name(kolo_core* core, int32_t index, int32_t slot) {
  if (!validSlot(slot)) return "";
  return textOf(core, [&](kolo_core& c) { return partnerName(historyEntryAt(c, index), slot); });
}

// Singers.
int32_t kolo_core_singer_count(kolo_core* core) {
  return guarded(core, int32_t{0}, [](kolo_core& c) { return countOf(c.state.singers().size()); });
}
uint64_t kolo_core_singers_revision(kolo_core* core) {
  return guarded(core, uint64_t{0}, [](kolo_core& c) { return c.state.singersRevision(); });
}
int32_t kolo_core_singer_id(kolo_core* core, int32_t index) {
  return numberOf(core, [&](kolo_core& c) { return memberOf(singerAt(c, index), &SingerRecord::id); });
}
const char* kolo_core_singer_name(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return textMember(singerAt(c, index), &SingerRecord::name); });
}

// Songs.
int32_t kolo_core_song_count(kolo_core* core) {
  return guarded(core, int32_t{0}, [](kolo_core& c) { return countOf(c.state.songs().size()); });
}
int32_t kolo_core_song_id(kolo_core* core, int32_t index) {
  return numberOf(core, [&](kolo_core& c) { return memberOf(songAt(c, index), &SongRecord::id); });
}
const char* kolo_core_song_path(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songAt(c, index), &SongRecord::path); });
}
const char* kolo_core_song_title(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songAt(c, index), &SongRecord::title); });
}
const char* kolo_core_song_artist(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songAt(c, index), &SongRecord::artist); });
}
const char* kolo_core_song_format(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songAt(c, index), &SongRecord::format); });
}
const char* kolo_core_song_cdg_path(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songAt(c, index), &SongRecord::cdgPath); });
}
const char* kolo_core_song_karaoke_provider(kolo_core* core, int32_t index) {
  return textOf(core, [&](kolo_core& c) { return songText(songAt(c, index), &SongRecord::karaokeProvider); });
}
int32_t kolo_core_find_song_by_path(kolo_core* core, const char* path) {
  if (path == nullptr) return 0;
  return guarded(core, int32_t{0}, [&](kolo_core& c) {
    const auto text = measureCallText(path);
    if (!text || !isValidUtf8(*text)) return 0;
    const SongRecord* song = c.state.findSongByPath(*text);
    return song != nullptr ? song->id : 0;
  });
}
int32_t kolo_core_song_index(kolo_core* core, int32_t song_id) {
  return guarded(core, int32_t{-1}, [&](kolo_core& c) {
    if (song_id < 1) return -1;
    const SongRecord* song = c.state.findSong(song_id);
    return song != nullptr ? static_cast<int32_t>(song - c.state.songs().data()) : -1;
  });
}
double kolo_core_music_volume(kolo_core* core) {
  return guarded(core, 0.0, [](kolo_core& c) { return c.state.playbackState().musicVolume; });
}

}  // extern "C"
