// The leading-tag reader and the rich view against TagLib on the same
// in-memory tags, timed in one loop so both see the same machine load. The
// "ratio" counter is TagLib's time divided by ours (above 1: ours is faster).
#include "id3/id3_tag.h"
#include "rich/rich_view.h"

#include <benchmark/benchmark.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Syncsafe in version 4 (and in every tag header), plain big-endian in version 3.
void put_size(Bytes& out, uint32_t n, unsigned version) {
  if (version == 4) {
    for (int shift : {21, 14, 7, 0}) out.push_back(static_cast<uint8_t>((n >> shift) & 0x7F));
  } else {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(n >> shift));
  }
}

void append_frame(Bytes& out, const char* id, const Bytes& payload, unsigned version) {
  out.insert(out.end(), id, id + 4);
  put_size(out, static_cast<uint32_t>(payload.size()), version);
  out.insert(out.end(), {0, 0});
  out.insert(out.end(), payload.begin(), payload.end());
}

// Version 4 text in UTF-8, version 3 text in UTF-16 with a byte order mark.
Bytes encoded(const std::string& s, unsigned version) {
  if (version == 4) {
    Bytes p{3};
    p.insert(p.end(), s.begin(), s.end());
    return p;
  }
  Bytes p{1, 0xFF, 0xFE};
  for (char c : s) p.insert(p.end(), {static_cast<uint8_t>(c), 0});
  return p;
}

Bytes with_prefix(Bytes head, const Bytes& rest) {
  head.insert(head.end(), rest.begin(), rest.end());
  return head;
}

Bytes picture(size_t size) {
  static constexpr uint8_t kHead[] = {0, 'i', 'm', 'a', 'g', 'e', '/', 'j', 'p', 'e', 'g', 0, 3, 0};
  Bytes p(std::begin(kHead), std::end(kHead));
  uint32_t seed = static_cast<uint32_t>(size);
  for (size_t i = 0; i < size; ++i) p.push_back(static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24));
  return p;
}

// One tag of a karaoke library: the basic text frames, a provider field, and
// on every other song a cover of 20 to 200 KB; a few carry lyrics.
Bytes library_tag(size_t n) {
  const unsigned version = n % 3 == 0 ? 3 : 4;
  const std::string number = std::to_string(n);
  Bytes frames;
  append_frame(frames, "TIT2", encoded("Song Title Number " + number, version), version);
  append_frame(frames, "TPE1", encoded("Performer " + std::to_string(n % 97), version), version);
  append_frame(frames, "TALB", encoded("Karaoke Hits Vol. " + std::to_string(n % 40), version), version);
  append_frame(frames, version == 4 ? "TDRC" : "TYER", encoded(std::to_string(1960 + n % 60), version), version);
  append_frame(frames, "TRCK", encoded(std::to_string(n % 20 + 1) + "/20", version), version);
  append_frame(frames, "TCON", encoded("Karaoke", version), version);
  append_frame(frames, "COMM", with_prefix({version == 4 ? uint8_t{3} : uint8_t{0}, 'e', 'n', 'g', 0}, Bytes{'R', 'i', 'p'}),
               version);
  const std::string provider = std::string("KARAOKE_PROVIDER\0SC", 19) + number;
  append_frame(frames, "TXXX", encoded(provider, version), version);
  if (n % 5 == 0) append_frame(frames, "USLT", with_prefix({0, 'e', 'n', 'g', 0}, Bytes(3000, 'l')), version);
  if (n % 2 == 0) append_frame(frames, "APIC", picture(20 * 1024 + (n * 7919) % (180 * 1024)), version);
  frames.resize(frames.size() + 1024 + n % 2048, 0);
  Bytes tag{'I', 'D', '3', static_cast<uint8_t>(version), 0, 0};
  put_size(tag, static_cast<uint32_t>(frames.size()), 4);
  tag.insert(tag.end(), frames.begin(), frames.end());
  return tag;
}

// The typical tag of the rich view row: text frames, lyrics and a 200 KB cover.
Bytes picture_tag() {
  Bytes frames;
  append_frame(frames, "TIT2", encoded("Don't Stop Me Now", 4), 4);
  append_frame(frames, "TPE1", encoded("A Band", 4), 4);
  append_frame(frames, "TALB", encoded("Karaoke Hits Vol. 12", 4), 4);
  append_frame(frames, "TDRC", encoded("1999", 4), 4);
  append_frame(frames, "COMM", Bytes{3, 'e', 'n', 'g', 0, 'R', 'i', 'p', 'p', 'e', 'd'}, 4);
  append_frame(frames, "TXXX", encoded(std::string("KARAOKE_PROVIDER\0SC", 19), 4), 4);
  append_frame(frames, "APIC", picture(200 * 1024), 4);
  frames.resize(frames.size() + 2048, 0);
  Bytes tag{'I', 'D', '3', 4, 0, 0};
  put_size(tag, static_cast<uint32_t>(frames.size()), 4);
  tag.insert(tag.end(), frames.begin(), frames.end());
  return tag;
}

// What a reader hands back: the basic fields as UTF-8 and the picture bytes.
size_t taglib_read(const TagLib::ByteVector& bytes) {
  TagLib::ByteVectorStream stream(bytes);
  TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
  TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
  size_t total = 0;
  for (const auto& text : {tag->title(), tag->artist(), tag->album(), tag->genre(), tag->comment()})
    total += text.to8Bit(true).size();
  total += tag->year() + tag->track();
  for (const auto* frame : tag->frameList("APIC"))
    total += static_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame)->picture().size();
  return total;
}

using Shared = std::shared_ptr<const Bytes>;

size_t fields_of(const kolo::lib::Id3Tag& tag) {
  size_t total = tag.frames.size();
  for (const auto& [name, value] : tag.fields) total += value.size();
  return total;
}

// From a byte span the frames keep one copy of the bytes they cover; from a
// shared buffer (as TagLib reads its ByteVector) they keep slices of it.
size_t kolo_read_span(const Shared& bytes) { return fields_of(*kolo::lib::parse_id3_tag(kolo::lib::Bytes(*bytes))); }
size_t kolo_read_shared(const Shared& bytes) { return fields_of(*kolo::lib::parse_id3_tag(bytes)); }

template <typename Ours>
void compare(benchmark::State& state, const std::vector<Bytes>& bytes, Ours ours) {
  std::vector<Shared> tags;
  std::vector<TagLib::ByteVector> copies;
  for (const auto& t : bytes) {
    tags.push_back(std::make_shared<const Bytes>(t));
    copies.emplace_back(reinterpret_cast<const char*>(t.data()), static_cast<unsigned>(t.size()));
  }
  Clock::duration kolo_time{}, taglib_time{};
  size_t sink = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (const auto& t : tags) sink += ours(t);
    const auto middle = Clock::now();
    for (const auto& c : copies) sink += taglib_read(c);
    const auto end = Clock::now();
    kolo_time += middle - start;
    taglib_time += end - middle;
  }
  benchmark::DoNotOptimize(sink);
  const double reads = static_cast<double>(state.iterations() * tags.size());
  state.counters["kolo_per_s"] = reads / std::chrono::duration<double>(kolo_time).count();
  state.counters["taglib_per_s"] = reads / std::chrono::duration<double>(taglib_time).count();
  state.counters["ratio"] = std::chrono::duration<double>(taglib_time) / std::chrono::duration<double>(kolo_time);
}

std::vector<Bytes> two_thousand_tags() {
  std::vector<Bytes> tags;
  for (size_t n = 0; n < 2000; ++n) tags.push_back(library_tag(n));
  return tags;
}

void BM_ReadTwoThousandTagsAgainstTagLib(benchmark::State& state) { compare(state, two_thousand_tags(), kolo_read_shared); }
BENCHMARK(BM_ReadTwoThousandTagsAgainstTagLib)->Unit(benchmark::kMillisecond);

void BM_ReadTwoThousandTagSpansAgainstTagLib(benchmark::State& state) {
  compare(state, two_thousand_tags(), kolo_read_span);
}
BENCHMARK(BM_ReadTwoThousandTagSpansAgainstTagLib)->Unit(benchmark::kMillisecond);

// The view of a tag read once, as the edit entry builds it for its reply.
void BM_RichViewOfPictureTagAgainstTagLibRead(benchmark::State& state) {
  const kolo::lib::Id3Tag tag = *kolo::lib::parse_id3_tag(picture_tag());
  compare(state, {picture_tag()}, [&](const Shared&) { return kolo::rich::inspect(tag)["artwork"].size(); });
}
BENCHMARK(BM_RichViewOfPictureTagAgainstTagLibRead)->Unit(benchmark::kMicrosecond);

}  // namespace
