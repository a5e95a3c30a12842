#include "terrain/activity_terrain_geometry.h"
#include "terrain/terrain_mesh.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kolo::pulse {
namespace {

QVariantMap session(int metricValue, int weekdayIndex = 5, double returningShare = 0.5, int durationMinutes = 200) {
  return {{"metricValue", metricValue},
          {"weekdayIndex", weekdayIndex},
          {"returningShare", returningShare},
          {"durationMinutes", durationMinutes}};
}

QVariantList sessions(int n, int metricValue = 20) {
  QVariantList rows;
  for (int i = 0; i < n; ++i) rows.append(session(metricValue + i % 7, 5 + i % 2));
  return rows;
}

std::vector<float> floats(const TerrainMesh& mesh) {
  std::vector<float> out(static_cast<size_t>(mesh.vertices.size()) / sizeof(float));
  std::memcpy(out.data(), mesh.vertices.constData(), static_cast<size_t>(mesh.vertices.size()));
  return out;
}

TEST(TerrainMesh, VertexCountsFollowTheSessionCount) {
  const struct {
    int n, surfaceVertices, contourVertices;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 60, 42}, {7, 360, 2 * (66 + 20)}, {90, 5340, 2258}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const TerrainMesh surface = buildTerrainMesh(sessions(c.n), 30, TerrainLayer::Surface);
    const TerrainMesh contour = buildTerrainMesh(sessions(c.n), 30, TerrainLayer::Contour);
    EXPECT_EQ(surface.vertexCount(), c.surfaceVertices);
    EXPECT_EQ(surface.vertices.size(), c.surfaceVertices * 24);
    EXPECT_EQ(contour.vertexCount(), c.contourVertices);
    EXPECT_EQ(contour.vertices.size(), c.contourVertices * 12);
  }
}

TEST(TerrainMesh, BoundsSpanTheSessionsAndLanesAndIncludeTheBase) {
  const auto flat = [](int n) {
    QVariantList rows;
    for (int i = 0; i < n; ++i) rows.append(session(0));
    return rows;
  };
  const struct {
    TerrainLayer layer;
    QVariantList rows;
    QVector3D minimum, maximum;
  } cases[] = {
      {TerrainLayer::Surface, {}, {-1, -18, -1}, {1, -17, 1}},
      {TerrainLayer::Surface, sessions(1), {-1, -18, -1}, {1, -17, 1}},
      {TerrainLayer::Contour, sessions(1), {-1, -17, -1}, {1, -16, 1}},
      {TerrainLayer::Surface, flat(2), {-9, -18, -130}, {9, -18, 130}},
      {TerrainLayer::Contour, flat(2), {-9, -17, -130}, {9, -15.7f, 130}},
      {TerrainLayer::Surface, flat(90), {-801, -18, -130}, {801, -18, 130}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.size());
    const TerrainMesh mesh = buildTerrainMesh(c.rows, 1000, c.layer);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_FLOAT_EQ(mesh.minimum[axis], c.minimum[axis]) << axis;
      EXPECT_FLOAT_EQ(mesh.maximum[axis], c.maximum[axis]) << axis;
    }
  }
  // A real ridge: the highest vertex tops the bounds, the base stays below.
  const TerrainMesh ridge = buildTerrainMesh(sessions(12, 50), 56, TerrainLayer::Surface);
  const std::vector<float> values = floats(ridge);
  float highest = -1000;
  float lowest = 1000;
  for (size_t i = 1; i < values.size(); i += 6) {
    highest = std::max(highest, values[i]);
    lowest = std::min(lowest, values[i]);
  }
  EXPECT_FLOAT_EQ(ridge.maximum.y(), highest);
  EXPECT_FLOAT_EQ(ridge.minimum.y(), std::min(lowest, -18.0f));
  EXPECT_GT(highest, 100.0f);
}

TEST(TerrainMesh, SurfaceCellsAreTwoTrianglesWithUpwardNormals) {
  const TerrainMesh mesh = buildTerrainMesh(sessions(2), 30, TerrainLayer::Surface);
  const std::vector<float> v = floats(mesh);
  const auto vertex = [&](int k) { return QVector3D(v[k * 6], v[k * 6 + 1], v[k * 6 + 2]); };
  // First cell: A(x0,z0) B(x1,z0) C(x0,z1) C B D(x1,z1).
  EXPECT_EQ(vertex(0).x(), -9.0f);
  EXPECT_EQ(vertex(0).z(), -130.0f);
  EXPECT_EQ(vertex(1).x(), 9.0f);
  EXPECT_EQ(vertex(2).z(), -104.0f);
  EXPECT_EQ(vertex(3), vertex(2));
  EXPECT_EQ(vertex(4), vertex(1));
  EXPECT_EQ(vertex(5), QVector3D(9.0f, vertex(5).y(), -104.0f));
  for (int k = 0; k < mesh.vertexCount(); ++k) EXPECT_EQ(QVector3D(v[k * 6 + 3], v[k * 6 + 4], v[k * 6 + 5]), QVector3D(0, 1, 0));
}

TEST(TerrainHeight, RidgeFollowsTheWeekdayAndTheContourFloatsAboveTheSurface) {
  const std::vector<TerrainSample> friday = terrainSamples({session(40, 5, 0.0, 0), session(0, 5)});
  // Lane 6 lies 8 from the Friday centre; the narrowest ridge (width 32) still gives 0.969.
  const float lane6 = terrainHeight(friday, 0, 6, 40, TerrainLayer::Surface);
  EXPECT_NEAR(lane6, std::exp(-64.0 / 2048) * 165 - 18 + std::sin(4.8) * 3.5, 1e-3);
  EXPECT_LT(terrainHeight(friday, 0, 0, 40, TerrainLayer::Surface), lane6) << "far lanes fall off the ridge";
  for (int l = 0; l < kTerrainLanes; ++l) {
    EXPECT_FLOAT_EQ(terrainHeight(friday, 1, l, 40, TerrainLayer::Surface), -18.0f) << "metric 0 is flat";
    EXPECT_FLOAT_EQ(terrainHeight(friday, 1, l, 40, TerrainLayer::Contour), -15.7f);
    EXPECT_NEAR(terrainHeight(friday, 0, l, 40, TerrainLayer::Contour) - terrainHeight(friday, 0, l, 40, TerrainLayer::Surface),
                2.3f, 1e-4f);
  }
  EXPECT_EQ(terrainHeight(friday, -1, 3, 40, TerrainLayer::Surface), -18.0f);
  EXPECT_EQ(terrainHeight(friday, 2, 3, 40, TerrainLayer::Contour), -17.0f);
}

TEST(TerrainHeight, LargestValuesBelowOneDivideByOneAndLevelsAreClamped) {
  const std::vector<TerrainSample> one = terrainSamples({session(1, 5, 0.0, 0)});
  for (const int divisor : {0, -5, 1}) EXPECT_FLOAT_EQ(terrainHeight(one, 0, 6, divisor, TerrainLayer::Surface),
                                                       terrainHeight(one, 0, 6, 1, TerrainLayer::Surface));
  const std::vector<TerrainSample> over = terrainSamples({session(500, 5, 0.0, 0)});
  EXPECT_FLOAT_EQ(terrainHeight(over, 0, 6, 40, TerrainLayer::Surface), terrainHeight(one, 0, 6, 1, TerrainLayer::Surface));
}

TEST(TerrainSamples, MissingKeysAndTextsCountAsZero) {
  const std::vector<TerrainSample> samples =
      terrainSamples({QVariantMap{}, QVariantMap{{"metricValue", "tall"}, {"weekdayIndex", "7"}}, QVariant(3)});
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_EQ(samples[0].metricValue, 0.0f);
  EXPECT_EQ(samples[1].metricValue, 0.0f);
  EXPECT_EQ(samples[1].weekdayIndex, 7.0f);
  EXPECT_EQ(samples[2].durationMinutes, 0.0f);
}

TEST(ActivityTerrainGeometry, HandsItsMeshToQuick3DAndSkipsEqualWrites) {
  ActivityTerrainGeometry surface;
  ActivityTerrainContourGeometry contour;
  EXPECT_EQ(surface.stride(), 24);
  EXPECT_EQ(contour.stride(), 12);
  EXPECT_EQ(surface.primitiveType(), QQuick3DGeometry::PrimitiveType::Triangles);
  EXPECT_EQ(contour.primitiveType(), QQuick3DGeometry::PrimitiveType::Lines);
  EXPECT_TRUE(surface.vertexData().isEmpty());
  EXPECT_EQ(surface.boundsMin(), QVector3D(-1, -18, -1));
  EXPECT_EQ(contour.boundsMax(), QVector3D(1, -16, 1));
  EXPECT_EQ(surface.attributeCount(), 2);
  EXPECT_EQ(contour.attributeCount(), 1);

  QSignalSpy rowsChanged(&surface, &TerrainGeometryBase::rowsChanged);
  QSignalSpy maxChanged(&surface, &TerrainGeometryBase::maxMetricValueChanged);
  surface.setRows(sessions(2));
  EXPECT_EQ(surface.vertexData().size(), 60 * 24);
  surface.setRows(sessions(2));  // equal element by element, not shared
  EXPECT_EQ(rowsChanged.count(), 1);
  for (const int value : {0, -5, 1}) surface.setMaxMetricValue(value);
  EXPECT_EQ(maxChanged.count(), 0);
  EXPECT_EQ(surface.maxMetricValue(), 1);
  surface.setMaxMetricValue(2);
  surface.setMaxMetricValue(0);
  EXPECT_EQ(maxChanged.count(), 2);
  EXPECT_EQ(surface.maxMetricValue(), 1);
  surface.setRows({});
  EXPECT_TRUE(surface.vertexData().isEmpty()) << "an emptied history leaves no stale mesh";
  EXPECT_EQ(surface.boundsMax(), QVector3D(1, -17, 1));
}

}  // namespace
}  // namespace kolo::pulse
