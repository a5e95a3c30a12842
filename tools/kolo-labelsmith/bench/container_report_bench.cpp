// Reports of container headers at their entry limits: an ASF header of 65,535
// attributes (half with names outside ASCII) and an APEv2 tag of 65,536 items.
#include "ape/ape_edit.h"
#include "asf/asf_edit.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using kolo::asf::AsfAttribute;

AsfAttribute text_attribute(const std::string& name, const std::string& value) {
  return *kolo::asf::encode_attribute(name, 0, kolo::asf::encode_utf16(value), kolo::asf::AsfStorage::MetadataLibrary);
}

void BM_AsfReportOfFullHeader(benchmark::State& state) {
  kolo::asf::AsfHeader header;
  for (int i = 0; i < 65534; ++i) {
    const std::string name = (i % 2 ? "Caf\xC3\xA9 " : "Name ") + std::to_string(i % 4096);
    kolo::asf::add_attribute(header.objects, text_attribute(name, "value"));
  }
  for (auto _ : state) benchmark::DoNotOptimize(kolo::asf::report(header));
}
BENCHMARK(BM_AsfReportOfFullHeader)->Unit(benchmark::kMillisecond);

void BM_ApeItemsAtTheCountLimit(benchmark::State& state) {
  kolo::ape::ApeTag tag;
  for (int i = 0; i < 65536; ++i) tag.items.push_back({"Key" + std::to_string(i), kolo::ape::ValueKind::Text, "v", false});
  const auto bytes = kolo::ape::serialise(tag);
  const auto items = std::span(bytes).subspan(32, bytes.size() - 64);
  for (auto _ : state) benchmark::DoNotOptimize(kolo::ape::parse_items(items, 65536));
}
BENCHMARK(BM_ApeItemsAtTheCountLimit)->Unit(benchmark::kMillisecond);

}  // namespace
