// The landscape's two procedural meshes, built from the visible session rows:
// a triangle surface and a line net 2.3 units above it. Sessions lie along X
// in date order; each spreads as a ridge across eleven depth lanes along Z,
// centred on its weekday.
#pragma once

#include <QByteArray>
#include <QVariantList>
#include <QVector3D>

#include <vector>

namespace kolo::pulse {

enum class TerrainLayer { Surface, Contour };

struct TerrainSample {
  float metricValue = 0;
  float weekdayIndex = 0;
  float returningShare = 0;
  float durationMinutes = 0;
};

struct TerrainMesh {
  QByteArray vertices;  // packed floats, no index buffer
  int stride = 0;       // bytes per vertex
  QVector3D minimum;
  QVector3D maximum;
  int vertexCount() const { return stride == 0 ? 0 : static_cast<int>(vertices.size() / stride); }
};

inline constexpr int kTerrainLanes = 11;
inline constexpr int kSurfaceStride = 24;  // position and normal
inline constexpr int kContourStride = 12;  // position

std::vector<TerrainSample> terrainSamples(const QVariantList& rows);

// Height of session i in lane l; outside the data it is the layer's base.
float terrainHeight(const std::vector<TerrainSample>& samples, int i, int l, int maxMetricValue, TerrainLayer layer);

// One row or none: no vertices and the small bounds.
TerrainMesh buildTerrainMesh(const QVariantList& rows, int maxMetricValue, TerrainLayer layer);

}  // namespace kolo::pulse
