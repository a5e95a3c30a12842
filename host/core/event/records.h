// Records of one karaoke event: songs, singers, queued and played entries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kolo::core {

// One member of a karaoke ZIP package.
struct ArchiveMember {
  std::string name;  // member name inside the package
  uint32_t crc32 = 0;
  uint64_t size = 0;  // uncompressed bytes

  friend bool operator==(const ArchiveMember&, const ArchiveMember&) = default;
};

// Identity of a karaoke ZIP package: its audio and CD+G members. Immutable and
// shared by reference among the song records and entries that play from it.
struct KaraokeZipIdentity {
  ArchiveMember audio;
  ArchiveMember graphics;

  friend bool operator==(const KaraokeZipIdentity&, const KaraokeZipIdentity&) = default;
};

using SharedZipIdentity = std::shared_ptr<const KaraokeZipIdentity>;

struct SongRecord {
  int32_t id = 0;  // library id; 0 in a history entry whose song left the library
  std::string path;
  std::string title;
  std::string artist;
  std::string format;
  std::string cdgPath;
  std::string karaokeProvider;  // normalised code, at most 3 bytes, or empty
  SharedZipIdentity archiveIdentity;
};

struct SingerRecord {
  int32_t id = 0;
  std::string name;

  friend bool operator==(const SingerRecord&, const SingerRecord&) = default;
};

inline constexpr size_t kPartnerSlots = 4;
using PartnerIds = std::array<int32_t, kPartnerSlots>;    // 0 marks an empty slot
using PartnerNames = std::array<std::string, kPartnerSlots>;

// A queued entry; the current entry has the same form.
struct QueueEntry {
  int32_t id = 0;
  int32_t singerId = 0;
  SongRecord song;
  std::string singerName;
  PartnerIds partnerIds{};
  PartnerNames partnerNames{};
};

struct HistoryEntry {
  int32_t id = 0;
  int32_t singerId = 0;
  SongRecord song;
  std::string singerName;
  double playedAt = 0.0;  // seconds since 1970-01-01 UTC
  PartnerIds partnerIds{};
  PartnerNames partnerNames{};
};

}  // namespace kolo::core
