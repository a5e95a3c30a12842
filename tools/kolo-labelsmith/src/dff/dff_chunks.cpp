#include "dff/dff_chunks.h"

#include "container/byte_io.h"
#include "legacy/legacy_tag.h"

#include <algorithm>
#include <cstring>

namespace kolo::dff {
namespace {

using container::be;
using media::fail;

constexpr uint64_t kMaxFile = uint64_t{1} << 32;
constexpr size_t kMaxChunks = 65536;
constexpr size_t kMaxWarnings = 128;

bool is(const DffChunk& chunk, std::string_view id) { return chunk.id_text() == id; }

bool is_id3(const DffChunk& chunk) { return is(chunk, "ID3 ") || is(chunk, "id3 "); }

bool printable(uint8_t b) { return b >= 0x20 && b <= 0x7E; }

std::vector<DffChunk> with_id(const std::vector<DffChunk>& chunks, std::string_view id) {
  std::vector<DffChunk> out;
  std::copy_if(chunks.begin(), chunks.end(), std::back_inserter(out), [&](const DffChunk& c) { return is(c, id); });
  return out;
}

Result<Bytes> payload_of(const media::CallerStream& stream, const DffChunk& chunk) {
  return read_chunk_payload(stream, chunk.position, chunk.size);
}

Status read_native_texts(const media::CallerStream& stream, DffLayout& layout) {
  const DffChunk& container = *layout.native_container;
  auto locals = read_chunk_list(stream, container.position + 12, container.position + 12 + container.size,
                                layout.warnings);
  if (!locals) return locals.failure();
  for (const auto& [id, name] : {std::pair{"DITI", "title"}, std::pair{"DIAR", "artist"}}) {
    const auto found = with_id(*locals, id);
    if (found.size() > 1) layout.warnings.push_back(std::string("Duplicate native ") + name + " retained read only");
    if (found.empty()) continue;
    auto payload = payload_of(stream, found[0]);
    if (!payload) return payload.failure();
    auto text = parse_native_text(*payload);
    if (!text) {
      layout.warnings.push_back(text.error());
    } else {
      layout.native_text[name] = *text;
    }
  }
  return {};
}

Status read_id3(const media::CallerStream& stream, DffLayout& layout, const std::vector<DffChunk>& locals) {
  std::vector<std::pair<DffChunk, bool>> found;
  for (const auto& c : layout.chunks) {
    if (is_id3(c)) found.emplace_back(c, false);
  }
  for (const auto& c : locals) {
    if (is_id3(c)) found.emplace_back(c, true);
  }
  if (found.empty()) return {};
  if (found.size() > 1) {
    layout.warnings.push_back("Multiple DFF ID3 tags require explicit source resolution; retained read only");
  }
  layout.id3_chunk = found[0].first;
  layout.id3_in_property = found[0].second;
  auto payload = payload_of(stream, found[0].first);
  if (!payload) return payload.failure();
  layout.id3_bytes = std::move(*payload);
  const Bytes& bytes = layout.id3_bytes;
  if (bytes.size() < 3 || std::memcmp(bytes.data(), "ID3", 3) != 0) return fail("DFF ID3 chunk lacks an ID3 header");
  auto total = legacy::parse_header(bytes);
  if (!total) return total.failure();
  if (*total > bytes.size()) return fail("Truncated DFF ID3");
  if (std::any_of(bytes.begin() + *total, bytes.end(), [](uint8_t b) { return b != 0; })) {
    layout.warnings.push_back("Unmodeled DFF ID3 trailing bytes retained read only");
  }
  return {};
}

}  // namespace

Result<Bytes> read_at(const media::CallerStream& stream, uint64_t position, uint64_t n) {
  return container::read_at(stream, position, n);
}

Result<Bytes> read_chunk_payload(const media::CallerStream& stream, uint64_t position, uint64_t size) {
  if (size > kMaxPayload) return fail("DFF metadata exceeds 16 MiB");
  return read_at(stream, position + 12, size);
}

void add_warning(std::vector<std::string>& warnings, std::string text) {
  if (warnings.size() < kMaxWarnings && std::find(warnings.begin(), warnings.end(), text) == warnings.end()) {
    warnings.push_back(std::move(text));
  }
}

Bytes encode_chunk(std::string_view id, std::span<const uint8_t> payload) {
  Bytes out(id.begin(), id.end());
  container::put_be(out, payload.size(), 8);
  container::append(out, payload);
  if (payload.size() & 1) out.push_back(0);
  return out;
}

Result<DffChunk> read_chunk_header(const media::CallerStream& stream, uint64_t position, uint64_t end,
                                   std::vector<std::string>& warnings) {
  if (end < position || end - position <= 11) return fail("DFF chunk extent exceeds bounds");
  auto header = read_at(stream, position, 12);
  if (!header) return header.failure();
  const Bytes& h = *header;
  DffChunk chunk;
  chunk.position = position;
  std::memcpy(chunk.id.data(), h.data(), 4);
  chunk.size = be(h, 4, 8);
  const uint64_t room = end - position - 12;
  const bool id_ok = std::all_of(h.begin(), h.begin() + 4, printable) && h[0] != ' ';
  if (!id_ok || chunk.size > room || ((chunk.size & 1) && chunk.size + 1 > room)) {
    return fail("Invalid DFF chunk header/extent");
  }
  if (chunk.size & 1) {
    auto pad = read_at(stream, position + 12 + chunk.size, 1);
    if (!pad) return pad.failure();
    if ((*pad)[0] != 0) add_warning(warnings, "Nonzero DFF alignment padding retained read only");
  }
  return chunk;
}

Result<std::vector<DffChunk>> read_chunk_list(const media::CallerStream& stream, uint64_t start, uint64_t end,
                                              std::vector<std::string>& warnings) {
  std::vector<DffChunk> chunks;
  for (uint64_t position = start; position < end;) {
    if (chunks.size() == kMaxChunks) return fail("DFF chunk count exceeds bounds");
    auto chunk = read_chunk_header(stream, position, end, warnings);
    if (!chunk) return chunk.failure();
    position += chunk->span();
    chunks.push_back(*chunk);
  }
  return chunks;
}

Result<DffChunk> find_one_chunk(const std::vector<DffChunk>& chunks, std::string_view id) {
  const auto found = with_id(chunks, id);
  if (found.size() != 1) return fail("DFF requires one " + std::string(id) + " chunk");
  return found[0];
}

Result<std::string> parse_native_text(std::span<const uint8_t> payload) {
  if (payload.size() < 4) return fail("Truncated DFF native text");
  const uint64_t n = be(payload, 0, 4);
  if (n != payload.size() - 4 || n > 65536 || !std::all_of(payload.begin() + 4, payload.end(), printable)) {
    return fail("Nonstandard DFF native ASCII text retained read only");
  }
  return std::string(payload.begin() + 4, payload.end());
}

Result<std::vector<DffDstFrame>> read_dst_frames(const media::CallerStream& stream, uint64_t position, uint64_t size,
                                                 std::vector<std::string>& warnings) {
  const uint64_t start = position + 12, end = position + 12 + size;
  auto info = read_chunk_header(stream, start, end, warnings);
  if (!info) return info.failure();
  if (!is(*info, "FRTE") || info->size != 6) return fail("DFF DST must start with one Frame Information chunk");
  auto body = read_at(stream, start + 12, 6);
  if (!body) return body.failure();
  const uint64_t frame_count = be(*body, 0, 4);
  if (frame_count < 1 || frame_count > 1000000 || be(*body, 4, 2) != 75) {
    return fail("Unsupported DFF DST frame count/rate");
  }
  std::vector<DffDstFrame> frames;
  frames.reserve(frame_count);
  std::string previous = "FRTE";
  uint64_t counted = 0, crcs = 0;
  for (uint64_t p = start + info->span(); p < end;) {
    if (counted > 2000000) return fail("DFF DST chunk count exceeds bounds");
    ++counted;
    auto chunk = read_chunk_header(stream, p, end, warnings);
    if (!chunk) return chunk.failure();
    if (is(*chunk, "FRTE")) return fail("Duplicate DFF DST Frame Information");
    if (is(*chunk, "DSTF")) {
      if (chunk->size < 1 || chunk->size > 0xFFFFFFFF || frames.size() >= frame_count) {
        return fail("DFF DST frame count/size exceeds bounds");
      }
      frames.push_back({chunk->position + 12, chunk->size});
    } else if (is(*chunk, "DSTC")) {
      if (chunk->size != 4 || previous != "DSTF") {
        add_warning(warnings, "Unmodeled DFF DST CRC ordering/size retained read only");
      }
      ++crcs;
    } else {
      add_warning(warnings, "Unknown DFF DST local chunk retained read only");
    }
    previous = std::string(chunk->id_text());
    p += chunk->span();
  }
  if (frames.size() != frame_count) return fail("DFF DST frame count mismatch");
  if (crcs > 0 && (previous != "DSTC" || crcs != frame_count)) {
    add_warning(warnings, "Incomplete DFF DST CRC sequence retained read only");
  }
  return frames;
}

Result<DffLayout> read_chunks(const media::CallerStream& stream) {
  auto size = container::stream_size(stream);
  if (!size) return size.failure();
  DffLayout layout;
  layout.physical_size = *size;
  if (*size < 16 || *size > kMaxFile) return fail("DFF file size exceeds bounds");
  auto head = read_at(stream, 0, 16);
  if (!head) return head.failure();
  if (std::memcmp(head->data(), "FRM8", 4) != 0 || std::memcmp(head->data() + 12, "DSD ", 4) != 0) {
    return fail("Invalid DFF Form");
  }
  if (be(*head, 4, 8) + 12 != *size) layout.warnings.push_back("DFF Form/physical size mismatch retained read only");
  auto& warnings = layout.warnings;
  auto top = read_chunk_list(stream, 16, *size, warnings);
  if (!top) return top.failure();
  layout.chunks = std::move(*top);

  auto version = find_one_chunk(layout.chunks, "FVER");
  if (!version) return version.failure();
  if (version->position != layout.chunks[0].position) {
    add_warning(warnings, "Nonstandard DFF version placement retained read only");
  }
  auto version_bytes = payload_of(stream, *version);
  if (!version_bytes) return version_bytes.failure();
  const Bytes& v = *version_bytes;
  if (v.size() != 4) return fail("Invalid DFF format version");
  if (v[0] != 1 || v[1] > 5 || v[2] != 0 || v[3] != 0) warnings.push_back("Unknown DFF version retained read only");

  auto property = find_one_chunk(layout.chunks, "PROP");
  if (!property) return property.failure();
  layout.property_chunk = *property;
  Bytes property_type;
  if (property->size >= 4) {
    auto type = read_at(stream, property->position + 12, 4);
    if (!type) return type.failure();
    property_type = std::move(*type);
  }
  if (property_type.size() != 4 || std::memcmp(property_type.data(), "SND ", 4) != 0) {
    return fail("Invalid DFF Sound Property");
  }
  auto locals = read_chunk_list(stream, property->position + 16, property->position + 12 + property->size, warnings);
  if (!locals) return locals.failure();
  Bytes payloads[3];
  const char* ids[3] = {"FS  ", "CHNL", "CMPR"};
  for (size_t i = 0; i < 3; ++i) {
    auto chunk = find_one_chunk(*locals, ids[i]);
    if (!chunk) return chunk.failure();
    auto payload = payload_of(stream, *chunk);
    if (!payload) return payload.failure();
    payloads[i] = std::move(*payload);
  }
  const Bytes &rate = payloads[0], &channel = payloads[1], &compression = payloads[2];
  if (rate.size() != 4 || channel.size() < 2 || compression.size() < 5) return fail("Truncated DFF audio description");
  const uint64_t sample_rate = be(rate, 0, 4), channels = be(channel, 0, 2);
  if (sample_rate == 0 || sample_rate > 50000000 || channels == 0 || channels > 64 ||
      channel.size() != 4 * channels + 2 || compression.size() != uint64_t{compression[4]} + 5) {
    return fail("Invalid DFF audio description");
  }

  std::vector<DffChunk> sound;
  std::copy_if(layout.chunks.begin(), layout.chunks.end(), std::back_inserter(sound),
               [](const DffChunk& c) { return is(c, "DSD ") || is(c, "DST "); });
  if (sound.size() != 1 || std::memcmp(sound[0].id.data(), compression.data(), 4) != 0 || sound[0].size == 0) {
    return fail("DFF sound/compression identity mismatch");
  }
  if (property->position > sound[0].position) {
    add_warning(warnings, "Nonstandard DFF property placement retained read only");
  }
  if (is(sound[0], "DSD ")) {
    if (sound[0].size % channels != 0) return fail("DFF interleaved DSD length mismatch");
  } else {
    auto frames = read_dst_frames(stream, sound[0].position, sound[0].size, warnings);
    if (!frames) return frames.failure();
    layout.dst_frames = std::move(*frames);
  }

  const auto indexes = with_id(layout.chunks, "DSTI");
  if (indexes.size() > 1) warnings.push_back("Duplicate DFF DST indexes retained read only");
  if (!indexes.empty()) {
    auto index = payload_of(stream, indexes[0]);
    if (!index) return index.failure();
    const auto& frames = layout.dst_frames;
    if (!frames.empty() && index->size() == 12 * frames.size()) {
      for (size_t i = 0; i < frames.size(); ++i) {
        if (be(*index, 12 * i, 8) != frames[i].position || be(*index, 12 * i + 8, 4) != frames[i].size) {
          warnings.push_back("DFF DST index/frame offsets mismatch retained read only");
          break;
        }
      }
    } else {
      warnings.push_back("Unmodeled DFF DST index retained read only");
    }
    layout.dst_index = indexes[0];
  }

  const auto containers = with_id(layout.chunks, "DIIN");
  if (containers.size() > 1) warnings.push_back("Duplicate DFF native containers retained read only");
  if (!containers.empty()) {
    layout.native_container = containers[0];
    if (auto s = read_native_texts(stream, layout); !s) return s.failure();
  }
  if (auto s = read_id3(stream, layout, *locals); !s) return s.failure();
  layout.read_only = !warnings.empty();
  return layout;
}

}  // namespace kolo::dff
