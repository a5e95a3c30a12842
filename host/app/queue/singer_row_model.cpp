#include "queue/singer_row_model.h"

#include <QSet>

namespace kolo::queue {
namespace {

// Every key a singer row or its estimates carry; "row" gives the whole map.
const QByteArrayList kRoleKeys{"row",           "id",          "name",         "singerKey",
                               "venueRegular",  "queueCount",  "state",        "badge",
                               "activeCurrent", "coreIndex",   "songLength",   "lastPerformance",
                               "enteredRotation", "nextWaitMilliseconds", "timingNote"};

int idOf(const QVariant& row) { return row.toMap().value(QStringLiteral("id")).toInt(); }

}  // namespace

KoloSingerRowModel::KoloSingerRowModel(QObject* parent) : QAbstractListModel(parent) {}

int KoloSingerRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant KoloSingerRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const int key = role - Qt::UserRole;
  if (key == 0) return rows_[index.row()];
  if (key < 0 || key >= kRoleKeys.size()) return {};
  return rows_[index.row()].toMap().value(QString::fromLatin1(kRoleKeys[key]));
}

QHash<int, QByteArray> KoloSingerRowModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (int i = 0; i < kRoleKeys.size(); ++i) names.insert(Qt::UserRole + i, kRoleKeys[i]);
  return names;
}

void KoloSingerRowModel::setRows(const QVariantList& rows) {
  QSet<int> wanted;
  for (const QVariant& row : rows) wanted.insert(idOf(row));
  for (int i = int(rows_.size()) - 1; i >= 0; --i) {
    if (wanted.contains(idOf(rows_[i]))) continue;
    beginRemoveRows({}, i, i);
    rows_.removeAt(i);
    endRemoveRows();
  }
  for (int i = 0; i < rows.size(); ++i) {
    const int id = idOf(rows[i]);
    int at = i;
    while (at < rows_.size() && idOf(rows_[at]) != id) ++at;
    if (at == rows_.size()) {
      beginInsertRows({}, i, i);
      rows_.insert(i, rows[i]);
      endInsertRows();
      continue;
    }
    if (at != i) {
      beginMoveRows({}, at, at, {}, i);
      rows_.move(at, i);
      endMoveRows();
    }
    if (rows_[i] != rows[i]) {
      rows_[i] = rows[i];
      emit dataChanged(index(i), index(i));
    }
  }
}

}  // namespace kolo::queue
