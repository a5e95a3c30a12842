// Builds small ZIP archives in memory, and runs the whole inspection over one
// the way the players do: size, end record, directory, three stages per
// member, extents.
#pragma once

#include "zip_metadata/zip_entries.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kolo::zip_test {

struct Entry {
  std::string name;
  std::string data = "data";
  uint16_t method = 0;
  uint16_t flags = 0x0800;
  uint16_t version = 20;
  uint32_t crc = 0x12345678;
  uint32_t external = 0;
  std::optional<uint32_t> uncompressed;  // default: data size
  std::optional<uint32_t> compressed;    // default: data size
  std::optional<uint32_t> local_offset;  // default: where the header goes
  std::string central_extra;
  std::string local_extra;
  std::optional<std::string> local_name;  // default: name
  bool descriptor_signature = true;       // with flag bit 3
};

inline void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

struct Archive {
  std::string bytes;
  uint32_t directory_offset = 0;
  uint32_t directory_size = 0;
  std::string directory() const { return bytes.substr(directory_offset, directory_size); }
};

inline Archive build(const std::vector<Entry>& entries, const std::string& comment = "") {
  Archive a;
  std::vector<uint32_t> offsets;
  for (const auto& e : entries) {
    offsets.push_back(static_cast<uint32_t>(a.bytes.size()));
    const uint32_t comp = e.compressed.value_or(static_cast<uint32_t>(e.data.size()));
    const uint32_t uncomp = e.uncompressed.value_or(static_cast<uint32_t>(e.data.size()));
    const bool descriptor = (e.flags & 8) != 0;
    const std::string& local_name = e.local_name ? *e.local_name : e.name;
    std::string& s = a.bytes;
    put32(s, 0x04034B50);
    put16(s, e.version);
    put16(s, e.flags);
    put16(s, e.method);
    put32(s, 0);
    put32(s, descriptor ? 0 : e.crc);
    put32(s, descriptor ? 0 : comp);
    put32(s, descriptor ? 0 : uncomp);
    put16(s, static_cast<uint32_t>(local_name.size()));
    put16(s, static_cast<uint32_t>(e.local_extra.size()));
    s += local_name + e.local_extra + e.data;
    if (descriptor) {
      if (e.descriptor_signature) put32(s, 0x08074B50);
      put32(s, e.crc);
      put32(s, comp);
      put32(s, uncomp);
    }
  }
  a.directory_offset = static_cast<uint32_t>(a.bytes.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    std::string& s = a.bytes;
    put32(s, 0x02014B50);
    put16(s, 0x031E);
    put16(s, e.version);
    put16(s, e.flags);
    put16(s, e.method);
    put32(s, 0);
    put32(s, e.crc);
    put32(s, e.compressed.value_or(static_cast<uint32_t>(e.data.size())));
    put32(s, e.uncompressed.value_or(static_cast<uint32_t>(e.data.size())));
    put16(s, static_cast<uint32_t>(e.name.size()));
    put16(s, static_cast<uint32_t>(e.central_extra.size()));
    put16(s, 0);
    put16(s, 0);
    put16(s, 0);
    put32(s, e.external);
    put32(s, e.local_offset.value_or(offsets[i]));
    s += e.name + e.central_extra;
  }
  a.directory_size = static_cast<uint32_t>(a.bytes.size()) - a.directory_offset;
  put32(a.bytes, 0x06054B50);
  put16(a.bytes, 0);
  put16(a.bytes, 0);
  put16(a.bytes, static_cast<uint32_t>(entries.size()));
  put16(a.bytes, static_cast<uint32_t>(entries.size()));
  put32(a.bytes, a.directory_size);
  put32(a.bytes, a.directory_offset);
  put16(a.bytes, static_cast<uint32_t>(comment.size()));
  a.bytes += comment;
  return a;
}

inline const uint8_t* u8(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

struct Inspection {
  Inspection(std::string e, std::string a = {}, std::string g = {})
      : error(std::move(e)), audio(std::move(a)), graphics(std::move(g)) {}
  std::string error;  // empty when the package passes
  std::string audio;
  std::string graphics;
};

inline std::string text(KoloZipMessage m) { return std::string(m.data, m.length); }

inline Inspection inspect(const std::string& file) {
  const uint64_t size = file.size();
  if (kolo_zip_size_check(size)) return {"ZIP file size exceeds bounds"};
  const uint64_t tail_length = size < 65557 ? size : 65557;
  const std::string tail = file.substr(size - tail_length);
  KoloZipLocation location{};
  if (auto m = kolo_zip_locate_end_record(u8(tail), tail.size(), size, &location); m.length) return {text(m)};
  const std::string directory = file.substr(location.directory_offset, location.directory_size);
  KoloZipDirectoryResult result{};
  std::unique_ptr<KoloZipDirectory, void (*)(KoloZipDirectory*)> record(
      kolo_zip_directory_read(u8(directory), directory.size(), location.directory_offset, size,
                              location.entry_count, 0x10000000, 0x4000000, &result),
      kolo_zip_directory_free);
  if (!record) return {std::string(result.message, result.message_length)};
  uint64_t extra_total = 0;
  std::vector<KoloZipExtent> extents;
  const uint64_t region_end = location.directory_offset;
  for (uint64_t i = 0; i < result.member_count; ++i) {
    const KoloZipMember& m = result.members[i];
    KoloZipLocalPlan plan{};
    if (kolo_zip_range_check(m.local_header_offset, size, 30)) return {"ZIP read exceeds file bounds"};
    const std::string header = file.substr(m.local_header_offset, 30);
    const KoloZipView header_view{u8(header), header.size()};
    if (auto e = kolo_zip_inspect_stage(0, &m, &header_view, nullptr, nullptr, nullptr, region_end, extra_total,
                                        &plan);
        e.length) {
      return {text(e)};
    }
    extra_total += plan.local_extra_length;
    if (kolo_zip_buffer_bound(extra_total)) return {"ZIP local extra fields exceed metadata limit"};
    const std::string name = file.substr(m.local_header_offset + 30, plan.local_name_length);
    const std::string extra = file.substr(m.local_header_offset + 30 + plan.local_name_length, plan.local_extra_length);
    const KoloZipView name_view{u8(name), name.size()}, extra_view{u8(extra), extra.size()};
    if (auto e = kolo_zip_inspect_stage(1, &m, nullptr, &name_view, &extra_view, nullptr, region_end, extra_total,
                                        &plan);
        e.length) {
      return {text(e)};
    }
    std::string descriptor;
    const uint64_t data_end = uint64_t{plan.data_offset} + m.compressed_size;
    if (m.flags & 8) {
      if (kolo_zip_span_check(data_end, region_end)) return {"Truncated ZIP data descriptor"};
      descriptor = file.substr(data_end, std::min<uint64_t>(16, region_end - data_end));
    }
    const KoloZipView descriptor_view{u8(descriptor), descriptor.size()};
    if (auto e = kolo_zip_inspect_stage(2, &m, nullptr, nullptr, nullptr, &descriptor_view, region_end,
                                        extra_total, &plan);
        e.length) {
      return {text(e)};
    }
    extents.push_back({m.local_header_offset, plan.end_offset});
  }
  if (auto e = kolo_zip_member_extents_check(extents.data(), extents.size()); e.length) return {text(e)};
  auto name_of = [&](uint64_t i) {
    return std::string(reinterpret_cast<const char*>(result.members[i].name), result.members[i].name_length);
  };
  return {"", name_of(result.audio_index), name_of(result.graphics_index)};
}

}  // namespace kolo::zip_test
