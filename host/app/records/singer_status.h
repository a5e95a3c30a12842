#pragma once
// The host-side singer status map: singer id to "Ready", "Away" or "Skipped".
// The core does not keep these; a singer without an entry is Ready.
#include <QHash>
#include <QString>

namespace kolo::records {

using SingerStatusMap = QHash<qint32, QString>;

inline const QString kStatusReady = QStringLiteral("Ready");
inline const QString kStatusAway = QStringLiteral("Away");
inline const QString kStatusSkipped = QStringLiteral("Skipped");

QString singerStatus(const SingerStatusMap& statuses, qint32 singerId);

// A restored session adds its singers under new ids: entries move to the new
// id, entries of singers that were not re-added are dropped.
template <typename Value>
QHash<qint32, Value> remapSingerIds(const QHash<qint32, Value>& byOldId,
                                    const QHash<qint32, qint32>& newIdByOldId) {
  QHash<qint32, Value> byNewId;
  for (auto it = byOldId.cbegin(); it != byOldId.cend(); ++it) {
    const auto mapped = newIdByOldId.constFind(it.key());
    if (mapped != newIdByOldId.cend()) byNewId.insert(mapped.value(), it.value());
  }
  return byNewId;
}

}  // namespace kolo::records
