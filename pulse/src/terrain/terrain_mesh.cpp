#include "terrain/terrain_mesh.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace kolo::pulse {
namespace {

constexpr float kSessionSpacing = 18.0f;
constexpr float kLaneSpacing = 26.0f;
constexpr float kWeekdaySpacing = 34.0f;
constexpr int kCrossLineEvery = 6;

float baseHeight(TerrainLayer layer) { return layer == TerrainLayer::Surface ? -18.0f : -17.0f; }

float sessionX(int i, int n) { return (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * kSessionSpacing; }

float laneZ(int l) { return static_cast<float>(l - 5) * kLaneSpacing; }

class MeshWriter {
 public:
  MeshWriter(TerrainLayer layer, int vertexCount) : layer_(layer), low_(baseHeight(layer)), high_(low_) {
    floats_.reserve(static_cast<size_t>(vertexCount) * (layer == TerrainLayer::Surface ? 6 : 3));
  }

  void vertex(float x, float y, float z) {
    floats_.insert(floats_.end(), {x, y, z});
    if (layer_ == TerrainLayer::Surface) floats_.insert(floats_.end(), {0.0f, 1.0f, 0.0f});
    low_ = std::min(low_, y);
    high_ = std::max(high_, y);
  }

  TerrainMesh finish(int n) const {
    TerrainMesh mesh;
    mesh.stride = layer_ == TerrainLayer::Surface ? kSurfaceStride : kContourStride;
    mesh.vertices = QByteArray(reinterpret_cast<const char*>(floats_.data()),
                               static_cast<qsizetype>(floats_.size() * sizeof(float)));
    const float halfWidth = static_cast<float>(n - 1) * 0.5f * kSessionSpacing;
    mesh.minimum = QVector3D(-halfWidth, low_, laneZ(0));
    mesh.maximum = QVector3D(halfWidth, high_, laneZ(kTerrainLanes - 1));
    return mesh;
  }

 private:
  TerrainLayer layer_;
  std::vector<float> floats_;
  float low_;
  float high_;
};

TerrainMesh emptyMesh(TerrainLayer layer) {
  TerrainMesh mesh;
  mesh.stride = layer == TerrainLayer::Surface ? kSurfaceStride : kContourStride;
  const float base = baseHeight(layer);
  mesh.minimum = QVector3D(-1, base, -1);
  mesh.maximum = QVector3D(1, base + 1, 1);
  return mesh;
}

TerrainMesh buildSurface(const std::vector<TerrainSample>& samples, int maxMetricValue) {
  const int n = static_cast<int>(samples.size());
  MeshWriter writer(TerrainLayer::Surface, (n - 1) * (kTerrainLanes - 1) * 6);
  const auto corner = [&](int i, int l) {
    writer.vertex(sessionX(i, n), terrainHeight(samples, i, l, maxMetricValue, TerrainLayer::Surface), laneZ(l));
  };
  for (int i = 0; i + 1 < n; ++i) {
    for (int l = 0; l + 1 < kTerrainLanes; ++l) {
      // Triangles A B C and C B D of the cell.
      corner(i, l);
      corner(i + 1, l);
      corner(i, l + 1);
      corner(i, l + 1);
      corner(i + 1, l);
      corner(i + 1, l + 1);
    }
  }
  return writer.finish(n);
}

TerrainMesh buildContour(const std::vector<TerrainSample>& samples, int maxMetricValue) {
  const int n = static_cast<int>(samples.size());
  const int crossLines = (n + kCrossLineEvery - 1) / kCrossLineEvery;
  MeshWriter writer(TerrainLayer::Contour, 2 * (kTerrainLanes * (n - 1) + (kTerrainLanes - 1) * crossLines));
  const auto point = [&](int i, int l) {
    writer.vertex(sessionX(i, n), terrainHeight(samples, i, l, maxMetricValue, TerrainLayer::Contour), laneZ(l));
  };
  for (int l = 0; l < kTerrainLanes; ++l) {
    for (int i = 0; i + 1 < n; ++i) {
      point(i, l);
      point(i + 1, l);
    }
  }
  for (int i = 0; i < n; i += kCrossLineEvery) {
    for (int l = 0; l + 1 < kTerrainLanes; ++l) {
      point(i, l);
      point(i, l + 1);
    }
  }
  return writer.finish(n);
}

}  // namespace

std::vector<TerrainSample> terrainSamples(const QVariantList& rows) {
  std::vector<TerrainSample> samples;
  samples.reserve(rows.size());
  for (const QVariant& value : rows) {
    const QVariantMap row = value.toMap();
    samples.push_back({row.value(QStringLiteral("metricValue")).toFloat(), row.value(QStringLiteral("weekdayIndex")).toFloat(),
                       row.value(QStringLiteral("returningShare")).toFloat(),
                       row.value(QStringLiteral("durationMinutes")).toFloat()});
  }
  return samples;
}

float terrainHeight(const std::vector<TerrainSample>& samples, int i, int l, int maxMetricValue, TerrainLayer layer) {
  if (i < 0 || i >= static_cast<int>(samples.size())) return baseHeight(layer);
  const TerrainSample& s = samples[static_cast<size_t>(i)];
  const float level = std::clamp(s.metricValue / static_cast<float>(std::max(maxMetricValue, 1)), 0.0f, 1.0f);
  const float distance = laneZ(l) - (s.weekdayIndex - 4.0f) * kWeekdaySpacing;
  const float width = std::clamp(s.durationMinutes / 260.0f, 0.0f, 1.0f) * 18.0f + s.returningShare * 42.0f + 32.0f;
  const float ridge = std::exp(-(distance * distance) / (2.0f * width * width));
  const float ripple = std::sin(static_cast<float>(i) * 0.42f + static_cast<float>(l) * 0.8f);
  const float peak = ridge * level * 165.0f;
  const float wave = ripple * 3.5f * level;
  return layer == TerrainLayer::Surface ? peak - 18.0f + wave : peak - 17.0f + wave + 1.3f;
}

TerrainMesh buildTerrainMesh(const QVariantList& rows, int maxMetricValue, TerrainLayer layer) {
  if (rows.size() <= 1) return emptyMesh(layer);
  const std::vector<TerrainSample> samples = terrainSamples(rows);
  return layer == TerrainLayer::Surface ? buildSurface(samples, maxMetricValue) : buildContour(samples, maxMetricValue);
}

}  // namespace kolo::pulse
