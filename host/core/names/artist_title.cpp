#include "names/artist_title.h"

#include "event/event_state.h"
#include "native_calls/boundary.h"
#include "media/media_format.h"

#include <array>

namespace kolo::core {
namespace {

constexpr std::array<std::string_view, 4> kStageOneSeparators{" - ", " -- ", " / ", " | "};
constexpr std::array<std::string_view, 2> kStageThreeSeparators{"_", "-"};
constexpr std::string_view kBy = " by ";

bool forbiddenInName(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::string_view("<>:\"\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string sanitizeNameField(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (forbiddenInName(static_cast<unsigned char>(c))) c = ' ';
  out = cleanText(std::move(out));
  collapseSpaces(out);
  return out;
}

ArtistTitle sanitizeArtistTitle(const ArtistTitle& names) {
  return {sanitizeNameField(names.artist), sanitizeNameField(names.title)};
}

std::vector<std::string> splitTrimmed(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(cleanText(text.substr(start, at - start)));
    start = at + separator.size();
  }
  parts.push_back(cleanText(text.substr(start)));
  return parts;
}

std::string joinParts(const std::vector<std::string>& parts, size_t first, std::string_view separator) {
  std::string joined;
  for (size_t i = first; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += parts[i];
  }
  return cleanText(std::move(joined));
}

ArtistTitle artistTitleFromParts(const std::vector<std::string>& parts, std::string_view separator) {
  if (parts.size() < 2) return {};
  const bool coded = parts.size() >= 3 && isTrackCode(cleanText(parts[0]));
  ArtistTitle names = coded ? ArtistTitle{cleanText(parts[1]), joinParts(parts, 2, separator)}
                            : ArtistTitle{cleanText(parts[0]), joinParts(parts, 1, separator)};
  if (names.artist.empty() || names.title.empty()) return {};
  return names;
}

ArtistTitle artistTitleFromName(std::string_view name) {
  const std::string text = cleanText(name);
  if (text.empty()) return {};
  for (std::string_view separator : kStageOneSeparators) {
    const ArtistTitle names = artistTitleFromParts(splitTrimmed(text, separator), separator);
    if (!names.title.empty()) return sanitizeArtistTitle(names);
  }
  if (text.size() >= kBy.size()) {
    const size_t at = asciiLower(text).find(kBy);
    if (at != std::string::npos) {
      const ArtistTitle names{cleanText(std::string_view(text).substr(at + kBy.size())),
                              cleanText(std::string_view(text).substr(0, at))};
      if (!names.artist.empty() && !names.title.empty()) return sanitizeArtistTitle(names);
    }
  }
  for (std::string_view separator : kStageThreeSeparators) {
    const std::vector<std::string> parts = splitTrimmed(text, separator);
    if (parts.size() != 2) continue;
    const ArtistTitle names = artistTitleFromParts(parts, separator);
    if (!names.title.empty()) return sanitizeArtistTitle(names);
  }
  return sanitizeArtistTitle({"", text});
}

ArtistTitle mergeSidecarNames(const ArtistTitle& fromName, const SongSidecar& sidecar) {
  return sanitizeArtistTitle({cleanText(sidecar.artist.empty() ? fromName.artist : sidecar.artist),
                              cleanText(sidecar.songTitle.empty() ? fromName.title : sidecar.songTitle)});
}

}  // namespace kolo::core
