// One karaoke event: the song library, the singers of the rotation, one queue
// for all of their songs, the current (loaded) entry, the history of played
// songs, and the playback status with the music volume.
//
// Ids of each kind are handed out from 1 by their own counter and never reused
// while the state lives; an id in use lies in 1..kMaxId. Commands report a
// refusal as 0 or false and change nothing but the revision counters that rise
// at their start. No locks: the owner serialises every call, and views
// returned by the accessors stay valid only until the next command.
#pragma once

#include "event/history_snapshot.h"
#include "event/records.h"
#include "event/song_table.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

inline constexpr int32_t kMaxId = 2147483646;
inline constexpr size_t kMaxSingers = 10000;
inline constexpr size_t kMaxQueueEntries = 100000;
inline constexpr size_t kMaxHistoryEntries = 100000;
inline constexpr double kDefaultMusicVolume = 0.85;

enum PlaybackStatus : uint32_t { kStopped = 0, kPlaying = 1, kPaused = 2 };

struct PlaybackState {
  uint32_t status = kStopped;
  double musicVolume = kDefaultMusicVolume;
};

// The four next-id counters.
struct IdCounters {
  int32_t nextSongId = 1;
  int32_t nextSingerId = 1;
  int32_t nextQueueEntryId = 1;
  int32_t nextHistoryEntryId = 1;
};

// One partner of a history entry: a name, with or without a singer id.
struct HistoryPartner {
  int32_t id = 0;
  std::string name;
};

// Control bytes and DEL become spaces; then white space is trimmed at both ends.
std::string cleanText(std::string_view text);
std::string cleanText(std::string&& text);

struct EventStateImage;  // library/event_state_image.h

class EventState {
 public:
  // Accessors.
  std::span<const SongRecord> songs() const { return table_.songs(); }
  const SongTable& songTable() const { return table_; }
  std::span<const SingerRecord> singers() const { return singers_; }
  std::span<const QueueEntry> queue() const { return queue_; }
  std::span<const HistoryEntry> history() const { return history_; }
  const std::optional<QueueEntry>& current() const { return current_; }
  PlaybackState playbackState() const { return playback_; }
  const SongRecord* findSong(int32_t id) const { return table_.find(id); }
  const SongRecord* findSongByPath(std::string_view path) const { return table_.findByPath(path); }
  const SingerRecord* findSinger(int32_t id) const;
  uint64_t providerSongCount() const { return table_.providerSongCount(); }
  uint64_t singersRevision() const { return singersRevision_; }
  uint64_t queueRevision() const { return queueRevision_; }
  uint64_t historyRevision() const { return historyRevision_; }
  const IdCounters& idCounters() const { return ids_; }

  // Song table. The record's id is ignored; its provider is normalised.
  int32_t upsertSong(SongRecord record);
  void rebuildSongIndexes() { table_.rebuildIndexes(); }
  // Raises each counter to the given value when that is larger; never lowers one.
  void raiseIdCounters(const IdCounters& counters);

  // Singers and queue.
  int32_t addSinger(std::string_view name);
  bool updateSinger(int32_t singerId, std::string_view name);
  bool deleteSinger(int32_t singerId);
  bool moveSingerBefore(int32_t singerId, int32_t beforeSingerId);  // 0: to the end
  int32_t enqueue(int32_t songId, std::string_view singerName);      // always a new singer
  int32_t enqueueForSinger(int32_t songId, int32_t singerId);
  bool removeQueuedEntry(int32_t queueEntryId);
  bool moveQueuedEntry(int32_t queueEntryId, int32_t direction);  // one step either way
  bool moveQueuedEntryToTop(int32_t queueEntryId);
  // 0 before-entry: after the singer's last entry.
  bool moveQueuedEntryToSingerBefore(int32_t queueEntryId, int32_t singerId,
                                     int32_t beforeQueueEntryId);
  void clearQueue();
  bool setQueueEntryPartners(int32_t queueEntryId, std::span<const int32_t> partnerIds);
  bool setQueueEntryArchiveIdentity(int32_t queueEntryId, const SharedZipIdentity& identity);

  // Current entry and history.
  bool activateQueuedEntry(int32_t queueEntryId);
  bool advance();
  bool advanceForSinger(int32_t singerId);
  bool previous();
  bool replayHistoryEntry(int32_t historyEntryId, int32_t singerId);
  bool restoreCurrent(int32_t songId, int32_t singerId);
  void clearCurrent();
  bool setCurrentPartners(std::span<const int32_t> partnerIds);
  bool setCurrentArchiveIdentity(const SharedZipIdentity& identity);
  bool appendHistory(HistoryEntry entry);
  bool appendHistoryRecord(SongRecord song, int32_t singerId, std::string_view singerName,
                           double playedAt);
  bool restoreHistoryEntry(int32_t songId, int32_t singerId, std::string_view singerName,
                           double playedAt);
  bool setHistoryPartners(int32_t historyEntryId, std::span<const HistoryPartner> partners);
  bool setHistoryArchiveIdentity(int32_t historyEntryId, const SharedZipIdentity& identity);

  // Playback, mirrored from the player.
  bool play();
  void pause();
  void stop();
  void setMusicVolume(double value);
  // Empties singers, queue, current entry and history; keeps the song table,
  // the id counters and the volume.
  void resetEvent();

  // Library commands, bulk replacement and checked installation
  // (library/library_commands.cpp).
  int32_t addSong(std::string_view path, std::string_view title, std::string_view artist,
                  std::string_view format);
  uint64_t scanFolder(std::string_view folderPath);
  uint64_t replaceLibraryFromFolder(std::string_view folderPath);
  void replaceLibrary(std::vector<SongRecord> songs);
  std::vector<SongRecord> search(std::string_view query, uint64_t limit) const;
  bool installLibrary(std::vector<SongRecord> songs);
  EventStateImage captureState() const;
  bool applyState(EventStateImage image);

  // Operator history support.
  OperatorHistorySnapshot operatorHistorySnapshot() const;
  bool restoreOperatorHistorySnapshot(OperatorHistorySnapshot snapshot);

 private:
  SingerRecord* singerById(int32_t id);
  std::vector<QueueEntry>::iterator queueEntryById(int32_t id);
  bool retireCurrent();
  void pushFrontOfQueue(QueueEntry entry);
  QueueEntry entryFor(const SongRecord& song, const SingerRecord& singer, int32_t id) const;
  void takePartnersFrom(QueueEntry& entry, const PartnerIds& ids) const;
  bool storeLivePartners(QueueEntry& entry, std::span<const int32_t> partnerIds, bool unchangedRefuses);

  SongTable table_;
  std::vector<SingerRecord> singers_;
  std::vector<QueueEntry> queue_;
  std::optional<QueueEntry> current_;
  std::vector<HistoryEntry> history_;
  PlaybackState playback_;
  IdCounters ids_;
  uint64_t singersRevision_ = 1;
  uint64_t queueRevision_ = 1;
  uint64_t historyRevision_ = 1;
};

// True when the id can still be handed out.
constexpr bool idAvailable(int32_t next) { return next >= 1 && next <= kMaxId; }

}  // namespace kolo::core
