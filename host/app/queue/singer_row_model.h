#pragma once
// The singer rows as a list model updated in place: a view keeps its
// delegates (a drag in progress, an open hover card) when the once-a-second
// estimates change a row.
#include <QAbstractListModel>
#include <QByteArrayList>
#include <QVariantList>

namespace kolo::queue {

class KoloSingerRowModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit KoloSingerRowModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Brings the model to `rows` (maps with an "id"): rows whose id is gone are
  // removed, new ids inserted, moved ids moved, and changed rows announced
  // with dataChanged.
  void setRows(const QVariantList& rows);
  const QVariantList& rows() const { return rows_; }

 private:
  QVariantList rows_;
};

}  // namespace kolo::queue
