// Throughput of reading and writing 10 MB documents in each format.
#include "automation/structured.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using kolo::automation::StructuredFormat;
using kolo::json::Value;

// 100k rows of a song table: about 10 MB of compact JSON.
Value table_document() {
  Value rows = Value::array();
  for (uint64_t i = 0; i < 100000; ++i) {
    rows.push_back({{"id", i},
                    {"title", "Song title number " + std::to_string(i)},
                    {"artist", "Artist " + std::to_string(i % 977)},
                    {"year", 1950 + i % 75},
                    {"rating", 0.25 + static_cast<double>(i % 9) / 2},
                    {"path", "/media/karaoke/disc" + std::to_string(i % 300) + "/track.cdg"}});
  }
  return Value{{"schemaVersion", 1}, {"rows", std::move(rows)}};
}

// Chains of objects 40 levels deep, repeated to about 10 MB of compact JSON.
Value nested_document() {
  Value chains = Value::array();
  for (int c = 0; c < 6000; ++c) {
    Value node = Value{{"leaf", c}};
    for (int depth = 0; depth < 40; ++depth) {
      node = Value{{"level", depth}, {"name", "node"}, {"child", std::move(node)}};
    }
    chains.push_back(std::move(node));
  }
  return Value{{"chains", std::move(chains)}};
}

const Value& document(int64_t which) {
  static const Value table = table_document();
  static const Value nested = nested_document();
  return which == 0 ? table : nested;
}

void BM_Write(benchmark::State& state) {
  const Value& doc = document(state.range(0));
  const auto format = static_cast<StructuredFormat>(state.range(1));
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = kolo::automation::write_structured(doc, format);
    if (!out) state.SkipWithError(out.error.c_str());
    bytes = out.value ? out.value->size() : 0;
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Read(benchmark::State& state) {
  const auto format = static_cast<StructuredFormat>(state.range(1));
  const std::string text = *kolo::automation::write_structured(document(state.range(0)), format).value;
  for (auto _ : state) {
    auto value = kolo::automation::read_structured(text, kolo::automation::kStructuredByteLimit);
    if (!value) state.SkipWithError(value.error.c_str());
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

// Arguments: document (0 table, 1 nested), format (0 JSON, 1 GCF).
BENCHMARK(BM_Write)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
