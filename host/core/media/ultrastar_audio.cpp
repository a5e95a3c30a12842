#include "media/ultrastar_audio.h"

#include "media/media_format.h"
#include "media/regular_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kTextLimit = 262144;
constexpr uint64_t kChunk = 65536;
constexpr uint64_t kAudioLimit = 268435456;
constexpr std::array<std::string_view, 6> kAudioTypes{".mp3", ".wav", ".flac", ".ogg", ".m4a", ".opus"};

[[noreturn]] void fail(const char* message) { throw std::invalid_argument(message); }

void checkCancelled(const CancellationQuery& cancelled) {
  if (cancelled && cancelled()) fail("UltraStar preparation cancelled");
}

bool notFound(int error) { return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG; }

// lstat; nothing for a missing entry, throws for any other failure.
std::optional<struct stat> linkStatus(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return st;
  const int error = errno;
  if (notFound(error)) return std::nullopt;
  throw fs::filesystem_error("symlink_status", path, std::error_code(error, std::generic_category()));
}

std::string readSongText(const fs::path& path, const CancellationQuery& cancelled) {
  const auto status = linkStatus(path);
  if (!status || !S_ISREG(status->st_mode)) fail("UltraStar must be a regular file");
  if (static_cast<uint64_t>(status->st_size) > kTextLimit) fail("UltraStar exceeds text limit");
  const auto file = RegularFile::open(path);
  if (!file) fail("Unable to read UltraStar");
  std::string text;
  std::array<uint8_t, kChunk> chunk{};
  for (;;) {
    checkCancelled(cancelled);
    const int64_t got = file->readAt(text.size(), chunk);
    if (got < 0) fail("Unable to read UltraStar");
    if (got == 0) return text;
    if (static_cast<uint64_t>(got) > kTextLimit - text.size()) fail("UltraStar exceeds text limit");
    text.append(reinterpret_cast<const char*>(chunk.data()), static_cast<size_t>(got));
  }
}

fs::path canonicalPath(const fs::path& path) {
  std::error_code error;
  fs::path result = fs::canonical(path, error);
  if (error) throw fs::filesystem_error("canonical", path, error);
  return result;
}

}  // namespace

PreparedUltraStar resolveUltraStarAudio(const fs::path& songTextPath, const CancellationQuery& cancelled) {
  checkCancelled(cancelled);
  PreparedUltraStar prepared;
  prepared.text = readSongText(songTextPath, cancelled);
  prepared.song = parseUltraStarLyrics(prepared.text);

  const fs::path folder = canonicalPath(songTextPath.has_parent_path() ? songTextPath.parent_path() : fs::path("."));
  std::string reference = prepared.song.audioReference;
  std::replace(reference.begin(), reference.end(), '\\', '/');
  const fs::path relative(reference);
  // A rooted reference can only lead outside the folder.
  if (relative.has_root_path()) fail("UltraStar audio escapes song directory");

  fs::path full = folder;
  for (const fs::path& component : relative) {
    checkCancelled(cancelled);
    full /= component;
    const auto status = linkStatus(full);
    if (status && S_ISLNK(status->st_mode)) fail("UltraStar audio cannot traverse symlinks");
  }
  const auto status = linkStatus(full);
  if (!status || !S_ISREG(status->st_mode)) fail("UltraStar audio is missing");

  const fs::path audio = canonicalPath(full);
  const fs::path inside = audio.lexically_relative(folder);
  if (inside.empty() || *inside.begin() == "..") fail("UltraStar audio escapes song directory");

  const std::string extension = asciiLower(pathExtension(audio));
  if (std::find(kAudioTypes.begin(), kAudioTypes.end(), extension) == kAudioTypes.end())
    fail("Unsupported UltraStar audio reference");

  const auto size = static_cast<uint64_t>(status->st_size);
  if (size < 1 || size > kAudioLimit) fail("UltraStar audio exceeds preload bounds");
  if (!RegularFile::open(audio)) fail("UltraStar audio is unreadable");
  checkCancelled(cancelled);
  prepared.audioPath = audio;
  return prepared;
}

}  // namespace kolo::core
