#include "transport/rotation_turn.h"

#include "rejection/rejection.h"

#include <QVariantMap>

#include <stdexcept>

namespace kolo::transport {

RotationTurn planRotationTurn(std::span<const kolo::core::RotationEntry> records, int liveSingerId) {
  RotationTurn turn;
  kolo::core::CoreRejectionCollector collector;
  try {
    kolo::core::CoreRejectionScope scope(collector);
    const kolo::core::RotationPlan plan = kolo::core::planRotation(records, liveSingerId);
    turn.nextSingerId = plan.nextPerformerId;
    for (const int32_t id : plan.passedOver) turn.skippedSingerIds.append(id);
  } catch (const std::exception&) {
    turn = RotationTurn{};
    // A result naming nobody in the records is refused without a reason.
    turn.error = collector.rejected > 0 ? collector.first.reason : kolo::core::kReasonInvalidContent;
    if (turn.error == kolo::core::kReasonInvalidContent && collector.rejected > 0)
      turn.errorIndex = static_cast<int64_t>(collector.first.offset);
  }
  return turn;
}

int singerReadiness(const QVariantList& singerRows) {
  for (const QVariant& value : singerRows) {
    const QVariantMap row = value.toMap();
    if (row.value(QStringLiteral("state")).toString() != QLatin1String("Ready")) continue;
    if (row.value(QStringLiteral("queueCount")).toInt() > 0 || row.value(QStringLiteral("activeCurrent")).toBool())
      return row.value(QStringLiteral("id")).toInt();
  }
  return 0;
}

}  // namespace kolo::transport
