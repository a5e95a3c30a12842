#include "record_admission/record_admission.h"

#include "native/entry.h"

#include <span>

namespace {

using namespace kolo::native;

enum SlotMode : uint32_t { Known = 0, Texts = 1, LeadingKnown = 2, Mixed = 3 };

bool has(const kolo_member_slot& s, uint32_t flag) { return (s.flags & flag) != 0; }

// A nonzero id must be positive (where required), not the owner and not an
// earlier slot's id.
bool distinct_id(std::span<const kolo_member_slot> slots, size_t i, int32_t owner) {
  const int32_t id = slots[i].id;
  if (id == owner) return false;
  for (size_t j = 0; j < i; ++j) {
    if (slots[j].id == id) return false;
  }
  return true;
}

bool slot_ok(std::span<const kolo_member_slot> slots, size_t i, int32_t owner, uint32_t mode,
             uint64_t limit, bool& ended) {
  const auto& s = slots[i];
  switch (mode) {
    case Known:
      return has(s, KOLO_SLOT_KNOWN) && s.id > 0 && distinct_id(slots, i, owner) &&
             s.name_length <= limit;
    case Texts:
      if (!has(s, KOLO_SLOT_HAS_TEXT) || s.id < 0 || s.text_length > limit) return false;
      return s.id == 0 || distinct_id(slots, i, owner);
    case LeadingKnown:
      if (s.id == 0) {
        ended = true;
        return true;
      }
      return !ended && s.id > 0 && has(s, KOLO_SLOT_KNOWN) && distinct_id(slots, i, owner);
    default: {  // Mixed
      if (s.text_length > limit) return false;
      if (s.id == 0) {
        if (has(s, KOLO_SLOT_HAS_TEXT)) return !ended;
        ended = true;
        return true;
      }
      return !ended && s.id > 0 && (has(s, KOLO_SLOT_KNOWN) || has(s, KOLO_SLOT_HAS_TEXT)) &&
             distinct_id(slots, i, owner);
    }
  }
}

}  // namespace

extern "C" uint8_t kolo_record_set_admit(int32_t owner_id, const kolo_member_slot* slots,
                                         uint64_t count, uint32_t mode, uint64_t length_limit) {
  if (count > KOLO_SLOTS_MAX || mode > Mixed) return 0;
  auto table = record_array<kolo_member_slot>(slots, count, 8);
  if (!table) return 0;
  bool ended = false;
  for (size_t i = 0; i < table->size(); ++i) {
    if (!slot_ok(*table, i, owner_id, mode, length_limit, ended)) return 0;
  }
  return 1;
}
