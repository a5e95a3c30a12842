// A 32 MiB archive that declares 128 deflated members of 8 MiB each: only
// the used names may keep their bytes.
#include "skin_archive/skin_archive.h"
#include "../tests/zip_builder.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ReadHugeDeclaredArchive(benchmark::State& state) {
  using kolo::skin::testing::ZipMember;
  std::vector<ZipMember> members;
  const std::string zeros(kolo::skin::maximumMemberBytes, '\0');
  for (int i = 0; i < 128; ++i) members.push_back({std::to_string(i).append(".bin"), zeros});
  members.back().name = "main.bmp";
  const std::string archive = kolo::skin::testing::buildZip(members);
  for (auto _ : state) {
    auto result = kolo::skin::readSkinArchiveBytes({reinterpret_cast<const uint8_t*>(archive.data()), archive.size()});
    benchmark::DoNotOptimize(result);
  }
  state.counters["archiveBytes"] = static_cast<double>(archive.size());
}
BENCHMARK(BM_ReadHugeDeclaredArchive)->Unit(benchmark::kMillisecond);

}  // namespace
