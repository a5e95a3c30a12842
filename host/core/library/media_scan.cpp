#include "library/media_scan.h"

#include "library/song_records.h"
#include "media/media_format.h"
#include "media/regular_file.h"
#include "native/utf8.h"
#include "settings/parameter_checks.h"
#include "sidecar/song_sidecar.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* message, const fs::path& path, int error) {
  throw fs::filesystem_error(message, path, std::error_code(error != 0 ? error : EIO, std::generic_category()));
}

// The UTF-16 code unit that leads the encoding of a code point, and the one after it.
uint32_t leadUnit(uint32_t cp) { return cp < 0x10000 ? cp : 0xD800 + ((cp - 0x10000) >> 10); }
uint32_t trailUnit(uint32_t cp) { return cp < 0x10000 ? 0 : 0xDC00 + ((cp - 0x10000) & 0x3FF); }

// Decodes one code point of valid UTF-8 and advances.
uint32_t nextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(text[k])); };
  const uint32_t b0 = byte(i);
  size_t length = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
  if (i + length > text.size()) length = 1;
  uint32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += length;
  return cp;
}

int compareElement(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const uint32_t x = nextCodePoint(a, i);
    const uint32_t y = nextCodePoint(b, j);
    if (x == y) continue;
    if (leadUnit(x) != leadUnit(y)) return leadUnit(x) < leadUnit(y) ? -1 : 1;
    return trailUnit(x) < trailUnit(y) ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::string_view nextElement(std::string_view path, size_t& i) {
  while (i < path.size() && path[i] == '/') ++i;
  const size_t start = i;
  while (i < path.size() && path[i] != '/') ++i;
  return path.substr(start, i - start);
}

struct PendingDirectory {
  fs::path path;
  uint64_t depth = 0;
};

class Scan {
 public:
  explicit Scan(const MediaScanLimits& limits) : limits_(limits) {}

  std::vector<SongRecord> run(const fs::path& folder) {
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) throw fs::filesystem_error("Could not resolve media folder", folder, error);
    struct stat st {};
    if (::stat(root.c_str(), &st) != 0) fail("Media folder is not a directory", root, errno);
    if (!S_ISDIR(st.st_mode)) fail("Media folder is not a directory", root, ENOTDIR);

    std::vector<PendingDirectory> pending;
    pending.reserve(256);
    pending.push_back({root, 0});
    for (size_t next = 0; next < pending.size(); ++next) {
      const uint64_t depth = pending[next].depth;
      const fs::path directory = pending[next].path;
      for (MediaDirectoryEntry& entry : listMediaDirectory(directory)) visit(std::move(entry), depth, pending);
    }
    return records();
  }

 private:
  void visit(MediaDirectoryEntry entry, uint64_t parentDepth, std::vector<PendingDirectory>& pending) {
    if (!countBelowLimit(entries_, limits_.maxEntries))
      fail("Media folder exceeded the safe entry limit", entry.path, EOVERFLOW);
    ++entries_;
    if (entry.isReparsePoint) return;
    if (entry.isDirectory) {
      switch (mediaScanAdmission(parentDepth + 1, limits_.maxDepth, directories_, limits_.maxDirectories)) {
        case KOLO_SCAN_ADMITTED: break;
        case KOLO_SCAN_TOO_DEEP: fail("Media folder nesting exceeded the safe depth limit", entry.path, EOVERFLOW);
        case KOLO_SCAN_DIRECTORY_LIMIT: fail("Media folder exceeded the safe directory limit", entry.path, EOVERFLOW);
        default: fail("Media folder exceeded a safe traversal limit", entry.path, EOVERFLOW);
      }
      ++directories_;
      pending.push_back({std::move(entry.path), parentDepth + 1});
      return;
    }
    if (!entry.isRegularFile) return;
    const std::string extension = asciiLower(pathExtension(entry.path));
    std::optional<PackageFacts> facts;
    bool song = false;
    if (extension == ".zip" || extension == ".txt") {
      facts = checkKaraokePackage(entry.path);
      song = facts.has_value();
    } else {
      song = hasMediaExtension(entry.path) || looksLikeMp4(entry.path) || looksLikeMp3(entry.path);
    }
    if (song) {
      if (!countBelowLimit(songs_.size(), limits_.maxSongs))
        fail("Media folder exceeded the safe song limit", entry.path, EOVERFLOW);
      if (facts) facts_.emplace(entry.path.native(), std::move(*facts));
      songs_.push_back(std::move(entry.path));
      return;
    }
    if (hasCdgExtension(entry.path) || looksLikeCdg(entry.path)) {
      auto [it, inserted] = companions_.try_emplace(companionMapKey(entry.path), entry.path);
      if (!inserted) it->second.clear();
    }
  }

  std::vector<SongRecord> records() {
    std::sort(songs_.begin(), songs_.end(),
              [](const fs::path& a, const fs::path& b) { return pathOrderLess(a.native(), b.native()); });
    std::vector<SongRecord> result;
    result.reserve(songs_.size());
    int32_t id = 0;
    for (const fs::path& song : songs_) {
      fs::path companion;
      const std::string extension = asciiLower(pathExtension(song));
      if (extension != ".zip") {
        const auto it = companions_.find(companionMapKey(song));
        if (it != companions_.end()) companion = it->second;
      }
      const auto facts = facts_.find(song.native());
      result.push_back(songRecordFromScan(++id, song, companion,
                                          facts == facts_.end() ? std::nullopt : std::optional(facts->second)));
      writeSongSidecar(result.back());
    }
    return result;
  }

  const MediaScanLimits& limits_;
  uint64_t entries_ = 0;
  uint64_t directories_ = 1;
  std::vector<fs::path> songs_;
  std::unordered_map<std::string, PackageFacts> facts_;
  std::unordered_map<std::string, fs::path> companions_;
};

}  // namespace

bool pathOrderLess(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  for (;;) {
    const std::string_view x = nextElement(a, i);
    const std::string_view y = nextElement(b, j);
    if (x.empty() || y.empty()) return x.empty() && !y.empty();
    if (const int order = compareElement(x, y); order != 0) return order < 0;
  }
}

std::vector<MediaDirectoryEntry> listMediaDirectory(const fs::path& directory) {
  const DirectoryStream stream = openDirectory(directory);
  if (!stream) {
    if (errno == ENOENT) return {};
    fail("Could not open media folder", directory, errno);
  }
  std::vector<MediaDirectoryEntry> entries;
  for (;;) {
    errno = 0;
    const dirent* item = ::readdir(stream.get());
    if (item == nullptr) {
      if (errno != 0) fail("Media folder changed or became unreadable during scan", directory, errno);
      break;
    }
    const std::string_view name = item->d_name;
    if (name == "." || name == "..") continue;
    MediaDirectoryEntry entry;
    entry.path = directory / name;
    if (!native::utf8_valid(name)) fail("Media file name is not valid UTF-8", entry.path, EILSEQ);
    unsigned char type = item->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(::dirfd(stream.get()), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        fail("Media folder changed or became unreadable during scan", entry.path, errno);
      type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    entry.isReparsePoint = type == DT_LNK;
    entry.isDirectory = type == DT_DIR;
    entry.isRegularFile = type == DT_REG;
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const MediaDirectoryEntry& a, const MediaDirectoryEntry& b) {
    return pathOrderLess(a.path.native(), b.path.native());
  });
  return entries;
}

int32_t mediaScanAdmission(uint64_t depth, uint64_t maximumDepth, uint64_t directoryCount,
                           uint64_t maximumDirectories) {
  return kolo_media_scan_admission(depth, maximumDepth, directoryCount, maximumDirectories);
}

bool countBelowLimit(uint64_t count, uint64_t limit) { return kolo_count_below_limit(count, limit) != 0; }

std::vector<SongRecord> collectMediaFolderSongs(const fs::path& folder, const MediaScanLimits& limits) {
  return Scan(limits).run(folder);
}

}  // namespace kolo::core
