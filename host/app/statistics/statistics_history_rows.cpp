#include "statistics/statistics_history_rows.h"

#include <memory>

#include "handles/kolo_core_handles.h"

namespace kolo::statistics {
namespace {

using SnapshotHandle = std::unique_ptr<kolo_event_snapshot, decltype(&kolo_event_snapshot_free)>;

template <typename Row, typename Make>
QList<Row> historyRows(kolo_core* core, Make make) {
  QList<Row> rows;
  if (!core) return rows;
  const SnapshotHandle snapshot(kolo_core_capture_event_snapshot(core), &kolo_event_snapshot_free);
  if (!snapshot) return rows;
  const auto count = static_cast<qsizetype>(kolo_event_snapshot_history_count(snapshot.get()));
  rows.reserve(count);
  for (qsizetype i = 0; i < count; ++i) {
    kolo_performance_view view{};
    if (kolo_event_snapshot_history_entry(snapshot.get(), i, &view)) rows.append(make(view));
  }
  return rows;
}

QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

}  // namespace

QList<StatisticsHistoryRow> readStatisticsHistoryRows(kolo_core* core) {
  return historyRows<StatisticsHistoryRow>(core, [](const kolo_performance_view& view) {
    return StatisticsHistoryRow{text(view.singer_name), text(view.artist), text(view.title), view.played_at};
  });
}

QList<PerformanceSyncRow> readPerformanceSyncRows(kolo_core* core) {
  return historyRows<PerformanceSyncRow>(core, [](const kolo_performance_view& view) {
    return PerformanceSyncRow{text(view.singer_name), view.played_at};
  });
}

}  // namespace kolo::statistics
