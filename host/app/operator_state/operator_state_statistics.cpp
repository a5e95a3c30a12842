// Statistics entry points the frame calls at start-up.
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

// Stand-in: the snapshot reader lands with statistics; the load already runs
// as the first background task, on the general lane.
void KoloQtQuickOperatorState::loadStatisticsSnapshots() {
  runMediaCheck([] { return QVariantMap{{QStringLiteral("snapshots"), QVariantList()}}; },
                [this](const QVariantMap& result) {
                  statistics_.snapshots = result.value(QStringLiteral("snapshots")).toList();
                  emit changed();
                },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::rebuildStatisticsRows() {}

}  // namespace kolo::qtquick
