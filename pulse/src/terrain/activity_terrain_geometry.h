// The landscape's meshes as Qt Quick 3D geometries, rebuilt when their rows
// or largest metric value change to a different value.
#pragma once

#include "terrain/terrain_mesh.h"

#include <QQuick3DGeometry>
#include <QVariantList>

namespace kolo::pulse {

class TerrainGeometryBase : public QQuick3DGeometry {
  Q_OBJECT
  Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
  Q_PROPERTY(int maxMetricValue READ maxMetricValue WRITE setMaxMetricValue NOTIFY maxMetricValueChanged)

 public:
  QVariantList rows() const { return rows_; }
  int maxMetricValue() const { return maxMetricValue_; }
  void setRows(const QVariantList& rows);
  void setMaxMetricValue(int value);

 signals:
  void rowsChanged();
  void maxMetricValueChanged();

 protected:
  TerrainGeometryBase(TerrainLayer layer, QQuick3DObject* parent);
  ~TerrainGeometryBase() override;

 private:
  void rebuild();

  TerrainLayer layer_;
  QVariantList rows_;
  int maxMetricValue_ = 1;
};

class ActivityTerrainGeometry : public TerrainGeometryBase {
  Q_OBJECT
 public:
  explicit ActivityTerrainGeometry(QQuick3DObject* parent = nullptr);
  ~ActivityTerrainGeometry() override;
};

class ActivityTerrainContourGeometry : public TerrainGeometryBase {
  Q_OBJECT
 public:
  explicit ActivityTerrainContourGeometry(QQuick3DObject* parent = nullptr);
  ~ActivityTerrainContourGeometry() override;
};

}  // namespace kolo::pulse
