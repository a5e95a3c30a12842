// Rebuilds per second of the rich edit and of the host's tag editor entry: a
// 16 MiB tag whose pictures are replaced by two new 8 MiB pictures, and a
// typical 200 KB tag with one field changed.
#include "base64/base64.h"
#include "host/id3_apply_edits.h"
#include "rich/rich_edit.h"
#include "rich/rich_edit_entry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using kolo::json::Value;
using Bytes = std::vector<uint8_t>;

void append_frame(Bytes& out, const std::string& id, const Bytes& payload) {
  const auto n = static_cast<uint32_t>(payload.size());
  out.insert(out.end(), id.begin(), id.end());
  for (int shift : {21, 14, 7, 0}) out.push_back(static_cast<uint8_t>((n >> shift) & 0x7F));
  out.insert(out.end(), {0, 0});
  out.insert(out.end(), payload.begin(), payload.end());
}

Bytes wrap(const Bytes& frames) {
  const auto n = static_cast<uint32_t>(frames.size());
  Bytes tag{'I', 'D', '3', 4, 0, 0};
  for (int shift : {21, 14, 7, 0}) tag.push_back(static_cast<uint8_t>((n >> shift) & 0x7F));
  tag.insert(tag.end(), frames.begin(), frames.end());
  return tag;
}

Bytes text(const std::string& s) {
  Bytes p(s.size() + 1, 3);
  std::copy(s.begin(), s.end(), p.begin() + 1);
  return p;
}

// A PNG header declaring 1000 x 1000 pixels, padded with image bytes to `size`.
Bytes png(size_t size) {
  static constexpr uint8_t kHead[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0,    13, 'I', 'H', 'D',
                                      'R',  0,   0,   0x03, 0xE8, 0,    0,    0x03, 0xE8, 8, 2, 0, 0,   0};
  Bytes out(size, 0x5A);
  std::copy(std::begin(kHead), std::end(kHead), out.begin());
  return out;
}

Bytes apic(const Bytes& image) {
  static constexpr uint8_t kHead[] = {3, 'i', 'm', 'a', 'g', 'e', '/', 'p', 'n', 'g', 0, 3, 0};
  Bytes payload(sizeof kHead + image.size());
  std::copy(std::begin(kHead), std::end(kHead), payload.begin());
  std::copy(image.begin(), image.end(), payload.begin() + sizeof kHead);
  return payload;
}

Bytes typical_frames() {
  Bytes frames;
  append_frame(frames, "TIT2", text("Don't Stop Me Now"));
  append_frame(frames, "TPE1", text("A Band"));
  append_frame(frames, "TALB", text("Karaoke Hits Vol. 12"));
  append_frame(frames, "TDRC", text("1999"));
  append_frame(frames, "TRCK", text("7/15"));
  append_frame(frames, "TCON", text("Karaoke"));
  append_frame(frames, "COMM", {3, 'e', 'n', 'g', 0, 'R', 'i', 'p', 'p', 'e', 'd'});
  append_frame(frames, "TXXX", text(std::string("KARAOKE_PROVIDER\0SC", 19)));
  append_frame(frames, "USLT", text(std::string("eng\0", 4) + std::string(4000, 'l')));
  append_frame(frames, "APIC", apic(png(200 * 1024)));
  return frames;
}

kolo::lib::Id3Tag parsed(const Bytes& tag) { return *kolo::lib::parse_id3_tag(tag); }

void BM_RichEditTwoNewPictures(benchmark::State& state) {
  Bytes frames;
  append_frame(frames, "TIT2", text("Song"));
  const size_t half = (16777216 - frames.size()) / 2 - 10;
  append_frame(frames, "APIC", apic(png(half - 13)));
  append_frame(frames, "APIC", apic(png(16777216 - frames.size() - 10 - 13)));
  const kolo::lib::Id3Tag tag = parsed(wrap(frames));
  Value pictures = Value::array();
  for (int i = 0; i < 2; ++i) {
    pictures.push_back(Value{{"mime", "image/png"},
                             {"type", 3},
                             {"description", "cover " + std::to_string(i)},
                             {"data", kolo::base64::encode(png(8388608 - 4096))}});
  }
  const Value edits = {{"__artwork", pictures}};
  for (auto _ : state) {
    auto out = kolo::rich::apply_edits(tag, edits);
    if (!out) state.SkipWithError(out.error().c_str());
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RichEditTwoNewPictures)->Unit(benchmark::kMillisecond);

void BM_RichEditOneFieldTypicalTag(benchmark::State& state) {
  const kolo::lib::Id3Tag tag = parsed(wrap(typical_frames()));
  const Value edits = {{"title", "Don't Stop Me Now (Karaoke Version)"}};
  for (auto _ : state) {
    auto out = kolo::rich::apply_edits(tag, edits);
    if (!out) state.SkipWithError(out.error().c_str());
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RichEditOneFieldTypicalTag);

void count_reply(const uint8_t*, uint64_t, const uint8_t*, uint64_t tag_length, void* context) {
  *static_cast<uint64_t*>(context) += tag_length;
}

using EditEntry = void (*)(const uint8_t*, uint64_t, const uint8_t*, uint64_t, TagResultCallback, void*);

// A whole entry call: tag parsing, request decoding, the rebuild and the report.
void run_entry(benchmark::State& state, EditEntry entry) {
  const Bytes tag = wrap(typical_frames());
  const std::string request = R"j({"title":"Don't Stop Me Now (Karaoke Version)"})j";
  uint64_t written = 0;
  for (auto _ : state) {
    entry(tag.data(), tag.size(), reinterpret_cast<const uint8_t*>(request.data()), request.size(), &count_reply,
          &written);
  }
  benchmark::DoNotOptimize(written);
  state.SetItemsProcessed(state.iterations());
}

void BM_RichMetadataEditEntryTypicalTag(benchmark::State& state) { run_entry(state, &kolo_rich_metadata_edit); }
BENCHMARK(BM_RichMetadataEditEntryTypicalTag);

void BM_Id3ApplyEditsTypicalTag(benchmark::State& state) { run_entry(state, &kolo_id3_apply_edits); }
BENCHMARK(BM_Id3ApplyEditsTypicalTag);

}  // namespace
