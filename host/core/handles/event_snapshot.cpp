// Event snapshots, archive identities, song lists and CSV fields: copies
// taken under the core's lock in one call and read without any lock.
#include "handles/kolo_core_handles.h"

#include "api/core_handle.h"
#include "settings/settings_values.h"
#include "text_boundary/text_boundary.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kolo::core;

struct kolo_event_snapshot {
  std::vector<SingerRecord> singers;
  std::vector<QueueEntry> queue;
  std::optional<QueueEntry> current;
  std::shared_ptr<const std::vector<HistoryEntry>> history;
};

namespace {

enum SongListColumn {
  kPath, kFileName, kArtist, kTitle, kFormat, kCdgPath, kTextLine, kTextDetailLine,
  kCsvPath, kCsvFileName, kCsvArtist, kCsvTitle, kCsvFormat, kCsvCdgPath, kColumnCount
};

constexpr size_t kCsvTextLimit = 32768;

// Index within `size`, or nothing.
std::optional<size_t> position(int64_t index, size_t size) {
  if (index < 0 || static_cast<uint64_t>(index) >= size) return std::nullopt;
  return static_cast<size_t>(index);
}

template <typename Entry>
void fillPerformance(const Entry& entry, kolo_performance_view& out) {
  out.entry_id = static_cast<uint32_t>(entry.id);
  out.singer_id = static_cast<uint32_t>(entry.singerId);
  out.singer_name = entry.singerName.c_str();
  out.song_id = static_cast<uint32_t>(entry.song.id);
  out.title = entry.song.title.c_str();
  out.artist = entry.song.artist.c_str();
  out.path = entry.song.path.c_str();
  out.cdg_path = entry.song.cdgPath.c_str();
  out.karaoke_provider = entry.song.karaokeProvider.c_str();
}

template <typename Entry>
int fillPartner(const Entry& entry, int32_t slot, kolo_partner_view* out) {
  if (out == nullptr || slot < 0 || static_cast<size_t>(slot) >= kPartnerSlots) return 0;
  const int32_t id = entry.partnerIds[static_cast<size_t>(slot)];
  const std::string& name = entry.partnerNames[static_cast<size_t>(slot)];
  if (id == 0 && name.empty()) return 0;
  out->singer_id = static_cast<uint32_t>(id);
  out->name = name.c_str();
  return 1;
}

int fillMember(const SharedZipIdentity& identity, int32_t member, kolo_archive_member* out) {
  if (!identity || out == nullptr || member < 0 || member > 1) return 0;
  const ArchiveMember& m = member == 0 ? identity->audio : identity->graphics;
  out->name = m.name.c_str();
  out->crc32 = m.crc32;
  out->size = static_cast<uint32_t>(m.size);
  return 1;
}

std::string_view fileNameOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string sanitized(std::string text) {
  sanitizeUtf8Text(text);
  return text;
}

}  // namespace

struct kolo_song_list {
  std::vector<std::array<std::string, kColumnCount>> rows;
};

namespace {

const char* column(const kolo_song_list* list, int32_t row, SongListColumn c) {
  if (list == nullptr) return "";
  const auto at = position(row, list->rows.size());
  return at ? list->rows[*at][c].c_str() : "";
}

}  // namespace

extern "C" {

kolo_event_snapshot* kolo_core_capture_event_snapshot(kolo_core* core) {
  return api::guarded(core, static_cast<kolo_event_snapshot*>(nullptr), [](kolo_core& c) -> kolo_event_snapshot* {
    try {
      auto snapshot = std::make_unique<kolo_event_snapshot>();
      const EventState& state = c.state;
      snapshot->singers.assign(state.singers().begin(), state.singers().end());
      snapshot->queue.assign(state.queue().begin(), state.queue().end());
      snapshot->current = state.current();
      if (!c.historyShare || c.historyShareRevision != state.historyRevision()) {
        c.historyShare = std::make_shared<const std::vector<HistoryEntry>>(state.history().begin(),
                                                                            state.history().end());
        c.historyShareRevision = state.historyRevision();
      }
      snapshot->history = c.historyShare;
      return snapshot.release();
    } catch (...) {
      c.lastError = "Could not capture event recovery snapshot";
      return nullptr;
    }
  });
}

void kolo_event_snapshot_free(kolo_event_snapshot* snapshot) { delete snapshot; }

uint64_t kolo_event_snapshot_singer_count(const kolo_event_snapshot* snapshot) {
  return snapshot == nullptr ? 0 : snapshot->singers.size();
}

int kolo_event_snapshot_singer(const kolo_event_snapshot* snapshot, int64_t index, kolo_singer_view* out) {
  if (snapshot == nullptr || out == nullptr) return 0;
  const auto at = position(index, snapshot->singers.size());
  if (!at) return 0;
  out->singer_id = static_cast<uint32_t>(snapshot->singers[*at].id);
  out->name = snapshot->singers[*at].name.c_str();
  return 1;
}

uint64_t kolo_event_snapshot_queue_count(const kolo_event_snapshot* snapshot) {
  return snapshot == nullptr ? 0 : snapshot->queue.size();
}

int kolo_event_snapshot_queue_entry(const kolo_event_snapshot* snapshot, int64_t index, kolo_performance_view* out) {
  if (snapshot == nullptr || out == nullptr) return 0;
  const auto at = position(index, snapshot->queue.size());
  if (!at) return 0;
  fillPerformance(snapshot->queue[*at], *out);
  return 1;
}

int kolo_event_snapshot_queue_partner(const kolo_event_snapshot* snapshot, int64_t index, int32_t slot,
                                      kolo_partner_view* out) {
  if (snapshot == nullptr) return 0;
  const auto at = position(index, snapshot->queue.size());
  return at ? fillPartner(snapshot->queue[*at], slot, out) : 0;
}

int kolo_event_snapshot_queue_archive_member(const kolo_event_snapshot* snapshot, int64_t index, int32_t member,
                                             kolo_archive_member* out) {
  if (snapshot == nullptr) return 0;
  const auto at = position(index, snapshot->queue.size());
  return at ? fillMember(snapshot->queue[*at].song.archiveIdentity, member, out) : 0;
}

int kolo_event_snapshot_current(const kolo_event_snapshot* snapshot, kolo_performance_view* out) {
  if (snapshot == nullptr || out == nullptr || !snapshot->current) return 0;
  fillPerformance(*snapshot->current, *out);
  return 1;
}

int kolo_event_snapshot_current_partner(const kolo_event_snapshot* snapshot, int32_t slot, kolo_partner_view* out) {
  if (snapshot == nullptr || !snapshot->current) return 0;
  return fillPartner(*snapshot->current, slot, out);
}

int kolo_event_snapshot_current_archive_member(const kolo_event_snapshot* snapshot, int32_t member,
                                               kolo_archive_member* out) {
  if (snapshot == nullptr || !snapshot->current) return 0;
  return fillMember(snapshot->current->song.archiveIdentity, member, out);
}

uint64_t kolo_event_snapshot_history_count(const kolo_event_snapshot* snapshot) {
  return snapshot == nullptr || !snapshot->history ? 0 : snapshot->history->size();
}

int kolo_event_snapshot_history_entry(const kolo_event_snapshot* snapshot, int64_t index, kolo_performance_view* out) {
  if (snapshot == nullptr || out == nullptr || !snapshot->history) return 0;
  const auto at = position(index, snapshot->history->size());
  if (!at) return 0;
  const HistoryEntry& entry = (*snapshot->history)[*at];
  fillPerformance(entry, *out);
  out->played_at = entry.playedAt;
  return 1;
}

int kolo_event_snapshot_history_partner(const kolo_event_snapshot* snapshot, int64_t index, int32_t slot,
                                        kolo_partner_view* out) {
  if (snapshot == nullptr || !snapshot->history) return 0;
  const auto at = position(index, snapshot->history->size());
  return at ? fillPartner((*snapshot->history)[*at], slot, out) : 0;
}

int kolo_event_snapshot_history_archive_member(const kolo_event_snapshot* snapshot, int64_t index, int32_t member,
                                               kolo_archive_member* out) {
  if (snapshot == nullptr || !snapshot->history) return 0;
  const auto at = position(index, snapshot->history->size());
  return at ? fillMember((*snapshot->history)[*at].song.archiveIdentity, member, out) : 0;
}

void kolo_archive_identity_free(kolo_archive_identity* identity) { delete identity; }

int kolo_archive_identity_member(const kolo_archive_identity* identity, int32_t member, kolo_archive_member* out) {
  return identity == nullptr ? 0 : fillMember(identity->identity, member, out);
}

kolo_song_list* kolo_core_export_song_list(kolo_core* core) {
  return api::guarded(core, static_cast<kolo_song_list*>(nullptr), [](kolo_core& c) {
    auto list = std::make_unique<kolo_song_list>();
    const auto songs = c.state.songs();
    list->rows.reserve(songs.size());
    for (const SongRecord& song : songs) {
      std::array<std::string, kColumnCount> row;
      row[kPath] = song.path;
      row[kFileName] = std::string(fileNameOf(song.path));
      row[kArtist] = song.artist;
      row[kTitle] = song.title;
      row[kFormat] = song.format;
      row[kCdgPath] = song.cdgPath;
      row[kTextLine] = sanitized(song.path);
      row[kTextDetailLine] = sanitized(song.cdgPath);
      for (int i = 0; i < 6; ++i) row[kCsvPath + i] = csvField(row[kPath + i]);
      list->rows.push_back(std::move(row));
    }
    return list.release();
  });
}

void kolo_song_list_free(kolo_song_list* list) { delete list; }

int32_t kolo_song_list_count(const kolo_song_list* list) {
  if (list == nullptr) return 0;
  return list->rows.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(list->rows.size());
}

const char* kolo_song_list_path(const kolo_song_list* list, int32_t row) { return column(list, row, kPath); }
const char* kolo_song_list_artist(const kolo_song_list* list, int32_t row) { return column(list, row, kArtist); }
const char* kolo_song_list_title(const kolo_song_list* list, int32_t row) { return column(list, row, kTitle); }
const char* kolo_song_list_text_line(const kolo_song_list* list, int32_t row) { return column(list, row, kTextLine); }
const char* kolo_song_list_text_detail_line(const kolo_song_list* list, int32_t row) {
  return column(list, row, kTextDetailLine);
}
const char* kolo_song_list_csv_path(const kolo_song_list* list, int32_t row) { return column(list, row, kCsvPath); }
const char* kolo_song_list_csv_filename(const kolo_song_list* list, int32_t row) {
  return column(list, row, kCsvFileName);
}
const char* kolo_song_list_csv_artist(const kolo_song_list* list, int32_t row) { return column(list, row, kCsvArtist); }
const char* kolo_song_list_csv_title(const kolo_song_list* list, int32_t row) { return column(list, row, kCsvTitle); }
const char* kolo_song_list_csv_format(const kolo_song_list* list, int32_t row) { return column(list, row, kCsvFormat); }
const char* kolo_song_list_csv_cdg_path(const kolo_song_list* list, int32_t row) {
  return column(list, row, kCsvCdgPath);
}

const char* kolo_csv_encode_field(const char* text) {
  thread_local std::string buffer;
  try {
    const char* input = text == nullptr ? "" : text;
    const size_t length = strnlen(input, kCsvTextLimit + 1);
    buffer = length > kCsvTextLimit ? std::string() : csvField(std::string_view(input, length));
  } catch (...) {
    buffer.clear();
  }
  return buffer.c_str();
}

}  // extern "C"
