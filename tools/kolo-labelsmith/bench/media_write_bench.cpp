// Staged span rewrite over a 100 MB stream (a span near the start grows or
// shrinks, so the whole tail moves), and an MP4 title edit with the movie box
// after the media data versus before it (where every chunk offset moves).
#include "json/json.h"
#include "mp4/ilst_edit.h"
#include "stream/hosts.h"
#include "stream/staged_rewrite.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void StagedRewriteGrowShrink(benchmark::State& state) {
  kolo::media::BufferHost host(std::vector<uint8_t>(100u << 20, 0x5A));
  const kolo::media::CallerStream stream = host.stream(true);
  const std::vector<uint8_t> bigger(8192, 1), smaller(4096, 2);
  bool grow = true;
  for (auto _ : state) {
    // Alternate so the stream size stays near 100 MB.
    auto r = grow ? kolo::media::write_staged_spans(stream, 100, smaller.size(), bigger)
                  : kolo::media::write_staged_spans(stream, 100, bigger.size(), smaller);
    if (!r) state.SkipWithError(r.error().c_str());
    grow = !grow;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(host.data().size()));
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(StagedRewriteGrowShrink)->Unit(benchmark::kMillisecond);

std::string be32(uint64_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (24 - 8 * i));
  return out;
}
std::string box(const char* type, const std::string& payload) { return be32(payload.size() + 8) + type + payload; }

// A movie with one track whose 1000 chunks point into a 50 MB media box.
std::vector<uint8_t> movie_file(bool movie_first) {
  const std::string media = box("mdat", std::string(50u << 20, '\0'));
  const std::string ftyp = box("ftyp", "M4A " + be32(0) + "M4A ");
  const std::string title = box("\xA9nam", box("data", be32(1) + be32(0) + "Song"));
  auto moov_with = [&](uint64_t media_at) {
    std::string stco = be32(0) + be32(1000);
    for (uint64_t i = 0; i < 1000; ++i) stco += be32(media_at + 8 + i * 1000);
    return box("moov", box("trak", box("mdia", box("minf", box("stbl", box("stco", stco))))) +
                           box("udta", box("meta", be32(0) + box("ilst", title))));
  };
  std::string file;
  if (movie_first) {
    const size_t moov_size = moov_with(0).size();
    file = ftyp + moov_with(ftyp.size() + moov_size) + media;
  } else {
    file = ftyp + media + moov_with(ftyp.size());
  }
  return std::vector<uint8_t>(file.begin(), file.end());
}

void Mp4TitleEdit(benchmark::State& state) {
  kolo::media::BufferHost host(movie_file(state.range(0) == 1));
  const kolo::media::CallerStream stream = host.stream(true);
  int i = 0;
  for (auto _ : state) {
    // A title whose length changes every time, so the item list always resizes.
    const kolo::json::Value edits = {{"title", std::string(static_cast<size_t>(10 + (i++ % 2) * 100), 't')}};
    auto r = kolo::ilst::edit(stream, edits);
    if (!r) state.SkipWithError(r.error().c_str());
  }
  state.SetLabel(state.range(0) == 1 ? "movie box first" : "movie box last");
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(Mp4TitleEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
