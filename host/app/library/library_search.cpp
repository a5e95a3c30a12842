#include "library/library_search.h"

#include "api/kolo_core.h"
#include "handles/kolo_core_handles.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <unordered_set>

namespace kolo::qtquick {
namespace {

QString coreText(const char* text) { return text == nullptr ? QString() : QString::fromUtf8(text); }

double elapsedMs(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1000000.0; }

bool usesFuzzyIndex(const QString& trimmed, const LibraryFilter& filter) {
  return filter.provider.isEmpty() && !trimmed.isEmpty() && filter.fieldMode == 0 && !filter.anyWord &&
         !filter.hideRecent && !filter.venueFavoritesOnly;
}

}  // namespace

int fuzzySearchDistance(const QString& trimmedQuery) {
  const qsizetype length = trimmedQuery.size();
  return length <= 4 ? 0 : length <= 16 ? 2 : 1;
}

QString searchResultDisplayText(const QString& artist, const QString& title, const QString& format,
                                const QString& path, const QString& provider) {
  const QString label = libraryFormatLabel(format, path);
  return QStringLiteral("%1%2%3").arg(
      artist.isEmpty() ? QString() : artist + QStringLiteral(" - "), title.isEmpty() ? QStringLiteral("Untitled") : title,
      (provider.isEmpty() ? QString() : QStringLiteral("  [%1]").arg(provider)) +
          (label.isEmpty() ? QString() : QStringLiteral("  [%1]").arg(label)));
}

void LibrarySearchState::clear() {
  displayRows.clear();
  songIds.clear();
  titles.clear();
  artists.clear();
  paths.clear();
  cdgPaths.clear();
}

void LibrarySearchState::append(int songId, const QString& title, const QString& artist, const QString& path,
                                const QString& cdgPath, const QString& format, const QString& provider) {
  songIds.append(songId);
  titles.append(title);
  artists.append(artist);
  paths.append(path);
  cdgPaths.append(cdgPath);
  displayRows.append(searchResultDisplayText(artist, title, format, path, provider));
}

QString LibrarySearchState::copyTextAt(int index) const {
  return isValidRow(index) ? songCopyText(titles.at(index), artists.at(index)) : QString();
}

QString LibrarySearchState::revealPathAt(int index) const {
  return isValidRow(index) ? songRevealPath(paths.at(index)) : QString();
}

LibrarySearchResult LibrarySearchState::search(kolo_core* core, const QString& query, int limit,
                                               const LibraryFilter& filter, const QString& indexRootDirectory) {
  return searchWith(core, query, limit, filter, indexRootDirectory,
                    [this](const QString& root, const QString& text, int distance, int hitLimit)
                        -> std::optional<std::vector<SongIndexRow>> {
                      if (!reader.open(root)) return std::nullopt;
                      return reader.search(text, distance, hitLimit);
                    });
}

LibrarySearchResult LibrarySearchState::searchWith(kolo_core* core, const QString& query, int limit,
                                                   const LibraryFilter& filter, const QString& indexRootDirectory,
                                                   const FuzzySongSearch& fuzzy) {
  QElapsedTimer timer;
  timer.start();
  clear();
  LibrarySearchResult result;
  if (core == nullptr) {
    result.statusText = QStringLiteral("Search failed");
    return result;
  }
  const QString trimmed = query.trimmed();
  if (usesFuzzyIndex(trimmed, filter) && fuzzy) {
    const auto hits = fuzzy(indexRootDirectory, query, fuzzySearchDistance(trimmed), limit >= 1 ? limit : 100);
    if (hits) {
      std::unordered_set<int> taken;
      for (const SongIndexRow& hit : *hits) {
        const int songId = kolo_core_find_song_by_path(core, hit.mediaPath.toUtf8().constData());
        if (songId < 1 || !taken.insert(songId).second) continue;
        const QString suffix = QFileInfo(hit.mediaPath).suffix().toUpper();
        append(songId, hit.title, hit.artist, hit.mediaPath, hit.cdgPath,
               suffix.isEmpty() ? QStringLiteral("MEDIA") : suffix, hit.provider);
      }
    }
    if (!songIds.isEmpty()) {
      result.ok = true;
      result.count = static_cast<int>(songIds.size());
      result.statusText = QStringLiteral("%1 results from the fuzzy song index").arg(result.count);
      result.cacheHit = true;
      result.elapsedMs = elapsedMs(timer);
      return result;
    }
  }

  const QByteArray text = trimmed.toUtf8();
  const QByteArray provider = filter.provider.toUtf8();
  const int rc = kolo_core_search_library(core, text.constData(), limit, filter.fieldMode, filter.anyWord ? 1 : 0,
                                          filter.hideRecent ? 1 : 0, filter.venueFavoritesOnly ? 1 : 0,
                                          provider.constData());
  if (rc < 0) {
    result.statusText = QStringLiteral("Search failed");
    result.elapsedMs = elapsedMs(timer);
    return result;
  }
  const int count = std::max(0, kolo_core_search_result_count(core));
  for (auto* list : {&titles, &artists, &paths, &cdgPaths, &displayRows}) list->reserve(count);
  songIds.reserve(count);
  for (int i = 0; i < count; ++i) {
    append(kolo_core_search_result_song_id(core, i), coreText(kolo_core_search_result_title(core, i)),
           coreText(kolo_core_search_result_artist(core, i)), coreText(kolo_core_search_result_path(core, i)),
           coreText(kolo_core_search_result_cdg_path(core, i)), coreText(kolo_core_search_result_format(core, i)),
           coreText(kolo_core_search_result_karaoke_provider(core, i)));
  }
  result.ok = true;
  result.statusText = trimmed.isEmpty() ? QStringLiteral("%1 songs indexed").arg(kolo_core_song_count(core))
                                        : QStringLiteral("%1 search results").arg(count);
  result.count = count;
  result.cacheHit = kolo_core_last_search_used_cache(core) == 1;
  result.elapsedMs = elapsedMs(timer);
  return result;
}

}  // namespace kolo::qtquick
