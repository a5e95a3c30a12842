#pragma once
// The one load that waits for the operator's confirmation because another
// performance is loaded: a queue entry, or songs to queue and play now.
#include <QList>
#include <QString>

namespace kolo::queue {

class QueueActivationConfirmation {
 public:
  struct SongList {
    QList<int> songIds;
    int singerId = 0;
    bool option = false;
  };
  struct QueueEntry {
    int entryId = 0;
    int singerId = 0;
    int songId = 0;
    bool playNow = false;
  };

  void setQueueEntry(int entryId, int singerId, int songId, bool playNow, const QString& path, int currentSingerId);
  void setSongList(const QList<int>& songIds, int singerId, bool option, const QString& path, int currentSingerId);
  bool hasSongList() const { return !songList_.songIds.isEmpty() && songList_.singerId > 0; }
  // A request waits and the loaded path (exact) and current singer are the
  // ones it was recorded with.
  bool matches(const QString& path, int currentSingerId) const;
  SongList takeSongList();
  QueueEntry takeQueueEntry();
  void clear() { *this = {}; }

 private:
  bool hasQueueEntry() const { return entry_.entryId > 0; }

  SongList songList_;
  QueueEntry entry_;
  QString guardPath_;
  int guardSingerId_ = 0;
};

}  // namespace kolo::queue
