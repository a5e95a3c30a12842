#pragma once
// The core's show history read through one captured snapshot, as the rows
// the statistics and the performance sync record are built from.
#include <QList>

#include "api/kolo_core.h"
#include "statistics/performance_sync_record.h"
#include "statistics/statistics_summary.h"

namespace kolo::statistics {

// Empty without a core.
QList<StatisticsHistoryRow> readStatisticsHistoryRows(kolo_core* core);
QList<PerformanceSyncRow> readPerformanceSyncRows(kolo_core* core);

}  // namespace kolo::statistics
