#include "library/queue_requests.h"

#include "api/kolo_core.h"

#include <QList>

#include <algorithm>

namespace kolo::library {
namespace {

constexpr int kRecentPerformances = 25;
constexpr int kPartnerSlots = 4;

}  // namespace

bool isDuplicateQueueSong(kolo_core* core, int songId, int singerId) {
  // Song 0 would match "nothing loaded".
  if (!core || songId < 1 || singerId < 1) return false;
  if (kolo_core_current_song_id(core) == songId) return true;
  for (int i = 0; i < kolo_core_queue_count(core); ++i)
    if (kolo_core_queue_entry_song_id(core, i) == songId && kolo_core_queue_entry_singer_id(core, i) == singerId)
      return true;
  const int history = kolo_core_history_count(core);
  for (int i = history - 1; i >= std::max(history - kRecentPerformances, 0); --i)
    if (kolo_core_history_entry_song_id(core, i) == songId) return true;
  return false;
}

DuplicateQueueCheck checkDuplicateQueue(kolo_core* core, const QList<int>& songIds, int singerId, bool enabled) {
  if (!enabled) return {};
  const auto count = static_cast<int>(std::count_if(songIds.begin(), songIds.end(), [&](int songId) {
    return isDuplicateQueueSong(core, songId, singerId);
  }));
  if (count == 0) return {};
  const QString name = singerDisplayName(core, singerId);
  const QString message =
      count == 1
          ? QStringLiteral("This song is already queued, loaded, or was recently performed. Queue it for %1 anyway?").arg(name)
          : QStringLiteral("%1 selected songs are duplicates. Queue them for %2 anyway?").arg(count).arg(name);
  return {true, count, message};
}

int singerIndexForId(kolo_core* core, int singerId) {
  if (!core || singerId < 1) return -1;
  const int count = kolo_core_singer_count(core);
  for (int i = 0; i < count; ++i)
    if (kolo_core_singer_id(core, i) == singerId) return i;
  return -1;
}

bool singerExists(kolo_core* core, int singerId) { return singerIndexForId(core, singerId) >= 0; }

QString singerDisplayName(kolo_core* core, int singerId) {
  const int index = singerIndexForId(core, singerId);
  if (index < 0) return QStringLiteral("the selected singer");
  const char* name = kolo_core_singer_name(core, index);
  return name == nullptr ? QString() : QString::fromUtf8(name);
}

bool queueEntryBelongsToSinger(kolo_core* core, int singerId, int entryId) {
  if (!core || singerId < 1 || entryId < 1) return false;
  const int count = kolo_core_queue_count(core);
  for (int i = 0; i < count; ++i)
    if (kolo_core_queue_entry_id(core, i) == entryId) return kolo_core_queue_entry_singer_id(core, i) == singerId;
  return false;
}

EnqueueResult enqueueSongsForSinger(kolo_core* core, const QList<int>& songIds, int singerId,
                                    QueuedAtMap& queuedAtByEntry, const EpochClock& clock) {
  EnqueueResult result;
  if (!core || singerId < 1) return result;
  for (const int songId : songIds) {
    const int entryId = kolo_core_enqueue_for_singer(core, songId, singerId);
    if (entryId <= 0) continue;
    queuedAtByEntry.insert(entryId, clock());
    if (result.queuedCount++ == 0) result.firstNewEntryId = entryId;
  }
  return result;
}

PlacedEntry queueSongBeforeEntry(kolo_core* core, int songId, int singerId, int beforeEntryId,
                                 QueuedAtMap& queuedAtByEntry, const EpochClock& clock) {
  if (!core || songId < 1 || singerId < 1 || beforeEntryId < 1) return {};
  const int entryId = kolo_core_enqueue_for_singer(core, songId, singerId);
  if (entryId <= 0) return {false, entryId};
  if (kolo_core_move_queue_entry_to_singer_before(core, entryId, singerId, beforeEntryId)) {
    queuedAtByEntry.insert(entryId, clock());
    return {true, entryId};
  }
  kolo_core_remove_queue_entry(core, entryId);
  queuedAtByEntry.remove(entryId);
  return {false, entryId};
}

ActivatedEntry activateQueueEntry(kolo_core* core, int entryId, int singerId, int songId, bool requeue,
                                  QueuedAtMap& queuedAtByEntry, const EpochClock& clock) {
  if (!core || entryId < 1 || singerId < 1 || songId < 1) return {};
  bool found = false;
  for (int i = 0; i < kolo_core_queue_count(core) && !found; ++i)
    found = kolo_core_queue_entry_id(core, i) == entryId && kolo_core_queue_entry_singer_id(core, i) == singerId &&
            kolo_core_queue_entry_song_id(core, i) == songId;
  if (!found || !kolo_core_activate_queue_entry(core, entryId)) return {};
  queuedAtByEntry.remove(entryId);
  if (!requeue) return {true, 0};
  int newId = kolo_core_enqueue_for_singer(core, songId, singerId);
  if (newId <= 0) return {true, 0};
  QList<uint32_t> partners;
  for (int slot = 0; slot < kPartnerSlots; ++slot) {
    const int partner = kolo_core_current_partner_id(core, slot);
    if (partner == 0) break;
    partners.append(uint32_t(partner));
  }
  if (partners.isEmpty() || kolo_core_set_queue_entry_partners(core, newId, partners.constData(), int(partners.size()))) {
    queuedAtByEntry.insert(newId, clock());
  } else {
    kolo_core_remove_queue_entry(core, newId);
    newId = 0;
  }
  return {true, newId};
}

}  // namespace kolo::library
