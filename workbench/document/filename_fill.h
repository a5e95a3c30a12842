// Artist and title taken from a file name such as "Artist - Title".
#pragma once

#include <QString>

#include <optional>

namespace sonmill {

struct ArtistTitle {
  QString artist;
  QString title;
};

// The base name without a bracketed catalogue code, split at its first
// " - " when text stands on both sides.
std::optional<ArtistTitle> artistTitleFromBaseName(const QString& baseName);

}  // namespace sonmill
