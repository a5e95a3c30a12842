// A 32 MiB archive that declares 128 deflated members of 8 MiB each: every
// member is inflated and checked, but only the used names keep their bytes.
#include "../tests/zip_builder.h"
#include "skin_archive/skin_archive.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <random>

namespace {

long peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string hugeDeclaredArchive() {
  using kolo::skin::testing::ZipMember;
  std::vector<ZipMember> members;
  for (int i = 0; i < 123; ++i)
    members.push_back(
        {std::to_string(i).append(".bin"), {}, 8, 0, -1, 0, kolo::skin::maximumMemberBytes});
  members.push_back({"main.bmp", {}, 8, 0, -1, 0, kolo::skin::maximumMemberBytes});
  const uint64_t compressed = kolo::skin::testing::buildZip(members).size();
  // Four stored members of incompressible bytes bring the file to the size limit.
  const uint64_t padding = (kolo::skin::maximumArchiveBytes - compressed - 4 * 200) / 4;
  std::mt19937 random(7);
  for (int i = 0; i < 4; ++i) {
    std::string bytes(padding, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    members.push_back({"padding" + std::to_string(i), std::move(bytes), 0});
  }
  return kolo::skin::testing::buildZip(members);
}

void BM_ReadHugeDeclaredArchive(benchmark::State& state) {
  const std::string archive = hugeDeclaredArchive();
  const long before = peakResidentKilobytes();
  for (auto _ : state) {
    auto result = kolo::skin::readSkinArchiveBytes(
        {reinterpret_cast<const uint8_t*>(archive.data()), archive.size()});
    if (!result.files || result.files->size() != 1) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result);
  }
  state.counters["archiveMiB"] = static_cast<double>(archive.size()) / (1024 * 1024);
  state.counters["peakGrowthMiB"] = static_cast<double>(peakResidentKilobytes() - before) / 1024;
}
BENCHMARK(BM_ReadHugeDeclaredArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
