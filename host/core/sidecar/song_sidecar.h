// Song sidecar files ("kolo.song"): the JSON beside a media file that records
// its artist, title and media path, the venue favourite flag and the health of
// its audio and CD+G pair.
#pragma once

#include "event/records.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kolo::core {

struct SongSidecar {
  std::string artist;
  std::string songTitle;
  std::string mediaPath;
  std::string filePairHealth = "OK";  // "OK" or "BAD"
  bool venueFavorite = false;
  bool hasText = false;
};

inline constexpr uint64_t kSongSidecarMaxBytes = 1048576;

std::filesystem::path songSidecarPath(const std::filesystem::path& mediaPath);

// The defaults for a missing, unreadable, too large or foreign sidecar.
SongSidecar readSongSidecar(const std::filesystem::path& mediaPath, std::string_view expectedMediaPath);
SongSidecar readSongSidecarFile(const std::filesystem::path& sidecarPath, std::string_view expectedMediaPath);

bool isSongSidecarCurrent(const std::filesystem::path& sidecarPath, std::string_view expectedMediaPath);

// Refreshes the sidecar of a song with a CD+G companion; reports nothing.
// Only an absent file or an existing "kolo.song" document is ever replaced.
void writeSongSidecar(const SongRecord& record);

std::string escapeSidecarJson(std::string_view text);

}  // namespace kolo::core
