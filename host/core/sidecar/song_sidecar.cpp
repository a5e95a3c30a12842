#include "sidecar/song_sidecar.h"

#include "lyrics/lyric_views.h"
#include "media/media_format.h"
#include "media/regular_file.h"
#include "text_boundary/text_boundary.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readSidecarBytes(const fs::path& sidecarPath) {
  const auto file = RegularFile::open(sidecarPath);
  if (!file) return std::nullopt;
  return file->readAll(kSongSidecarMaxBytes);
}

std::optional<std::string> stringMember(std::string_view document, std::string_view name) {
  const auto token = jsonTokenRanges(document, name);
  if (!token || token->empty() || token->front() != '"') return std::nullopt;
  return decodeJsonString(*token);
}

// An existing file is replaced only when it is one of our own documents.
bool replaceable(const fs::path& sidecarPath) {
  struct stat st {};
  if (::lstat(sidecarPath.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode)) return false;
  const auto document = readSidecarBytes(sidecarPath);
  if (!document) return false;
  return stringMember(*document, "schema") == "kolo.song";
}

bool parentIsDirectory(const fs::path& sidecarPath) {
  if (!sidecarPath.has_parent_path()) return true;
  struct stat st {};
  return ::stat(sidecarPath.parent_path().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string document(const SongRecord& record, const SongSidecar& existing) {
  std::string text = "{\n  \"schema\": \"kolo.song\",\n  \"version\": 1,\n";
  text += "  \"artist\": \"" + escapeSidecarJson(record.artist) + "\",\n";
  text += "  \"songTitle\": \"" + escapeSidecarJson(record.title) + "\",\n";
  text += "  \"mediaPath\": \"" + escapeSidecarJson(record.path) + "\",\n";
  text += std::string("  \"venueFavorite\": ") + (existing.venueFavorite ? "true" : "false") + ",\n";
  text += "  \"filePairHealth\": \"" + existing.filePairHealth + "\"\n}\n";
  return text;
}

// A new file beside the sidecar that nobody else can have planted.
int createTemporary(const fs::path& sidecarPath, fs::path& temporary) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = sidecarPath;
    temporary += ".tmp." + std::to_string(random());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

}  // namespace

fs::path songSidecarPath(const fs::path& mediaPath) {
  const std::string extension = pathExtension(mediaPath);
  std::string name = mediaPath.filename().string();
  name.resize(name.size() - extension.size());
  return mediaPath.parent_path() / (name + ".json");
}

SongSidecar readSongSidecarFile(const fs::path& sidecarPath, std::string_view expectedMediaPath) {
  const auto bytes = readSidecarBytes(sidecarPath);
  if (!bytes) return {};
  const SongSidecarProjection projection = songSidecarProjection(*bytes, expectedMediaPath);
  SongSidecar sidecar;
  sidecar.artist = projection.artist;
  sidecar.songTitle = projection.songTitle;
  sidecar.mediaPath = projection.mediaPath;
  sidecar.filePairHealth = projection.filePairBad ? "BAD" : "OK";
  sidecar.venueFavorite = projection.venueFavorite;
  sidecar.hasText = projection.hasText;
  return sidecar;
}

SongSidecar readSongSidecar(const fs::path& mediaPath, std::string_view expectedMediaPath) {
  return readSongSidecarFile(songSidecarPath(mediaPath), expectedMediaPath);
}

bool isSongSidecarCurrent(const fs::path& sidecarPath, std::string_view expectedMediaPath) {
  const auto bytes = readSidecarBytes(sidecarPath);
  if (!bytes) return false;
  const auto mediaPath = stringMember(*bytes, "mediaPath");
  if (!mediaPath || *mediaPath != expectedMediaPath) return false;
  for (std::string_view member : {"schema", "version", "filePairHealth", "venueFavorite"})
    if (!jsonTokenRanges(*bytes, member)) return false;
  return true;
}

void writeSongSidecar(const SongRecord& record) {
  if (record.cdgPath.empty()) return;
  const fs::path sidecarPath = songSidecarPath(record.path);
  const SongSidecar existing = readSongSidecarFile(sidecarPath, record.path);
  if (isSongSidecarCurrent(sidecarPath, record.path) || !replaceable(sidecarPath)) return;
  if (!parentIsDirectory(sidecarPath)) return;
  fs::path temporary;
  const int fd = createTemporary(sidecarPath, temporary);
  if (fd < 0) return;
  const bool written = writeAll(fd, document(record, existing));
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), sidecarPath.c_str()) != 0) ::unlink(temporary.c_str());
}

std::string escapeSidecarJson(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return out;
}

}  // namespace kolo::core
