#include "native/utf8.h"
#include "unicode_fold/unicode_fold.h"
#include "zip_metadata/zip_bytes.h"
#include "zip_metadata/zip_metadata.h"

#include <map>
#include <algorithm>
#include <unordered_set>

namespace kolo::zip_metadata {
namespace {

using detail::le16;
using detail::le32;

constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralSize = 46;

bool unsafe_component(std::string_view c) {
  if (c.empty() || c == "." || c == ".." || c.back() == ' ' || c.back() == '.') return true;
  for (char ch : c) {
    const auto b = static_cast<uint8_t>(ch);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// Checks the parts of a name that do not depend on other entries.
std::string_view check_name(std::string_view name, uint16_t flags) {
  if (name.empty() || name.size() > kNameLimit || name.front() == '/' ||
      name.find_first_of(std::string_view(":\\\0", 3)) != std::string_view::npos) {
    return "Unsafe ZIP member name";
  }
  if (!native::utf8_valid(name)) return "Invalid ZIP filename encoding";
  if ((flags & (1 << 11)) == 0) {
    for (char ch : name) {
      if (static_cast<uint8_t>(ch) >= 0x80) return "Legacy ZIP filenames require explicit decoding";
    }
  }
  std::string_view rest = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
  while (true) {
    const size_t slash = rest.find('/');
    if (unsafe_component(rest.substr(0, slash))) return "Unsafe ZIP path component";
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  return {};
}

}  // namespace

Checked<EndLocation> locate_end_record(std::span<const uint8_t> tail, uint64_t archive_size) {
  if (archive_size < kEndRecordSize || archive_size > kArchiveLimit ||
      tail.size() != std::min(archive_size, kTailLimit)) {
    return {{}, "Invalid ZIP end-record buffer/size"};
  }
  for (size_t j = 0; j + kEndRecordSize <= tail.size(); ++j) {
    const size_t at = tail.size() - kEndRecordSize - j;
    if (le32(tail, at) != kEndSignature || le16(tail, at + 20) != j) continue;
    const uint16_t disk = le16(tail, at + 4);
    const uint16_t directory_disk = le16(tail, at + 6);
    const uint16_t disk_entries = le16(tail, at + 8);
    const uint16_t entries = le16(tail, at + 10);
    const uint32_t size = le32(tail, at + 12);
    const uint32_t offset = le32(tail, at + 16);
    if (offset == 0xFFFFFFFF || size == 0xFFFFFFFF || entries == 0xFFFF || disk != 0 ||
        directory_disk != 0 || disk_entries != entries) {
      return {{}, "Split/ZIP64 archive is unsupported"};
    }
    if (entries < 2 || entries > 4096 || size < 1 || size > kDirectoryLimit ||
        uint64_t{offset} + size + kEndRecordSize + j != archive_size) {
      return {{}, "Invalid ZIP end-record directory geometry"};
    }
    return {{offset, size, entries}, {}};
  }
  return {{}, "ZIP end record is missing or truncated"};
}

Checked<KaraokeZipDirectory> read_directory(std::span<const uint8_t> directory, uint64_t directory_offset,
                                            uint64_t archive_size, uint64_t entry_count,
                                            uint64_t audio_limit, uint64_t graphics_limit) {
  using Result = Checked<KaraokeZipDirectory>;
  if (archive_size > kArchiveLimit || directory.empty() || directory.size() > kDirectoryLimit ||
      directory_offset > archive_size || directory.size() > archive_size - directory_offset ||
      entry_count < 2 || entry_count > 4096) {
    return Result{{}, "ZIP directory exceeds package bounds"};
  }
  KaraokeZipDirectory result;
  result.members.reserve(static_cast<size_t>(entry_count));
  std::unordered_set<std::string> folded_names;
  std::unordered_set<uint32_t> offsets;
  std::map<std::string, std::vector<size_t>> audio, graphics;
  uint64_t expanded = 0;
  size_t at = 0;
  for (uint64_t index = 0; index < entry_count; ++index) {
    const size_t left = directory.size() - at;
    if (left < kCentralSize || le32(directory, at) != kCentralSignature) {
      return Result{{}, "Invalid ZIP directory signature/count"};
    }
    const auto entry = directory.subspan(at);
    const uint16_t version = le16(entry, 6);
    const uint16_t flags = le16(entry, 8);
    const uint16_t method = le16(entry, 10);
    const uint32_t crc = le32(entry, 16);
    const uint32_t compressed = le32(entry, 20);
    const uint32_t uncompressed = le32(entry, 24);
    const size_t name_length = le16(entry, 28);
    const size_t extra_length = le16(entry, 30);
    const size_t comment_length = le16(entry, 32);
    const uint16_t start_disk = le16(entry, 34);
    const uint32_t mode = le32(entry, 38) >> 16;
    const uint32_t local_offset = le32(entry, 42);
    const size_t entry_size = kCentralSize + name_length + extra_length + comment_length;
    if (entry_size > left) return Result{{}, "Truncated ZIP directory entry"};
    const auto name_bytes = entry.subspan(kCentralSize, name_length);
    const std::string_view name(reinterpret_cast<const char*>(name_bytes.data()), name_bytes.size());

    if (auto e = detail::walk_extra_field(entry.subspan(kCentralSize + name_length, extra_length));
        !e.empty()) {
      return Result{{}, e};
    }
    const uint16_t allowed = method == 0 ? 0x0808 : 0x080E;  // bits 3, 11 (+1, 2 for deflate)
    if (version > 20 || (method != 0 && method != 8) || (flags & ~allowed) != 0 || start_disk != 0 ||
        compressed == 0xFFFFFFFF || uncompressed == 0xFFFFFFFF || local_offset == 0xFFFFFFFF) {
      return Result{{}, "Unsupported ZIP method/flags/disk/ZIP64"};
    }
    if (auto e = check_name(name, flags); !e.empty()) return Result{{}, e};
    std::string folded = unicode_fold::fold_text(name);
    if (!folded_names.insert(folded).second || !offsets.insert(local_offset).second) {
      return Result{{}, "Duplicate ZIP member identity"};
    }
    const bool is_directory = name.back() == '/';
    if ((mode & (is_directory ? 0xB000u : 0x7000u)) != 0) {
      return Result{{}, "ZIP symlink or special member is unsupported"};
    }
    if (uint64_t{local_offset} + 30 + name_length + compressed > directory_offset) {
      return Result{{}, "ZIP member extent overlaps directory"};
    }
    if (method == 0 && compressed != uncompressed) return Result{{}, "Stored ZIP size mismatch"};
    expanded += uncompressed;
    if (expanded > kArchiveLimit) return Result{{}, "ZIP expanded size exceeds limit"};
    if (is_directory && (compressed != 0 || uncompressed != 0)) {
      return Result{{}, "Nonempty ZIP directory member"};
    }
    const size_t member_index = result.members.size();
    result.members.push_back({std::string(name), crc, compressed, uncompressed, local_offset, method, flags});
    if (!is_directory) {
      const size_t dot = folded.rfind('.');
      const std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(folded).substr(dot + 1);
      if (ext == "mp3" || ext == "cdg") {
        if (uncompressed == 0) return Result{{}, "Empty karaoke ZIP member"};
        auto& map = ext == "mp3" ? audio : graphics;
        map[folded.substr(0, dot)].push_back(member_index);
      }
    }
    at += entry_size;
  }
  if (at != directory.size()) return Result{{}, "ZIP directory count/size mismatch"};

  bool chosen = false;
  for (const auto& [stem, audio_members] : audio) {
    const auto match = graphics.find(stem);
    if (match == graphics.end()) continue;
    if (chosen || audio_members.size() > 1 || match->second.size() > 1) {
      return Result{{}, "Ambiguous MP3+G ZIP pairs"};
    }
    chosen = true;
    result.audio_index = audio_members.front();
    result.graphics_index = match->second.front();
  }
  if (!chosen) return Result{{}, "ZIP has no matched MP3/CDG pair"};
  if (result.members[result.audio_index].uncompressed_size > audio_limit) {
    return Result{{}, "ZIP audio exceeds the 256 MiB playback input limit"};
  }
  if (result.members[result.graphics_index].uncompressed_size > graphics_limit) {
    return Result{{}, "ZIP graphics exceeds the 64 MiB CDG input limit"};
  }
  return Result{std::move(result), {}};
}

}  // namespace kolo::zip_metadata
