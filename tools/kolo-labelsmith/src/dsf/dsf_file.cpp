#include "dsf/dsf_file.h"

#include "container/byte_io.h"
#include "container/report_keys.h"
#include "legacy/legacy_tag.h"
#include "rich/rich_edit.h"
#include "stream/staged_rewrite.h"

#include <algorithm>
#include <cstring>

namespace kolo::dsf {
namespace {

using container::le;
using media::fail;

constexpr uint64_t kMaxFile = uint64_t{1} << 32;
constexpr uint64_t kMaxMetadata = 16777226;

// The channel count each channel type expects; 0 expects nothing.
unsigned expected_channels(uint64_t type) {
  static constexpr unsigned kExpected[] = {0, 1, 2, 3, 4, 4, 5, 6};
  return type < 8 ? kExpected[type] : 0;
}

constexpr container::MemberTexts kMemberTexts{"Unknown DSF value field", "Unknown/invalid DSF field edit"};

}  // namespace

Result<DsfChunks> read_chunks(const media::CallerStream& stream) {
  auto size = container::stream_size(stream);
  if (!size) return size.failure();
  DsfChunks out;
  out.physical_size = *size;
  const uint64_t length = *size;
  if (length < 92 || length > kMaxFile) return fail("DSF size exceeds bounds");
  auto head = container::read_at(stream, 0, 92);
  if (!head) return head.failure();
  const auto& h = *head;
  auto id = [&](size_t at, const char* text) { return std::memcmp(h.data() + at, text, 4) == 0; };
  if (!id(0, "DSD ") || le(h, 4, 8) != 28 || !id(28, "fmt ") || le(h, 32, 8) != 52 || !id(80, "data")) {
    return fail("Invalid DSF chunk headers");
  }
  const uint64_t channels = le(h, 52, 4), rate = le(h, 56, 4), bits = le(h, 60, 4), samples = le(h, 64, 8);
  if (le(h, 44, 4) != 0 || channels < 1 || channels > 6 || (bits != 1 && bits != 8) || le(h, 72, 4) != 4096 ||
      rate < 1 || rate > 50000000 || samples == 0) {
    return fail("Unsupported DSF audio description");
  }
  const uint64_t data_size = le(h, 84, 8);
  if (data_size < 12 || data_size > length - 80) return fail("Invalid DSF Data extent");
  if (samples > UINT64_MAX - 32767) return fail("DSF sample count overflow");
  if (data_size - 12 != channels * ((samples + 32767) / 32768) * 4096) {
    return fail("DSF sample count and padded Data size disagree");
  }
  const uint64_t pointer = le(h, 20, 8);
  const uint64_t audio_end = 80 + data_size;
  if (pointer != 0 && (pointer < audio_end || pointer > length || length - pointer < 10)) {
    return fail("Invalid DSF metadata pointer");
  }
  if (le(h, 12, 8) != length) out.warnings.push_back("Declared DSF size disagrees with physical file; metadata is read only");
  if (le(h, 40, 4) != 1 || le(h, 76, 4) != 0) out.warnings.push_back("Unknown DSF version/reserved data retained read only");
  const uint64_t channel_type = le(h, 48, 4);
  if (channel_type > 7 || expected_channels(channel_type) != channels) {
    out.warnings.push_back("Unknown/mismatched DSF channel type retained read only");
  }
  if ((pointer == 0 && length != audio_end) || (pointer != 0 && pointer != audio_end)) {
    out.warnings.push_back("Unmodeled DSF bytes outside Data/ID3 retained read only");
  }
  out.metadata_offset = pointer == 0 ? audio_end : pointer;
  if (pointer != 0) {
    if (length - pointer > kMaxMetadata) return fail("DSF metadata exceeds 16 MiB");
    auto metadata = container::read_at(stream, pointer, length - pointer);
    if (!metadata) return metadata.failure();
    out.metadata = std::move(*metadata);
    if (std::memcmp(out.metadata.data(), "ID3", 3) != 0) return fail("DSF metadata pointer does not reference ID3");
    auto total = legacy::parse_header(out.metadata);
    if (!total) return total.failure();
    if (*total > out.metadata.size()) return fail("Truncated DSF ID3");
    out.tag_length = *total;
    if (std::any_of(out.metadata.begin() + *total, out.metadata.end(), [](uint8_t b) { return b != 0; })) {
      out.warnings.push_back("Additional/unmodeled DSF trailing metadata retained read only");
    }
  }
  out.read_only = !out.warnings.empty();
  return out;
}

Result<Json> inspect(const DsfChunks& chunks) {
  auto tag = container::tag_report(chunks.metadata);
  if (!tag) return tag.failure();
  Json report = std::move(tag->report);
  const bool read_only = chunks.read_only || tag->legacy;
  report["format"] = "Dsf";
  report["tagType"] = "Id3v2";
  report["sourceReadOnly"] = read_only;
  report["requiresConversion"] = false;
  report["artworkWritable"] = !read_only;
  container::remove_swapping_last(report, "audioOffset");
  for (const auto& w : chunks.warnings) report["warnings"].push_back(w);
  if (tag->legacy) {
    report["warnings"].push_back("Older/special DSF ID3 is read only; container conversion review remains pending");
  }
  if (read_only) {
    container::mark_report_read_only(report);
    for (auto& element : report["custom"]) element["readOnly"] = true;
  }
  return report;
}

Result<Json> edit(const media::CallerStream& stream, const Json* edits) {
  auto chunks = read_chunks(stream);
  if (!chunks) return chunks.failure();
  auto report = inspect(*chunks);
  if (!report || !edits) return report;
  if (!edits->is_object()) return fail("Edits must be an object");
  bool changed = false;
  for (auto it = edits->begin(); it != edits->end(); ++it) {
    auto member = container::member_changes(*report, it.key(), *it, kMemberTexts);
    if (!member) return member.failure();
    changed = changed || *member;
  }
  if (!changed) return report;
  if ((*report)["sourceReadOnly"] == true) return fail("DSF metadata is read only; unchanged copies preserve exact bytes");
  auto old_tag = lib::parse_id3_tag(chunks->metadata);
  if (!old_tag) return old_tag.failure();
  auto fresh = rich::apply_edits(*old_tag, *edits);
  if (!fresh) return fresh.failure();
  auto new_tag = lib::parse_id3_tag(*fresh);
  if (!new_tag) return new_tag.failure();
  if (container::same_frames(*old_tag, *new_tag)) return report;
  const uint64_t new_length = chunks->physical_size - chunks->tag_length + fresh->size();
  if (new_length > kMaxFile) return fail("Edited DSF exceeds 4 GiB");
  if (auto s = media::write_staged_spans(stream, chunks->metadata_offset, chunks->tag_length, *fresh); !s) {
    return s.failure();
  }
  container::ByteBuffer header;
  container::put_le(header, new_length, 8);
  container::put_le(header, chunks->metadata_offset, 8);
  if (auto s = media::write_staged_spans(stream, 12, 16, header); !s) return s.failure();
  auto reread = read_chunks(stream);
  if (!reread) return reread.failure();
  const bool exact = reread->metadata_offset == chunks->metadata_offset && reread->physical_size == new_length &&
                     reread->metadata.size() >= fresh->size() &&
                     std::equal(fresh->begin(), fresh->end(), reread->metadata.begin());
  if (!exact) return fail("Exact DSF ID3/header readback failed");
  return inspect(*reread);
}

}  // namespace kolo::dsf
