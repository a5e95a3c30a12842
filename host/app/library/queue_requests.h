#pragma once
// Queue requests against the core: several songs for a singer, one song
// before an entry, loading an entry, and the duplicate test.
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

struct kolo_core;

namespace kolo::library {

using QueuedAtMap = QHash<qint32, qint64>;
using EpochClock = std::function<qint64()>;

// The song is loaded now, queued for this singer, or among the last 25
// performances of anyone.
bool isDuplicateQueueSong(kolo_core* core, int songId, int singerId);

struct DuplicateQueueCheck {
  bool needsConfirmation = false;
  int duplicateCount = 0;  // a song listed twice counts twice
  QString message;
};
DuplicateQueueCheck checkDuplicateQueue(kolo_core* core, const QList<int>& songIds, int singerId, bool enabled);
// "the selected singer" when no singer has the id.
QString singerDisplayName(kolo_core* core, int singerId);
bool queueEntryBelongsToSinger(kolo_core* core, int singerId, int entryId);
bool singerExists(kolo_core* core, int singerId);
// Index in the rotation, or -1.
int singerIndexForId(kolo_core* core, int singerId);

struct EnqueueResult {
  int queuedCount = 0;
  int firstNewEntryId = 0;
};
// Songs the core refuses are skipped; each new entry is stamped.
EnqueueResult enqueueSongsForSinger(kolo_core* core, const QList<int>& songIds, int singerId,
                                    QueuedAtMap& queuedAtByEntry, const EpochClock& clock);

struct PlacedEntry {
  bool queued = false;
  int newEntryId = 0;
};
// Queues the song for the singer right before `beforeEntryId`; a failed
// placement removes the new entry again.
PlacedEntry queueSongBeforeEntry(kolo_core* core, int songId, int singerId, int beforeEntryId,
                                 QueuedAtMap& queuedAtByEntry, const EpochClock& clock);

struct ActivatedEntry {
  bool loaded = false;
  int requeuedEntryId = 0;
};
// Loads the queued entry whose id, singer and song all match; with `requeue`
// the song is queued again for the singer with the same partners.
ActivatedEntry activateQueueEntry(kolo_core* core, int entryId, int singerId, int songId, bool requeue,
                                  QueuedAtMap& queuedAtByEntry, const EpochClock& clock);

}  // namespace kolo::library
