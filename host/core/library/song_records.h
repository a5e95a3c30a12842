// Song records of scanned or single media files, and the CD+G companion of an
// audio file in its own directory.
#pragma once

#include "event/records.h"
#include "media/zip_inspection.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kolo::core {

// Parent UTF-8 text, one NUL byte, then the folded key of the file's stem.
std::string companionMapKey(const std::filesystem::path& path);

// The file name without its extension.
std::string pathStem(const std::filesystem::path& path);

// What a package check learned, so that building the record need not read
// the package again.
struct PackageFacts {
  SharedZipIdentity identity;  // karaoke ZIP packages
  std::string title;           // UltraStar songs
  std::string artist;
  bool ultraStar = false;
};

// The facts of a usable ".zip" or ".txt" package; nothing when it is not one.
std::optional<PackageFacts> checkKaraokePackage(const std::filesystem::path& path);
bool isAcceptedKaraokePackage(const std::filesystem::path& path);

SongRecord songRecordFromScan(int32_t id, const std::filesystem::path& path, const std::filesystem::path& companion,
                              const std::optional<PackageFacts>& facts = std::nullopt);
SongRecord songRecordFromFile(int32_t id, const std::filesystem::path& path, bool lookUpCompanion);

struct CdgCompanionLookup {
  int32_t status = 0;  // 0 none, 1 found, 2 ambiguous, 3 lookup failed
  std::string path;
};

inline constexpr uint64_t kCompanionLookupEntryLimit = 10000;

CdgCompanionLookup findCdgCompanion(const std::filesystem::path& path, const CancellationQuery& cancelled = {});
std::string cdgCompanionPath(const std::filesystem::path& path);
bool needsCdgCompanionCheck(bool pairsWithCdg, bool hasCdgPath, bool hasLyrics);

}  // namespace kolo::core
