#pragma once
// Dated statistics snapshots kept from one run to the next: one file per
// month of creation, GCF text when shorter than JSON.
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::statistics {

inline constexpr qint64 kStatisticsMonthFileLimit = 16777216;

// What the writer may touch: files the last read parsed (or this writer
// wrote) as version 1, and each month's snapshots as they stand on disk, so
// unchanged months are not rewritten.
struct StatisticsMonthFiles {
  struct Saved {
    QString fileName;
    QJsonArray snapshots;  // compacted
  };
  QSet<QString> removable;
  QHash<QString, Saved> months;
};

// "snapshots": compact JSON array text of the newest `limit`, ascending by
// createdAt; "rows": their rows, newest first. Unreadable files are left out.
QVariantMap readStatisticsSnapshots(const QString& folder, qint32 limit,
                                    StatisticsMonthFiles* files = nullptr);

// "ok": whether every changed month was written and every stale file removed.
QVariantMap writeStatisticsMonthFiles(const QString& folder, const QJsonArray& snapshots,
                                      StatisticsMonthFiles& files);

// One row per snapshot, from the last element to the first.
QVariantList buildStatisticsSnapshotRows(const QJsonArray& snapshots);

// "yyyy-MM" of createdAt in the zone the text states, or "unknown".
QString statisticsMonthKey(const QJsonObject& snapshot);

// The calendar kept as its counted days only ({date, count}); already
// compact calendars and other members stay as they are.
QJsonObject compactStatisticsSnapshot(const QJsonObject& snapshot);

// Both lists by id (`pending` wins), ascending by createdAt, the newest
// `limit` kept.
QJsonArray mergeStatisticsSnapshots(const QJsonArray& loaded, const QJsonArray& pending, qint32 limit);

// Month writes one at a time: a save whose generation a newer request has
// passed is dropped. Loading first gives the writer the files it may remove.
class StatisticsSnapshotStore {
 public:
  QVariantMap load(const QString& folder, qint32 limit);
  // On the requesting thread; pass the result to save().
  quint64 requestSave();
  // "ok"; "superseded" true when a newer save was requested.
  QVariantMap save(const QString& folder, const QJsonArray& snapshots, quint64 generation);

 private:
  QMutex mutex_;
  StatisticsMonthFiles files_;
  QAtomicInteger<quint64> requested_ = 0;
};

}  // namespace kolo::statistics
