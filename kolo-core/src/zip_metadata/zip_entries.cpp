#include "zip_metadata/zip_entries.h"

#include "native/entry.h"
#include "native/utf8.h"
#include "zip_metadata/zip_metadata.h"

#include <memory>
#include <string_view>
#include <vector>

struct KoloZipDirectory {
  kolo::zip_metadata::KaraokeZipDirectory directory;
  std::vector<KoloZipMember> records;
};

namespace {

using namespace kolo::native;
namespace zip = kolo::zip_metadata;

constexpr std::string_view kAbiRange = "Invalid ZIP ABI range";
constexpr std::string_view kInternal = "ZIP parser failed internally";

KoloZipMessage message(std::string_view text) {
  static constexpr char kSuccess[1] = {0};
  if (text.empty()) return {kSuccess, 0};
  return {text.data(), text.size()};
}

// A good view of at most `limit` bytes that stays clear of `plan`.
std::optional<std::span<const uint8_t>> stage_view(const KoloZipView* record, uint64_t limit,
                                                   const KoloZipLocalPlan* plan) {
  if (record == nullptr) return std::nullopt;
  const KoloZipView v = *record;
  if (v.length > limit) return std::nullopt;
  auto bytes = view(v.data, v.length);
  if (!bytes || overlaps(v.data, v.length, plan, sizeof(*plan))) return std::nullopt;
  return bytes;
}

}  // namespace

extern "C" KoloZipMessage kolo_zip_locate_end_record(const uint8_t* tail, uint64_t tail_length,
                                                     uint64_t archive_size, KoloZipLocation* location) {
  return contained(message(kInternal), [&] {
    if (location == nullptr || !aligned(location, 4) || wraps(location, sizeof(*location)) ||
        tail_length > zip::kTailLimit) {
      return message(kAbiRange);
    }
    auto bytes = view(tail, tail_length);
    if (!bytes || overlaps(tail, tail_length, location, sizeof(*location))) return message(kAbiRange);
    auto found = zip::locate_end_record(*bytes, archive_size);
    if (!found.ok()) return message(found.error);
    *location = {found.value.directory_offset, found.value.directory_size, found.value.entry_count};
    return message({});
  });
}

extern "C" KoloZipDirectory* kolo_zip_directory_read(const uint8_t* directory, uint64_t directory_length,
                                                     uint64_t directory_offset, uint64_t archive_size,
                                                     uint64_t entry_count, uint64_t audio_limit,
                                                     uint64_t graphics_limit, KoloZipDirectoryResult* result) {
  if (result == nullptr || !aligned(result, 8) || wraps(result, sizeof(*result)) ||
      directory_length > zip::kDirectoryLimit) {
    return nullptr;
  }
  auto bytes = view(directory, directory_length);
  if (!bytes || overlaps(directory, directory_length, result, sizeof(*result))) return nullptr;
  auto fail = [result](std::string_view text) -> KoloZipDirectory* {
    result->message = text.data();
    result->message_length = text.size();
    return nullptr;
  };
  bool decided = false;
  KoloZipDirectory* out = contained<KoloZipDirectory*>(nullptr, [&]() -> KoloZipDirectory* {
    auto read = zip::read_directory(*bytes, directory_offset, archive_size, entry_count, audio_limit,
                                    graphics_limit);
    decided = true;
    if (!read.ok()) return fail(read.error);
    auto record = std::make_unique<KoloZipDirectory>();
    record->directory = std::move(read.value);
    record->records.reserve(record->directory.members.size());
    for (const auto& m : record->directory.members) {
      record->records.push_back({reinterpret_cast<const uint8_t*>(m.name.data()), m.name.size(), m.crc32,
                                 m.compressed_size, m.uncompressed_size, m.local_header_offset, m.method,
                                 m.flags, 0});
    }
    *result = {nullptr, 0, record->records.data(), record->records.size(), record->directory.audio_index,
               record->directory.graphics_index};
    return record.release();
  });
  if (out == nullptr && !decided) return fail(kInternal);
  return out;
}

extern "C" void kolo_zip_directory_free(KoloZipDirectory* directory) { delete directory; }

extern "C" KoloZipMessage kolo_zip_inspect_stage(int32_t stage, const KoloZipMember* member,
                                                 const KoloZipView* header, const KoloZipView* name,
                                                 const KoloZipView* extra, const KoloZipView* descriptor,
                                                 uint64_t data_region_end, uint64_t extra_total,
                                                 KoloZipLocalPlan* plan) {
  return contained(message(kInternal), [&] {
    if (plan == nullptr || !aligned(plan, 4) || wraps(plan, sizeof(*plan)) || member == nullptr ||
        !aligned(member, 8) || wraps(member, sizeof(*member)) ||
        overlaps(plan, sizeof(*plan), member, sizeof(*member))) {
      return message(kAbiRange);
    }
    const KoloZipMember record = *member;
    auto member_name = text_view(record.name, record.name_length);
    if (record.name_length > zip::kNameLimit || !member_name ||
        overlaps(record.name, record.name_length, plan, sizeof(*plan)) ||
        !kolo::native::utf8_valid(*member_name) || data_region_end > zip::kArchiveLimit) {
      return message(kAbiRange);
    }
    const zip::ZipMember m{std::string(*member_name), record.crc32, record.compressed_size,
                           record.uncompressed_size, record.local_header_offset, record.method, record.flags};
    switch (stage) {
      case 0: {
        auto bytes = stage_view(header, 30, plan);
        if (!bytes) return message(kAbiRange);
        auto local = zip::check_local_header(m, *bytes, data_region_end);
        if (!local.ok()) return message(local.error);
        const auto& l = local.value;
        plan->data_offset = l.data_offset;
        plan->local_name_length = l.name_length;
        plan->local_extra_length = l.extra_length;
        plan->local_crc32 = l.crc32;
        plan->local_compressed_size = l.compressed_size;
        plan->local_uncompressed_size = l.uncompressed_size;
        plan->end_offset = 0;
        return message({});
      }
      case 1: {
        auto name_bytes = stage_view(name, zip::kNameLimit, plan);
        auto extra_bytes = stage_view(extra, 65535, plan);
        if (!name_bytes || !extra_bytes) return message(kAbiRange);
        const zip::LocalHeader local{plan->data_offset,  plan->local_name_length,
                                     plan->local_extra_length, plan->local_crc32,
                                     plan->local_compressed_size, plan->local_uncompressed_size};
        return message(zip::check_local_fields(m, local, *name_bytes, *extra_bytes, extra_total));
      }
      case 2: {
        auto bytes = stage_view(descriptor, 16, plan);
        if (!bytes || uint64_t{plan->data_offset} + m.compressed_size > data_region_end) {
          return message(kAbiRange);
        }
        auto end = zip::check_data_descriptor(m, plan->data_offset, data_region_end, *bytes);
        if (!end.ok()) return message(end.error);
        plan->end_offset = static_cast<uint32_t>(end.value);
        return message({});
      }
      default:
        return message("Invalid ZIP ABI stage");
    }
  });
}

extern "C" KoloZipMessage kolo_zip_member_extents_check(const KoloZipExtent* extents, uint64_t count) {
  return contained(message(kInternal), [&] {
    if (count < 1 || count > 4096) return message(kAbiRange);
    auto array = record_array<KoloZipExtent>(extents, count, 8);
    if (!array) return message(kAbiRange);
    std::vector<zip::MemberExtent> copy;
    copy.reserve(array->size());
    for (const auto& e : *array) copy.push_back({e.start, e.end});
    return message(zip::check_member_extents(copy));
  });
}

extern "C" uint8_t kolo_zip_size_check(uint64_t archive_size) { return zip::size_refused(archive_size); }

extern "C" uint8_t kolo_zip_range_check(uint64_t offset, uint64_t archive_size, uint64_t count) {
  return zip::range_refused(offset, archive_size, count);
}

extern "C" uint8_t kolo_zip_buffer_bound(uint64_t extra_total) { return zip::local_extra_refused(extra_total); }

extern "C" uint8_t kolo_zip_span_check(uint64_t data_end, uint64_t directory_offset) {
  return zip::descriptor_span_refused(data_end, directory_offset);
}
