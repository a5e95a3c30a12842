#include "queue/queue_activation_confirmation.h"

#include <utility>

namespace kolo::queue {

void QueueActivationConfirmation::setQueueEntry(int entryId, int singerId, int songId, bool playNow,
                                                const QString& path, int currentSingerId) {
  songList_ = {};
  entry_ = {entryId, singerId, songId, playNow};
  guardPath_ = path;
  guardSingerId_ = currentSingerId;
}

void QueueActivationConfirmation::setSongList(const QList<int>& songIds, int singerId, bool option,
                                              const QString& path, int currentSingerId) {
  entry_ = {};
  songList_ = {songIds, singerId, option};
  guardPath_ = path;
  guardSingerId_ = currentSingerId;
}

bool QueueActivationConfirmation::matches(const QString& path, int currentSingerId) const {
  return (hasSongList() || hasQueueEntry()) && guardPath_ == path && guardSingerId_ == currentSingerId;
}

QueueActivationConfirmation::SongList QueueActivationConfirmation::takeSongList() {
  SongList taken = std::move(songList_);
  clear();
  return taken;
}

QueueActivationConfirmation::QueueEntry QueueActivationConfirmation::takeQueueEntry() {
  const QueueEntry taken = entry_;
  entry_ = {};
  guardPath_.clear();
  guardSingerId_ = 0;
  return taken;
}

}  // namespace kolo::queue
