#include "zip_metadata/zip_bytes.h"
#include "zip_metadata/zip_metadata.h"

#include <algorithm>
#include <cstring>

namespace kolo::zip_metadata {
namespace {

using detail::kDescriptorFlag;
using detail::le16;
using detail::le32;

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kDescriptorSignature = 0x08074B50;
constexpr std::string_view kTruncated = "Truncated ZIP directory";
constexpr std::string_view kHeaderDisagrees = "ZIP local header disagrees with directory";

}  // namespace

Checked<LocalHeader> check_local_header(const ZipMember& member, std::span<const uint8_t> header,
                                        uint64_t data_region_end) {
  using Result = Checked<LocalHeader>;
  // Each field is compared as soon as the bytes for it are there.
  if (header.size() < 4) return Result{{}, kTruncated};
  if (le32(header, 0) != kLocalSignature) return Result{{}, kHeaderDisagrees};
  if (header.size() < 6) return Result{{}, kTruncated};
  if (le16(header, 4) > 20) return Result{{}, kHeaderDisagrees};
  if (header.size() < 8) return Result{{}, kTruncated};
  if (le16(header, 6) != member.flags) return Result{{}, kHeaderDisagrees};
  if (header.size() < 10) return Result{{}, kTruncated};
  if (le16(header, 8) != member.method) return Result{{}, kHeaderDisagrees};
  if (header.size() < 30) return Result{{}, kTruncated};
  const uint32_t name_length = le16(header, 26);
  const uint32_t extra_length = le16(header, 28);
  const uint64_t data_offset = uint64_t{member.local_header_offset} + 30 + name_length + extra_length;
  if (name_length != member.name.size() || data_offset > data_region_end ||
      data_region_end - data_offset < member.compressed_size) {
    return Result{{}, "ZIP local member geometry exceeds data region"};
  }
  return Result{{static_cast<uint32_t>(data_offset), name_length, extra_length, le32(header, 14),
                 le32(header, 18), le32(header, 22)},
                {}};
}

std::string_view check_local_fields(const ZipMember& member, const LocalHeader& local,
                                    std::span<const uint8_t> local_name,
                                    std::span<const uint8_t> local_extra, uint64_t extra_total) {
  if (local_extra_refused(extra_total)) return "ZIP local extra fields exceed metadata limit";
  if (auto e = detail::walk_extra_field(local_extra); !e.empty()) return e;
  if (local_name.size() != member.name.size() ||
      (!local_name.empty() && std::memcmp(local_name.data(), member.name.data(), local_name.size()) != 0)) {
    return "ZIP local filename disagrees with directory";
  }
  if ((member.flags & kDescriptorFlag) == 0) {
    if (local.crc32 != member.crc32 || local.compressed_size != member.compressed_size ||
        local.uncompressed_size != member.uncompressed_size) {
      return "ZIP local sizes/CRC disagree with directory";
    }
    return {};
  }
  auto zero_or_equal = [](uint32_t local_value, uint32_t value) { return local_value == 0 || local_value == value; };
  if (!zero_or_equal(local.crc32, member.crc32) ||
      !zero_or_equal(local.compressed_size, member.compressed_size) ||
      !zero_or_equal(local.uncompressed_size, member.uncompressed_size)) {
    return "ZIP descriptor local fields disagree with directory";
  }
  return {};
}

Checked<uint64_t> check_data_descriptor(const ZipMember& member, uint64_t data_offset,
                                        uint64_t data_region_end, std::span<const uint8_t> descriptor) {
  using Result = Checked<uint64_t>;
  const uint64_t data_end = data_offset + member.compressed_size;
  if ((member.flags & kDescriptorFlag) == 0) return Result{data_end, {}};
  if (descriptor_span_refused(data_end, data_region_end)) return Result{0, "Truncated ZIP data descriptor"};
  const auto& d = descriptor;
  if (d.size() >= 16 && le32(d, 0) == kDescriptorSignature && le32(d, 4) == member.crc32 &&
      le32(d, 8) == member.compressed_size && le32(d, 12) == member.uncompressed_size) {
    return Result{data_end + 16, {}};
  }
  if (d.size() < 4) return Result{0, kTruncated};
  if (le32(d, 0) == member.crc32) {
    if (d.size() < 8) return Result{0, kTruncated};
    if (le32(d, 4) == member.compressed_size) {
      if (d.size() < 12) return Result{0, kTruncated};
      if (le32(d, 8) == member.uncompressed_size) return Result{data_end + 12, {}};
    }
  }
  return Result{0, "ZIP data descriptor disagrees with directory"};
}

std::string_view check_member_extents(std::span<const MemberExtent> extents) {
  std::vector<MemberExtent> sorted(extents.begin(), extents.end());
  std::sort(sorted.begin(), sorted.end(), [](const MemberExtent& a, const MemberExtent& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].start < sorted[i - 1].end) return "Overlapping ZIP members";
  }
  return {};
}

bool size_refused(uint64_t archive_size) { return archive_size < 22 || archive_size > kArchiveLimit; }

bool range_refused(uint64_t offset, uint64_t archive_size, uint64_t count) {
  return offset > archive_size || count > archive_size - offset;
}

bool local_extra_refused(uint64_t extra_total) { return extra_total > kLocalExtraLimit; }

bool descriptor_span_refused(uint64_t data_end, uint64_t directory_offset) {
  return directory_offset < data_end || directory_offset - data_end < 12;
}

}  // namespace kolo::zip_metadata
