// Reads per second of the leading-tag parser: a typical tag with a cover
// picture, and the largest tag it accepts (16 MiB, 65,536 frames).
#include "id3/id3_tag.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void append_frame(std::vector<uint8_t>& out, const std::string& id, const std::vector<uint8_t>& payload) {
  const auto n = static_cast<uint32_t>(payload.size());
  out.insert(out.end(), id.begin(), id.end());
  for (int shift : {21, 14, 7, 0}) out.push_back(static_cast<uint8_t>((n >> shift) & 0x7F));
  out.push_back(0);
  out.push_back(0);
  out.insert(out.end(), payload.begin(), payload.end());
}

std::vector<uint8_t> wrap(std::vector<uint8_t> frames, size_t padding) {
  frames.resize(frames.size() + padding, 0);
  const auto n = static_cast<uint32_t>(frames.size());
  std::vector<uint8_t> tag{'I', 'D', '3', 4, 0, 0};
  for (int shift : {21, 14, 7, 0}) tag.push_back(static_cast<uint8_t>((n >> shift) & 0x7F));
  tag.insert(tag.end(), frames.begin(), frames.end());
  return tag;
}

std::vector<uint8_t> text(const std::string& s) {
  std::vector<uint8_t> p(s.size() + 1, 3);
  std::copy(s.begin(), s.end(), p.begin() + 1);
  return p;
}

std::vector<uint8_t> typical_tag() {
  std::vector<uint8_t> frames;
  append_frame(frames, "TIT2", text("Don't Stop Me Now"));
  append_frame(frames, "TPE1", text("A Band"));
  append_frame(frames, "TALB", text("Karaoke Hits Vol. 12"));
  append_frame(frames, "TDRC", text("1999"));
  append_frame(frames, "TRCK", text("7/15"));
  append_frame(frames, "TCON", text("Karaoke"));
  append_frame(frames, "COMM", {3, 'e', 'n', 'g', 0, 'R', 'i', 'p', 'p', 'e', 'd'});
  append_frame(frames, "TXXX", {3, 'K', 'A', 'R', 'A', 'O', 'K', 'E', '_', 'P', 'R', 'O', 'V', 'I', 'D', 'E', 'R', 0, 'S', 'C'});
  const std::string head("\0image/jpeg\0\3\0", 14);
  std::vector<uint8_t> picture(200 * 1024, 0xA5);
  std::copy(head.begin(), head.end(), picture.begin());
  append_frame(frames, "APIC", picture);
  return wrap(std::move(frames), 2048);
}

std::vector<uint8_t> largest_tag() {
  std::vector<uint8_t> frames;
  const std::vector<uint8_t> payload(246, 0x41);  // 65,536 frames of 256 bytes fill 16 MiB
  for (size_t i = 0; i < kolo::lib::kMaxId3Frames; ++i) append_frame(frames, i % 2 ? "PRIV" : "TXXX", payload);
  return wrap(std::move(frames), 0);
}

void run(benchmark::State& state, const std::vector<uint8_t>& tag) {
  for (auto _ : state) {
    auto parsed = kolo::lib::parse_id3_tag(tag);
    if (!parsed) state.SkipWithError(parsed.error().c_str());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tag.size()));
}

void BM_ParseTypicalTag(benchmark::State& state) { run(state, typical_tag()); }
void BM_ParseLargestTag(benchmark::State& state) { run(state, largest_tag()); }

}  // namespace

BENCHMARK(BM_ParseTypicalTag);
BENCHMARK(BM_ParseLargestTag)->Unit(benchmark::kMillisecond);
