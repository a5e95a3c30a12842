#include "library/song_records.h"

#include "karaoke_provider/provider_code.h"
#include "media/media_format.h"
#include "media/regular_file.h"
#include "media/ultrastar_audio.h"
#include "media/zip_identity.h"
#include "names/artist_title.h"
#include "sidecar/song_sidecar.h"
#include "text_boundary/text_boundary.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::core {
namespace {

namespace fs = std::filesystem;

std::string headerValue(const LyricTimelineData& song, const char* tag) {
  const auto it = song.metadata.find(tag);
  return it == song.metadata.end() ? std::string() : it->second;
}

PackageFacts ultraStarFacts(const fs::path& path) {
  const PreparedUltraStar prepared = resolveUltraStarAudio(path, {});
  return PackageFacts{nullptr, headerValue(prepared.song, "TITLE"), headerValue(prepared.song, "ARTIST"), true};
}

bool isUltraStarPath(const fs::path& path) { return asciiLower(pathExtension(path)) == ".txt"; }

// Shared by both builders: everything but the path text and the companion.
SongRecord buildRecord(int32_t id, const fs::path& path, std::string recordPath, const std::string& stem,
                       std::string cdgPath, const std::optional<PackageFacts>& facts) {
  const auto tag = providerTagOfFileName(stem);
  const SongSidecar sidecar = readSongSidecar(path, recordPath);
  const ArtistTitle names = mergeSidecarNames(artistTitleFromName(tag.name), sidecar);
  SongRecord record;
  record.id = id;
  record.path = std::move(recordPath);
  record.title = names.title.empty() ? stem : names.title;
  record.artist = names.artist;
  record.format = songFormatText(path);
  record.karaokeProvider = tag.code;
  if (isUltraStarPath(path)) {
    const PackageFacts star = facts && facts->ultraStar ? *facts : ultraStarFacts(path);
    record.title = star.title;
    record.artist = star.artist;
    record.format = "ultrastar";
  } else {
    record.cdgPath = std::move(cdgPath);
  }
  record.archiveIdentity = facts && facts->identity ? facts->identity : readKaraokeZipIdentity(path);
  return record;
}

bool looksLikeCompanion(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return hasCdgExtension(path) || looksLikeCdg(path);
}

}  // namespace

std::string pathStem(const fs::path& path) {
  std::string name = path.filename().string();
  name.resize(name.size() - pathExtension(path).size());
  return name;
}

std::string companionMapKey(const fs::path& path) {
  std::string key = path.parent_path().string();
  key.push_back('\0');
  key += companionKey(pathStem(path));
  return key;
}

std::optional<PackageFacts> checkKaraokePackage(const fs::path& path) {
  try {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto format = mediaFormatForPath(path);
    if (!format) return std::nullopt;
    if (format->packageKind == 2) return ultraStarFacts(path);
    if (format->packageKind == 1) return PackageFacts{zipIdentityOf(inspectZipFile(path, {})), {}, {}, false};
    return PackageFacts{};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool isAcceptedKaraokePackage(const fs::path& path) { return checkKaraokePackage(path).has_value(); }

SongRecord songRecordFromScan(int32_t id, const fs::path& path, const fs::path& companion,
                              const std::optional<PackageFacts>& facts) {
  const fs::path normal = path.lexically_normal();
  return buildRecord(id, path, normal.string(), pathStem(path),
                     companion.empty() ? std::string() : companion.lexically_normal().string(), facts);
}

SongRecord songRecordFromFile(int32_t id, const fs::path& path, bool lookUpCompanion) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  if (error) resolved = path;
  // The name as the caller wrote it, with either separator.
  std::string name = path.string();
  std::replace(name.begin(), name.end(), '\\', '/');
  name.erase(0, name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0) name.resize(dot);
  const std::string companion =
      lookUpCompanion && !isUltraStarPath(resolved) ? findCdgCompanion(resolved).path : std::string();
  return buildRecord(id, resolved, resolved.string(), name, companion, std::nullopt);
}

CdgCompanionLookup findCdgCompanion(const fs::path& path, const CancellationQuery& cancelled) {
  const std::string extension = asciiLower(pathExtension(path));
  if (extension == ".zip" || extension == ".txt") return {};
  const std::string songKey = companionKey(pathStem(path));
  const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const DirectoryStream directory = openDirectory(parent);
  if (!directory) return {3, {}};
  uint64_t entries = 0;
  std::optional<fs::path> candidate;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      if (errno != 0) return {3, {}};
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if ((cancelled && cancelled()) || ++entries > kCompanionLookupEntryLimit) return {3, {}};
    const fs::path entryPath = parent / name;
    try {
      if (companionKey(pathStem(entryPath)) != songKey || !looksLikeCompanion(entryPath)) continue;
    } catch (const std::invalid_argument&) {
      continue;
    }
    if (candidate) return {2, {}};
    candidate = entryPath;
  }
  if (!candidate) return {};
  std::error_code error;
  const fs::path canonical = fs::canonical(*candidate, error);
  return {1, (error ? *candidate : canonical).string()};
}

std::string cdgCompanionPath(const fs::path& path) { return findCdgCompanion(path).path; }

bool needsCdgCompanionCheck(bool pairsWithCdg, bool hasCdgPath, bool hasLyrics) {
  return hasCdgPath || (pairsWithCdg && !hasLyrics);
}

}  // namespace kolo::core
