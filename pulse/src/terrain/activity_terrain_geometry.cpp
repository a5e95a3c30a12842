#include "terrain/activity_terrain_geometry.h"

namespace kolo::pulse {

TerrainGeometryBase::TerrainGeometryBase(TerrainLayer layer, QQuick3DObject* parent)
    : QQuick3DGeometry(parent), layer_(layer) {
  rebuild();
}

TerrainGeometryBase::~TerrainGeometryBase() = default;

void TerrainGeometryBase::setRows(const QVariantList& rows) {
  // QML hands back an equal list on every model notification.
  if (rows == rows_) return;
  rows_ = rows;
  rebuild();
  emit rowsChanged();
}

void TerrainGeometryBase::setMaxMetricValue(int value) {
  const int stored = value < 2 ? 1 : value;
  if (stored == maxMetricValue_) return;
  maxMetricValue_ = stored;
  rebuild();
  emit maxMetricValueChanged();
}

void TerrainGeometryBase::rebuild() {
  clear();
  const bool surface = layer_ == TerrainLayer::Surface;
  setPrimitiveType(surface ? PrimitiveType::Triangles : PrimitiveType::Lines);
  setStride(surface ? kSurfaceStride : kContourStride);
  addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
  if (surface) addAttribute(Attribute::NormalSemantic, 12, Attribute::F32Type);
  const TerrainMesh mesh = buildTerrainMesh(rows_, maxMetricValue_, layer_);
  if (!mesh.vertices.isEmpty()) setVertexData(mesh.vertices);
  setBounds(mesh.minimum, mesh.maximum);
  update();
}

ActivityTerrainGeometry::ActivityTerrainGeometry(QQuick3DObject* parent)
    : TerrainGeometryBase(TerrainLayer::Surface, parent) {}
ActivityTerrainGeometry::~ActivityTerrainGeometry() = default;

ActivityTerrainContourGeometry::ActivityTerrainContourGeometry(QQuick3DObject* parent)
    : TerrainGeometryBase(TerrainLayer::Contour, parent) {}
ActivityTerrainContourGeometry::~ActivityTerrainContourGeometry() = default;

}  // namespace kolo::pulse
