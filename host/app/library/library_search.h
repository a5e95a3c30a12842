// The quick search: the fuzzy song index first, the core's library search
// when the index cannot answer, and the one-line results the overlay lists.
#pragma once

#include "library/library_page.h"
#include "song_index/song_index_reader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

struct kolo_core;

namespace kolo::qtquick {

struct LibrarySearchResult {
  bool ok = false;
  QString statusText;
  int count = 0;
  bool cacheHit = false;
  double elapsedMs = 0.0;
};

// (index folder, query, distance, limit) → rows; nothing when no generation is open.
using FuzzySongSearch =
    std::function<std::optional<std::vector<SongIndexRow>>(const QString& root, const QString& query, int distance,
                                                           int limit)>;

// 0 for at most 4 UTF-16 units of the trimmed query, 2 for 5 to 16, 1 beyond.
int fuzzySearchDistance(const QString& trimmedQuery);
QString searchResultDisplayText(const QString& artist, const QString& title, const QString& format,
                                const QString& path, const QString& provider);

class LibrarySearchState {
 public:
  QStringList displayRows;
  QList<int> songIds;
  QStringList titles;
  QStringList artists;
  QStringList paths;
  QStringList cdgPaths;
  KoloSongIndexReader reader;

  LibrarySearchResult search(kolo_core* core, const QString& query, int limit, const LibraryFilter& filter,
                             const QString& indexRootDirectory);
  // The same search with the fuzzy index behind `fuzzy`.
  LibrarySearchResult searchWith(kolo_core* core, const QString& query, int limit, const LibraryFilter& filter,
                                 const QString& indexRootDirectory, const FuzzySongSearch& fuzzy);

  bool isValidRow(int index) const { return index >= 0 && index < songIds.size(); }
  QString copyTextAt(int index) const;
  QString pathAt(int index) const { return isValidRow(index) ? paths.at(index) : QString(); }
  QString revealPathAt(int index) const;
  QList<int> selectedSongIds(const QVariantList& indexes) const { return selectedSongIdsOf(songIds, indexes); }

 private:
  void clear();
  void append(int songId, const QString& title, const QString& artist, const QString& path, const QString& cdgPath,
              const QString& format, const QString& provider);
};

}  // namespace kolo::qtquick
