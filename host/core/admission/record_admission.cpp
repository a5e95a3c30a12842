#include "admission/record_admission.h"

#include "record_admission/record_admission.h"

namespace kolo::core {
namespace {

kolo_zip_identity_member nativeMember(const ArchiveMember& member) {
  kolo_zip_identity_member out{};
  out.name = member.name.data();
  out.name_length = member.name.size();
  out.crc32 = static_cast<double>(member.crc32);
  out.size = static_cast<double>(member.size);
  out.crc_present = 1;
  return out;
}

template <typename Entry>
bool refreshSlots(Entry& entry, uint32_t type, const SingerNameLookup& lookup) {
  std::array<PartnerRecord, kPartnerSlots> records{};
  std::array<const std::string*, kPartnerSlots> present{};
  for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
    const int32_t id = entry.partnerIds[slot];
    present[slot] = id != 0 ? lookup(id) : nullptr;
    records[slot] = PartnerRecord{id, present[slot] != nullptr,
                                  !entry.partnerNames[slot].empty(),
                                  present[slot] ? present[slot]->size() : 0,
                                  entry.partnerNames[slot].size()};
  }
  if (!admitRecordSet(entry.singerId, type, records)) return false;
  for (size_t slot = 0; slot < kPartnerSlots; ++slot) {
    std::string& name = entry.partnerNames[slot];
    if (type == kPartnersOfLiveEntry) {
      name = present[slot] ? *present[slot] : std::string();
    } else if (entry.partnerIds[slot] != 0 && name.empty() && present[slot]) {
      name = *present[slot];
    }
  }
  return true;
}

}  // namespace

bool admitArchiveRecord(std::string_view path, const SharedZipIdentity& identity, uint32_t type) {
  if (!identity) return false;
  alignas(8) const kolo_zip_identity_member members[2] = {nativeMember(identity->audio),
                                                          nativeMember(identity->graphics)};
  return kolo_record_admit(path.data(), path.size(), members, type, 1) == 1;
}

bool admitRecordSet(int32_t ownerId, uint32_t type, std::span<const PartnerRecord> records) {
  std::array<kolo_member_slot, kPartnerSlots> slots{};
  if (records.size() > slots.size()) return false;
  for (size_t i = 0; i < records.size(); ++i) {
    const PartnerRecord& r = records[i];
    slots[i] = kolo_member_slot{r.id,
                                (r.known ? uint32_t{KOLO_SLOT_KNOWN} : 0u) |
                                    (r.hasStoredName ? uint32_t{KOLO_SLOT_HAS_TEXT} : 0u),
                                r.knownNameLength, r.storedNameLength};
  }
  return kolo_record_set_admit(ownerId, slots.data(), records.size(), type, kPartnerNameLimit) == 1;
}

bool refreshPartnerNames(QueueEntry& entry, const SingerNameLookup& lookup) {
  return refreshSlots(entry, kPartnersOfLiveEntry, lookup);
}

bool refreshPartnerNames(HistoryEntry& entry, const SingerNameLookup& lookup) {
  return refreshSlots(entry, kPartnersOfHistoryEntry, lookup);
}

}  // namespace kolo::core
