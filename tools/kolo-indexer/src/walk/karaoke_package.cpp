#include "walk/karaoke_package.h"

#include "walk/file_access.h"
#include "zip_metadata/zip_metadata.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::indexer {

namespace zm = kolo::zip_metadata;

namespace {

constexpr uint64_t kAudioLimit = 268435456;
constexpr uint64_t kGraphicsLimit = 67108864;


// Exactly `length` bytes at `offset`, or the reason.
std::optional<std::vector<uint8_t>> read_bounded(int fd, uint64_t offset, uint64_t length,
                                                 uint64_t size, std::string& reason) {
  if (offset > size || size - offset < length) {
    reason = "ZIP read exceeds bounds";
    return std::nullopt;
  }
  auto bytes = read_exact_at(fd, offset, static_cast<size_t>(length));
  if (!bytes) reason = errno ? std::strerror(errno) : "Unexpected end of file";
  return bytes;
}

}  // namespace

std::optional<std::string> check_karaoke_package(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::string(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return std::string("ZIP must be a regular non-symlink file");
  uint64_t size = 0;
  auto fd = open_regular(path, &size);
  if (!fd) return std::string("ZIP must be a regular non-symlink file");
  if (size < 22 || size > 536870912) return std::string("ZIP size exceeds bounds");
  std::string reason;
  const uint64_t tail_size = std::min<uint64_t>(size, zm::kTailLimit);
  auto tail = read_bounded(fd->get(), size - tail_size, tail_size, size, reason);
  if (!tail) return reason;
  auto end = zm::locate_end_record(*tail, size);
  if (!end.ok()) return std::string(end.error);
  auto directory_bytes =
      read_bounded(fd->get(), end.value.directory_offset, end.value.directory_size, size, reason);
  if (!directory_bytes) return reason;
  auto directory = zm::read_directory(*directory_bytes, end.value.directory_offset, size,
                                      end.value.entry_count, kAudioLimit, kGraphicsLimit);
  if (!directory.ok()) return std::string(directory.error);
  const uint64_t region_end = end.value.directory_offset;
  uint64_t extra_total = 0;
  std::vector<zm::MemberExtent> extents;
  for (const auto& member : directory.value.members) {
    auto header = read_bounded(fd->get(), member.local_header_offset, 30, size, reason);
    if (!header) return reason;
    auto local = zm::check_local_header(member, *header, region_end);
    if (!local.ok()) return std::string(local.error);
    auto name = read_bounded(fd->get(), uint64_t{member.local_header_offset} + 30,
                             local.value.name_length, size, reason);
    if (!name) return reason;
    extra_total += local.value.extra_length;
    if (extra_total > zm::kLocalExtraLimit) return std::string("ZIP local extra fields exceed metadata limit");
    auto extra = read_bounded(fd->get(), uint64_t{member.local_header_offset} + 30 + local.value.name_length,
                              local.value.extra_length, size, reason);
    if (!extra) return reason;
    const auto fields = zm::check_local_fields(member, local.value, *name, *extra, extra_total);
    if (!fields.empty()) return std::string(fields);
    std::vector<uint8_t> descriptor;
    if (member.flags & 0x0008) {
      const uint64_t data_end = uint64_t{local.value.data_offset} + member.compressed_size;
      if (data_end > region_end || region_end - data_end < 12) return std::string("Truncated ZIP data descriptor");
      auto bytes = read_bounded(fd->get(), data_end, std::min<uint64_t>(16, region_end - data_end), size, reason);
      if (!bytes) return reason;
      descriptor = std::move(*bytes);
    }
    auto member_end = zm::check_data_descriptor(member, local.value.data_offset, region_end, descriptor);
    if (!member_end.ok()) return std::string(member_end.error);
    extents.push_back({member.local_header_offset, member_end.value});
  }
  const auto overlap = zm::check_member_extents(extents);
  if (!overlap.empty()) return std::string(overlap);
  return std::nullopt;
}

}  // namespace kolo::indexer
