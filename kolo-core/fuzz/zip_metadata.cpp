// Runs the whole package inspection over the input taken as a ZIP file, the
// way the players do, through the flat entries.
#include "zip_metadata/zip_entries.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (kolo_zip_size_check(size)) return 0;
  const uint64_t tail_length = std::min<uint64_t>(size, 65557);
  KoloZipLocation location{};
  auto m = kolo_zip_locate_end_record(data + size - tail_length, tail_length, size, &location);
  if (m.length > 256 || (m.length && !m.data)) std::abort();
  if (m.length) return 0;
  if (kolo_zip_range_check(location.directory_offset, size, location.directory_size)) std::abort();
  KoloZipDirectoryResult result{};
  std::unique_ptr<KoloZipDirectory, void (*)(KoloZipDirectory*)> record(
      kolo_zip_directory_read(data + location.directory_offset, location.directory_size, location.directory_offset,
                              size, location.entry_count, 0x10000000, 0x4000000, &result),
      kolo_zip_directory_free);
  if (!record) {
    if (result.message_length == 0 || result.message_length > 256) std::abort();
    return 0;
  }
  if (result.audio_index >= result.member_count || result.graphics_index >= result.member_count ||
      result.audio_index == result.graphics_index) {
    std::abort();
  }
  const uint64_t region_end = location.directory_offset;
  uint64_t extra_total = 0;
  std::vector<KoloZipExtent> extents;
  for (uint64_t i = 0; i < result.member_count; ++i) {
    const KoloZipMember& member = result.members[i];
    KoloZipLocalPlan plan{};
    const uint64_t at = member.local_header_offset;
    const KoloZipView header{data + at, std::min<uint64_t>(30, size - at)};
    if (kolo_zip_inspect_stage(0, &member, &header, nullptr, nullptr, nullptr, region_end, extra_total, &plan)
            .length) {
      return 0;
    }
    if (plan.data_offset + uint64_t{member.compressed_size} > region_end) std::abort();
    extra_total += plan.local_extra_length;
    if (kolo_zip_buffer_bound(extra_total)) return 0;
    const KoloZipView name{data + at + 30, plan.local_name_length};
    const KoloZipView extra{data + at + 30 + plan.local_name_length, plan.local_extra_length};
    if (kolo_zip_inspect_stage(1, &member, nullptr, &name, &extra, nullptr, region_end, extra_total, &plan).length) {
      return 0;
    }
    const uint64_t data_end = plan.data_offset + uint64_t{member.compressed_size};
    KoloZipView descriptor{data + data_end, 0};
    if (member.flags & 8) {
      if (kolo_zip_span_check(data_end, region_end)) return 0;
      descriptor.length = std::min<uint64_t>(16, region_end - data_end);
    }
    if (kolo_zip_inspect_stage(2, &member, nullptr, nullptr, nullptr, &descriptor, region_end, extra_total, &plan)
            .length) {
      return 0;
    }
    if (plan.end_offset < data_end || plan.end_offset > region_end) std::abort();
    extents.push_back({at, plan.end_offset});
  }
  kolo_zip_member_extents_check(extents.data(), extents.size());
  return 0;
}
