// Accepting a manifest whose signed payload has the largest allowed size
// (target: under 20 ms).
#include "update_feed/update_manifest.h"

#include "../tests/signed_manifest_fixture.h"

#include <benchmark/benchmark.h>

namespace {

using kolo::update_feed::testing::SignedManifestFixture;

void BM_AcceptLargestManifest(benchmark::State& state) {
  const SignedManifestFixture keys;
  kolo::update_feed::Value payload = SignedManifestFixture::payload();
  payload["notes"] = "";
  const size_t base = payload.dump().size();
  payload["notes"] = std::string(262144 - base, 'n');
  const std::string body = keys.envelope(payload).dump();
  kolo::update_feed::UpdateManifestContext context;
  context.checkedChannel = "stable";
  context.applicationVersion = "1.3.6";
  context.hostArchitecture = "x64";
  context.expiry = [](std::string_view) { return kolo::update_feed::UpdateExpiry{true, true}; };
  context.artifactAddress = [](std::string_view) {
    return kolo::update_feed::UpdateArtifactAddress{true, true, true, true, true, "/kolo.tar.gz"};
  };
  for (auto _ : state) {
    const auto verdict = kolo::update_feed::acceptUpdateManifest(body, keys.trustedKeys, context);
    if (verdict.status != "Kolo 1.4.0 is available") state.SkipWithError(verdict.status.c_str());
    benchmark::DoNotOptimize(verdict);
  }
}
BENCHMARK(BM_AcceptLargestManifest)->Unit(benchmark::kMillisecond);

}  // namespace
