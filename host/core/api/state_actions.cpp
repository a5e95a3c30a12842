// Direct event-state commands through the flat interface.
#include "api/core_handle.h"

#include <array>
#include <cstring>

using namespace kolo::core;
using namespace kolo::core::api;

namespace {

constexpr size_t kMemberNameLimit = 1024;
constexpr size_t kPartnerNameLimit = 1024;

// A name of 1..limit bytes measured up to its NUL, or nothing.
std::optional<std::string_view> boundedName(const char* text, size_t limit) {
  if (text == nullptr) return std::nullopt;
  const size_t length = strnlen(text, limit + 1);
  if (length == 0 || length > limit) return std::nullopt;
  return std::string_view(text, length);
}

SharedZipIdentity makeArchiveIdentity(const kolo_archive_member* audio,
                                      const kolo_archive_member* graphics) {
  if (audio == nullptr || graphics == nullptr) return nullptr;
  const auto audioName = boundedName(audio->name, kMemberNameLimit);
  const auto graphicsName = boundedName(graphics->name, kMemberNameLimit);
  if (!audioName || !graphicsName) return nullptr;
  auto identity = std::make_shared<KaraokeZipIdentity>();
  identity->audio = ArchiveMember{std::string(*audioName), audio->crc32, audio->size};
  identity->graphics = ArchiveMember{std::string(*graphicsName), graphics->crc32, graphics->size};
  return identity;
}

std::vector<int32_t> partnerIds(const uint32_t* ids, size_t count) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < count; ++i) out.push_back(static_cast<int32_t>(ids[i]));
  return out;
}

// The id of the history entry at a position, or nothing.
std::optional<int32_t> historyIdAt(const kolo_core& c, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= c.state.history().size()) return std::nullopt;
  return c.state.history()[static_cast<size_t>(index)].id;
}

}  // namespace

extern "C" {

int32_t kolo_core_add_singer(kolo_core* core, const char* name) {
  return guarded(core, int32_t{0}, [&](kolo_core& c) {
    const auto text = admitCallText(c, name);
    return text ? c.state.addSinger(*text) : 0;
  });
}

int kolo_core_update_singer(kolo_core* core, int32_t singer_id, const char* name) {
  return guarded(core, 0, [&](kolo_core& c) {
    const auto text = admitCallText(c, name);
    return text && c.state.updateSinger(singer_id, *text) ? 1 : 0;
  });
}

int kolo_core_delete_singer(kolo_core* core, int32_t singer_id) {
  return guarded(core, 0, [&](kolo_core& c) { return c.state.deleteSinger(singer_id) ? 1 : 0; });
}

int kolo_core_move_singer_before(kolo_core* core, int32_t singer_id, int32_t before_singer_id) {
  return guarded(core, 0,
                 [&](kolo_core& c) { return c.state.moveSingerBefore(singer_id, before_singer_id) ? 1 : 0; });
}

int32_t kolo_core_enqueue_for_singer(kolo_core* core, int32_t song_id, int32_t singer_id) {
  return guarded(core, int32_t{0}, [&](kolo_core& c) { return c.state.enqueueForSinger(song_id, singer_id); });
}

int kolo_core_remove_queue_entry(kolo_core* core, int32_t queue_entry_id) {
  return guarded(core, 0, [&](kolo_core& c) { return c.state.removeQueuedEntry(queue_entry_id) ? 1 : 0; });
}

int kolo_core_move_queue_entry(kolo_core* core, int32_t queue_entry_id, int32_t direction) {
  return guarded(core, 0,
                 [&](kolo_core& c) { return c.state.moveQueuedEntry(queue_entry_id, direction) ? 1 : 0; });
}

int kolo_core_move_queue_entry_to_top(kolo_core* core, int32_t queue_entry_id) {
  return guarded(core, 0, [&](kolo_core& c) { return c.state.moveQueuedEntryToTop(queue_entry_id) ? 1 : 0; });
}

int kolo_core_move_queue_entry_to_singer_before(kolo_core* core, int32_t queue_entry_id,
                                                int32_t singer_id, int32_t before_queue_entry_id) {
  return guarded(core, 0, [&](kolo_core& c) {
    return c.state.moveQueuedEntryToSingerBefore(queue_entry_id, singer_id, before_queue_entry_id) ? 1 : 0;
  });
}

void kolo_core_clear_queue(kolo_core* core) {
  guardedVoid(core, [](kolo_core& c) { c.state.clearQueue(); });
}

int kolo_core_set_queue_entry_partners(kolo_core* core, int32_t queue_entry_id,
                                       const uint32_t* partner_ids, int count) {
  const auto n = static_cast<uint32_t>(count);
  if (n > kPartnerSlots || (n != 0 && partner_ids == nullptr)) return 0;
  return guarded(core, 0, [&](kolo_core& c) {
    return c.state.setQueueEntryPartners(queue_entry_id, partnerIds(partner_ids, n)) ? 1 : 0;
  });
}

int kolo_core_set_queue_entry_archive_identity(kolo_core* core, int32_t queue_entry_id,
                                               const kolo_archive_member* audio,
                                               const kolo_archive_member* graphics) {
  return guarded(core, 0, [&](kolo_core& c) {
    return c.state.setQueueEntryArchiveIdentity(queue_entry_id, makeArchiveIdentity(audio, graphics)) ? 1 : 0;
  });
}

int kolo_core_activate_queue_entry(kolo_core* core, int32_t queue_entry_id) {
  return guarded(core, 0, [&](kolo_core& c) { return c.state.activateQueuedEntry(queue_entry_id) ? 1 : 0; });
}

int kolo_core_advance_for_singer(kolo_core* core, int32_t singer_id) {
  return guarded(core, 0, [&](kolo_core& c) { return c.state.advanceForSinger(singer_id) ? 1 : 0; });
}

int kolo_core_previous(kolo_core* core) {
  return guarded(core, 0, [](kolo_core& c) { return c.state.previous() ? 1 : 0; });
}

void kolo_core_clear_current(kolo_core* core) {
  guardedVoid(core, [](kolo_core& c) { c.state.clearCurrent(); });
}

int kolo_core_restore_current(kolo_core* core, int32_t song_id, int32_t singer_id) {
  return guarded(core, 0, [&](kolo_core& c) { return c.state.restoreCurrent(song_id, singer_id) ? 1 : 0; });
}

int kolo_core_set_current_partners(kolo_core* core, const uint32_t* partner_ids, uint32_t count) {
  if (count > kPartnerSlots || (count != 0 && partner_ids == nullptr)) return 0;
  return guarded(core, 0, [&](kolo_core& c) {
    return c.state.setCurrentPartners(partnerIds(partner_ids, count)) ? 1 : 0;
  });
}

int kolo_core_set_current_archive_identity(kolo_core* core, const kolo_archive_member* audio,
                                           const kolo_archive_member* graphics) {
  return guarded(core, 0, [&](kolo_core& c) {
    return c.state.setCurrentArchiveIdentity(makeArchiveIdentity(audio, graphics)) ? 1 : 0;
  });
}

int kolo_core_play(kolo_core* core) {
  return guarded(core, 0, [](kolo_core& c) { return c.state.play() ? 1 : 0; });
}

void kolo_core_pause(kolo_core* core) {
  guardedVoid(core, [](kolo_core& c) { c.state.pause(); });
}

void kolo_core_stop(kolo_core* core) {
  guardedVoid(core, [](kolo_core& c) { c.state.stop(); });
}

const char* kolo_core_playback_status(kolo_core* core) {
  return guarded(core, "stopped", [](kolo_core& c) -> const char* {
    switch (c.state.playbackState().status) {
      case kPlaying: return "playing";
      case kPaused: return "paused";
      default: return "stopped";
    }
  });
}

void kolo_core_set_music_volume(kolo_core* core, double volume) {
  guardedVoid(core, [&](kolo_core& c) { c.state.setMusicVolume(volume); });
}

void kolo_core_reset_event(kolo_core* core) {
  guardedVoid(core, [](kolo_core& c) { c.state.resetEvent(); });
}

int kolo_core_replay_history_entry(kolo_core* core, int32_t history_entry_id, int32_t singer_id) {
  return guarded(core, 0,
                 [&](kolo_core& c) { return c.state.replayHistoryEntry(history_entry_id, singer_id) ? 1 : 0; });
}

int kolo_core_restore_history_entry(kolo_core* core, int32_t song_id, int32_t singer_id,
                                    const char* singer_name, double played_at) {
  return guarded(core, 0, [&](kolo_core& c) {
    const auto name = admitCallText(c, singer_name);
    return name && c.state.restoreHistoryEntry(song_id, singer_id, *name, played_at) ? 1 : 0;
  });
}

int kolo_core_set_history_partners(kolo_core* core, int32_t history_index,
                                   const kolo_partner_view* partners, uint32_t count) {
  if (count > kPartnerSlots || (count != 0 && partners == nullptr)) return 0;
  return guarded(core, 0, [&](kolo_core& c) {
    const auto id = historyIdAt(c, history_index);
    if (!id) return 0;
    std::vector<HistoryPartner> list;
    for (uint32_t i = 0; i < count; ++i) {
      const auto name = boundedName(partners[i].name, kPartnerNameLimit);
      if (!name) return 0;
      list.push_back(HistoryPartner{static_cast<int32_t>(partners[i].singer_id), std::string(*name)});
    }
    return c.state.setHistoryPartners(*id, list) ? 1 : 0;
  });
}

int kolo_core_set_history_archive_identity(kolo_core* core, int32_t history_index,
                                           const kolo_archive_member* audio,
                                           const kolo_archive_member* graphics) {
  return guarded(core, 0, [&](kolo_core& c) {
    const auto id = historyIdAt(c, history_index);
    return id && c.state.setHistoryArchiveIdentity(*id, makeArchiveIdentity(audio, graphics)) ? 1 : 0;
  });
}

int kolo_core_operator_history_begin(kolo_core* core) {
  return guarded(core, 0, [](kolo_core& c) { return c.history->begin(c.state) ? 1 : 0; });
}

int kolo_core_operator_history_commit(kolo_core* core) {
  return guarded(core, -1, [](kolo_core& c) {
    if (!c.history->transactionOpen()) return -1;
    if (c.history->commit(c.state)) return 1;
    return c.history->transactionOpen() ? -1 : 0;
  });
}

void kolo_core_operator_history_cancel(kolo_core* core) {
  guardedVoid(core, [](kolo_core& c) { c.history->cancel(); });
}

void kolo_core_operator_history_clear(kolo_core* core) {
  guardedVoid(core, [](kolo_core& c) { c.history->clear(); });
}

int kolo_core_operator_history_undo(kolo_core* core) {
  return guarded(core, 0, [](kolo_core& c) { return c.history->undo(c.state) ? 1 : 0; });
}

int kolo_core_operator_history_redo(kolo_core* core) {
  return guarded(core, 0, [](kolo_core& c) { return c.history->redo(c.state) ? 1 : 0; });
}

int kolo_core_operator_history_undo_count(kolo_core* core) {
  return guarded(core, 0, [](kolo_core& c) { return static_cast<int>(c.history->undoCount()); });
}

int kolo_core_operator_history_redo_count(kolo_core* core) {
  return guarded(core, 0, [](kolo_core& c) { return static_cast<int>(c.history->redoCount()); });
}

int kolo_core_operator_history_transaction_open(kolo_core* core) {
  return guarded(core, 0, [](kolo_core& c) { return c.history->transactionOpen() ? 1 : 0; });
}

}  // extern "C"
