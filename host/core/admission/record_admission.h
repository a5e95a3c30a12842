// Record checks that the event state hands to the native core library: karaoke
// ZIP identities, duet partner sets and the partner names stored in entries.
#pragma once

#include "event/records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

namespace kolo::core {

// Archive record types.
enum ArchiveRecordType : uint32_t {
  kArchivePackage = 0,  // the path must end in ".zip"; member names 1..1024 bytes and distinct
};

// Native verdict on an identity for the song at `path`. An empty identity is
// never admitted.
bool admitArchiveRecord(std::string_view path, const SharedZipIdentity& identity,
                        uint32_t type = kArchivePackage);

// One partner slot as the partner set check sees it.
struct PartnerRecord {
  int32_t id = 0;
  bool known = false;       // the singer table knows the id
  bool hasStoredName = false;
  uint64_t knownNameLength = 0;
  uint64_t storedNameLength = 0;
};

enum PartnerSetType : uint32_t {
  kPartnersFromIds = 0,        // setting partners of a live entry from singer ids
  kPartnersFromPairs = 1,      // setting partners of a history entry from (id, name) pairs
  kPartnersOfLiveEntry = 2,    // checking a queue or current entry
  kPartnersOfHistoryEntry = 3  // checking a history entry
};

inline constexpr uint64_t kPartnerNameLimit = 1024;

bool admitRecordSet(int32_t ownerId, uint32_t type, std::span<const PartnerRecord> records);

// Looks a singer's present name up by id; nullptr when unknown.
using SingerNameLookup = std::function<const std::string*(int32_t singerId)>;

// Refreshes the stored partner names of an entry against the singer table. A
// refused slot set leaves the entry unchanged and gives false.
bool refreshPartnerNames(QueueEntry& entry, const SingerNameLookup& lookup);
bool refreshPartnerNames(HistoryEntry& entry, const SingerNameLookup& lookup);

}  // namespace kolo::core
