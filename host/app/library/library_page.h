// The paged library table: its filter record, the page query against the
// core, the row maps the dialog shows and the per-row helpers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

struct kolo_core;

namespace kolo::qtquick {

struct LibraryFilter {
  int fieldMode = 0;  // 0 all fields, 1 title, 2 artist
  bool anyWord = false;
  bool hideRecent = false;
  bool venueFavoritesOnly = false;
  QString provider;  // empty for all, "?" for songs without one
};

struct LibraryPageResult {
  bool ok = false;
  QString statusText;
  QString errorText;
  int rowCount = 0;
  int page = 1;
  double elapsedMs = 0.0;
};

// (song id, CD+G path) → the row's media check word.
using PreflightTextFunction = std::function<QString(int songId, const QString& cdgPath)>;

inline constexpr int kDefaultLibraryPageSize = 250;

LibraryFilter makeLibraryFilter(int field, int word, int recent, int venue);
QString fieldFilterText(int field);
QString wordFilterText(int word);
QString recentFilterText(int recent);
QString venueFilterText(int venue);
QString libraryFormatLabel(const QString& format, const QString& path);
QVariantMap libraryRowMap(int songId, int number, const QString& title, const QString& artist, const QString& format,
                          const QString& provider, const QString& preflight, const QString& path);
int libraryPageCount(int total, int pageSize);
QString libraryRangeText(int total, int page, int pageSize, int rows);
int choosePageSize(int value, int fallback, const QList<int>& options);
// The core's page size options (100, 250, 500, 1000).
QList<int> libraryPageSizeOptions();

// "Artist - Title", or the title alone without an artist; "Untitled" for no title.
QString songCopyText(const QString& title, const QString& artist);
// The media file when it exists, else its folder.
QString songRevealPath(const QString& path);
// Valid row indexes once each, ascending, mapped to their song ids.
QList<int> selectedSongIdsOf(const QList<int>& songIds, const QVariantList& indexes);

class LibraryPageState {
 public:
  QVariantList rows;
  QList<int> songIds;
  QStringList titles;
  QStringList artists;
  QStringList paths;
  QStringList cdgPaths;
  int total = 0;
  int page = 1;
  int pageSize = 100;
  QString query;

  void setPageSizeRaw(int value);
  // True when the size changed (the page then goes back to 1).
  bool setPageSize(int value);
  int pageCount() const { return libraryPageCount(total, pageSize); }
  void goToPage(int target);
  void setQuery(const QString& text, int maxLength, bool resetPage);
  QString rangeText() const { return libraryRangeText(total, page, pageSize, static_cast<int>(rows.size())); }

  bool isValidRow(int index) const { return index >= 0 && index < songIds.size(); }
  int songIdAt(int index) const { return isValidRow(index) ? songIds.at(index) : 0; }
  QString titleAt(int index) const { return isValidRow(index) ? titles.at(index) : QString(); }
  QString artistAt(int index) const { return isValidRow(index) ? artists.at(index) : QString(); }
  QString pathAt(int index) const { return isValidRow(index) ? paths.at(index) : QString(); }
  QString copyTextAt(int index) const;
  QString revealPathAt(int index) const;
  QList<int> selectedSongIds(const QVariantList& indexes) const { return selectedSongIdsOf(songIds, indexes); }

  LibraryPageResult queryPage(kolo_core* core, const LibraryFilter& filter,
                              const PreflightTextFunction& preflightText = {});

 private:
  void clearRows();
};

}  // namespace kolo::qtquick
