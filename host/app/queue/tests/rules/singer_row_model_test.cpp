// The singer row model keeps rows in place: only what changed is announced.
#include "queue/singer_row_model.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace kolo::queue {
namespace {

QVariantMap row(int id, qint64 wait) {
  return {{QStringLiteral("id"), id}, {QStringLiteral("nextWaitMilliseconds"), wait}};
}

QList<int> ids(const KoloSingerRowModel& model) {
  QList<int> out;
  for (const QVariant& r : model.rows()) out.append(r.toMap().value("id").toInt());
  return out;
}

TEST(SingerRowModel, ChangesInPlace) {
  KoloSingerRowModel model;
  model.setRows({row(1, 0), row(2, 1000), row(3, 2000)});
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

  model.setRows({row(1, 0), row(2, 900), row(3, 2000)});  // one estimate ticked
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 1);

  model.setRows({row(3, 0), row(1, 500), row(4, 0)});  // 2 gone, 3 first, 4 new
  EXPECT_EQ(ids(model), (QList<int>{3, 1, 4}));
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(moved.count(), 1);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(model.data(model.index(1), model.roleNames().key("nextWaitMilliseconds")).toLongLong(), 500);

  changed.clear();
  model.setRows(model.rows());
  EXPECT_EQ(changed.count(), 0);
  model.setRows({});
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace kolo::queue
