// Work done on every timeline step of the history player: one projection
// and two mesh rebuilds (target: under 1 ms each), and the generator.
#include "analytics/history_rows.h"
#include "analytics/sample_history.h"
#include "analytics/session_projection.h"
#include "terrain/terrain_mesh.h"

#include <benchmark/benchmark.h>

namespace kolo::pulse {
namespace {

// The largest history a seed can give: 90 nights.
QVariantList ninetyNights() {
  const QVariantList rows = publishHistory(generateSampleHistory(kDefaultSeed)).sessionRows;
  QVariantList out;
  while (out.size() < kMaximumSessions) out.append(rows.at(out.size() % rows.size()));
  return out;
}

void BM_GenerateAndPublish(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(publishHistory(generateSampleHistory(kDefaultSeed)));
}
BENCHMARK(BM_GenerateAndPublish)->Unit(benchmark::kMicrosecond);

void BM_Projection(benchmark::State& state) {
  const ProjectionRequest request{ninetyNights(), kMaximumSessions, "performances", "all", 0, 1};
  for (auto _ : state) benchmark::DoNotOptimize(projectVisibleSessions(request));
}
BENCHMARK(BM_Projection)->Unit(benchmark::kMicrosecond);

void BM_MeshRebuild(benchmark::State& state) {
  const ProjectionResult projected = projectVisibleSessions({ninetyNights(), kMaximumSessions, "performances", "all", 0, 1});
  const auto layer = static_cast<TerrainLayer>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(buildTerrainMesh(projected.rows, projected.maxMetricValue, layer));
}
BENCHMARK(BM_MeshRebuild)
    ->Arg(static_cast<int>(TerrainLayer::Surface))
    ->Arg(static_cast<int>(TerrainLayer::Contour))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolo::pulse
