// Artist and title from a karaoke file name (its stem without the provider
// tag), merged with the names of a song sidecar and cleaned for display.
#pragma once

#include "sidecar/song_sidecar.h"

#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

struct ArtistTitle {
  std::string artist;
  std::string title;

  friend bool operator==(const ArtistTitle&, const ArtistTitle&) = default;
};

// Controls, DEL and < > : " \ | ? * become spaces; cleaned; space runs become one.
std::string sanitizeNameField(std::string_view text);
ArtistTitle sanitizeArtistTitle(const ArtistTitle& names);

std::vector<std::string> splitTrimmed(std::string_view text, std::string_view separator);
std::string joinParts(const std::vector<std::string>& parts, size_t first, std::string_view separator);
ArtistTitle artistTitleFromParts(const std::vector<std::string>& parts, std::string_view separator);
ArtistTitle artistTitleFromName(std::string_view name);
ArtistTitle mergeSidecarNames(const ArtistTitle& fromName, const SongSidecar& sidecar);

}  // namespace kolo::core
