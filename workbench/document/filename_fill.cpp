#include "document/filename_fill.h"

#include "worker/karaoke_provider.h"

namespace sonmill {

std::optional<ArtistTitle> artistTitleFromBaseName(const QString& baseName) {
  const QString name = suggestKaraokeProvider(baseName).isEmpty() ? baseName : withoutKaraokeProvider(baseName);
  const qsizetype separator = name.indexOf(QStringLiteral(" - "));
  if (separator < 1 || separator + 3 >= name.size()) return std::nullopt;
  return ArtistTitle{name.left(separator).trimmed(), name.mid(separator + 3).trimmed()};
}

}  // namespace sonmill
