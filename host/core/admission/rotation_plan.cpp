#include "admission/rotation_plan.h"

#include "rejection/rejection.h"
#include "rotation/rotation_order.h"

#include <algorithm>
#include <stdexcept>

namespace kolo::core {
namespace {

[[noreturn]] void refuse(CoreRejection rejection) {
  recordCoreRejection(rejection);
  throw std::invalid_argument("Rotation plan admission failed");
}

}  // namespace

RotationPlan planRotation(std::span<const RotationEntry> entries, int32_t liveSingerId) {
  const uint64_t count = entries.size();
  if (count > kRotationMaxEntries) {
    refuse({kRejectRotationPlan, kReasonCount, 0, count, kRotationMaxEntries, count, 0});
  }
  std::vector<RotationRow> rows(count);
  for (uint64_t i = 0; i < count; ++i) {
    const RotationEntry& e = entries[i];
    if (e.singerId < 1 || static_cast<uint32_t>(e.state) > 2) {
      refuse({kRejectRotationPlan, kReasonInvalidContent, i, count, 0, 0, 0});
    }
    rows[i] = RotationRow{e.singerId, e.hasQueuedSong, static_cast<uint32_t>(e.state)};
  }
  RotationPlan plan;
  plan.passedOver.assign(count, 0);
  int32_t next = 0;
  uint64_t written = 0;
  const NativeStatus status =
      kolo_rotation_order(rows.data(), count, liveSingerId, plan.passedOver.data(), count, &next,
                          &written);
  if (status.kind != 0) {
    recordNativeRejection(kRejectRotationPlan, status, count);
    throw std::invalid_argument("Rotation plan admission failed");
  }
  const bool known = next == 0 || std::any_of(entries.begin(), entries.end(),
                                              [next](const RotationEntry& e) {
                                                return e.singerId == next;
                                              });
  if (written > count || next < 0 || !known) {
    throw std::runtime_error("Native rotation output is invalid");
  }
  plan.nextPerformerId = next;
  plan.passedOver.resize(written);
  return plan;
}

}  // namespace kolo::core
