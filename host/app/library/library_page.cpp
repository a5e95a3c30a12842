#include "library/library_page.h"

#include "records/cleaned_text.h"

#include "api/kolo_core.h"
#include "settings/settings_values.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace kolo::qtquick {
namespace {

QString coreText(const char* text) { return text == nullptr ? QString() : QString::fromUtf8(text); }

double elapsedMs(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1000000.0; }

}  // namespace

LibraryFilter makeLibraryFilter(int field, int word, int recent, int venue) {
  return {field == 1 || field == 2 ? field : 0, word == 1, recent == 1, venue == 1, {}};
}

QString fieldFilterText(int field) {
  return field == 1 ? QStringLiteral("Title") : field == 2 ? QStringLiteral("Artist") : QStringLiteral("All");
}
QString wordFilterText(int word) { return word == 1 ? QStringLiteral("Any Word") : QStringLiteral("All Words"); }
QString recentFilterText(int recent) {
  return recent == 1 ? QStringLiteral("Recently Hide") : QStringLiteral("Recently Show");
}
QString venueFilterText(int venue) {
  return venue == 1 ? QStringLiteral("Venue Favorites") : QStringLiteral("All Venues");
}

QString libraryFormatLabel(const QString& format, const QString& path) {
  const QString trimmed = format.trimmed();
  if (!trimmed.isEmpty()) return trimmed.toUpper();
  return QFileInfo(path).suffix().toUpper();
}

QVariantMap libraryRowMap(int songId, int number, const QString& title, const QString& artist, const QString& format,
                          const QString& provider, const QString& preflight, const QString& path) {
  return {{QStringLiteral("id"), songId},
          {QStringLiteral("number"), number},
          {QStringLiteral("title"), title.isEmpty() ? QStringLiteral("Untitled") : title},
          {QStringLiteral("artist"), artist.isEmpty() ? QStringLiteral("Unknown") : artist},
          {QStringLiteral("format"), format},
          {QStringLiteral("provider"), provider},
          {QStringLiteral("preflight"), preflight},
          {QStringLiteral("filename"), QFileInfo(path).fileName()},
          {QStringLiteral("path"), path}};
}

int libraryPageCount(int total, int pageSize) {
  const qint64 size = std::max(pageSize, 1);
  if (total <= 0) return 1;
  return static_cast<int>(std::max<qint64>(1, (static_cast<qint64>(total) + size - 1) / size));
}

QString libraryRangeText(int total, int page, int pageSize, int rows) {
  if (total < 1 || rows < 1) return QStringLiteral("0 of %1").arg(std::max(total, 0));
  const qint64 first = static_cast<qint64>(page < 2 ? 0 : page - 1) * (pageSize < 2 ? 1 : pageSize) + 1;
  return QStringLiteral("%1-%2 of %3").arg(first).arg(first + rows - 1).arg(total);
}

int choosePageSize(int value, int fallback, const QList<int>& options) {
  return options.contains(value) ? value : fallback;
}

QList<int> libraryPageSizeOptions() {
  QList<int> options;
  const int count = kolo_library_page_size_option_count();
  for (int i = 0; i < count; ++i) options.append(kolo_library_page_size_option(static_cast<uint32_t>(i)));
  return options;
}

QString songCopyText(const QString& title, const QString& artist) {
  const QString shown = title.isEmpty() ? QStringLiteral("Untitled") : title;
  return artist.isEmpty() ? shown : QStringLiteral("%1 - %2").arg(artist, shown);
}

QString songRevealPath(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.absoluteFilePath() : info.absolutePath();
}

QList<int> selectedSongIdsOf(const QList<int>& songIds, const QVariantList& indexes) {
  std::set<int> rows;
  for (const QVariant& index : indexes) {
    const int row = index.toInt();
    if (row >= 0 && row < songIds.size()) rows.insert(row);
  }
  QList<int> ids;
  ids.reserve(static_cast<qsizetype>(rows.size()));
  for (const int row : rows) ids.append(songIds.at(row));
  return ids;
}

void LibraryPageState::setPageSizeRaw(int value) { pageSize = std::max(1, value); }

bool LibraryPageState::setPageSize(int value) {
  const int chosen = choosePageSize(value, kDefaultLibraryPageSize, libraryPageSizeOptions());
  if (chosen == pageSize) return false;
  pageSize = chosen;
  page = 1;
  return true;
}

void LibraryPageState::goToPage(int target) {
  const int last = pageCount();
  page = target > last ? last : std::max(target, 1);
}

void LibraryPageState::setQuery(const QString& text, int maxLength, bool resetPage) {
  query = records::cutText(text.trimmed(), std::max(0, maxLength));
  if (resetPage) page = 1;
}

QString LibraryPageState::copyTextAt(int index) const {
  return isValidRow(index) ? songCopyText(titles.at(index), artists.at(index)) : QString();
}

QString LibraryPageState::revealPathAt(int index) const {
  return isValidRow(index) ? songRevealPath(paths.at(index)) : QString();
}

void LibraryPageState::clearRows() {
  rows.clear();
  songIds.clear();
  titles.clear();
  artists.clear();
  paths.clear();
  cdgPaths.clear();
}

LibraryPageResult LibraryPageState::queryPage(kolo_core* core, const LibraryFilter& filter,
                                              const PreflightTextFunction& preflightText) {
  QElapsedTimer timer;
  timer.start();
  clearRows();
  LibraryPageResult result;
  result.page = page;
  if (core == nullptr) {
    result.statusText = result.errorText = QStringLiteral("Library unavailable");
    return result;
  }
  const QByteArray queryText = query.toUtf8();
  const QByteArray providerText = filter.provider.toUtf8();
  const auto run = [&](int offset) {
    return kolo_core_query_library(core, queryText.constData(), offset, pageSize, filter.fieldMode,
                                   filter.anyWord ? 1 : 0, filter.hideRecent ? 1 : 0,
                                   filter.venueFavoritesOnly ? 1 : 0, providerText.constData());
  };
  const auto failed = [&] {
    total = 0;
    result.errorText = coreText(kolo_core_last_error(core));
    result.statusText = QStringLiteral("Library query failed: %1").arg(result.errorText);
    result.page = page;
    result.elapsedMs = elapsedMs(timer);
    return result;
  };
  int offset = (page - 1) * pageSize;
  int matches = run(offset);
  if (matches < 0) return failed();
  total = matches;
  const int last = libraryPageCount(total, pageSize);
  const int clamped = page > last ? last : page < 1 ? 1 : page;
  if (clamped != page) {
    page = clamped;
    offset = (page - 1) * pageSize;
    matches = run(offset);
    if (matches < 0) return failed();
    total = matches;
  }

  const int count = std::max(0, kolo_core_query_result_count(core));
  rows.reserve(count);
  songIds.reserve(count);
  titles.reserve(count);
  artists.reserve(count);
  paths.reserve(count);
  cdgPaths.reserve(count);
  for (int i = 0; i < count; ++i) {
    const int songId = kolo_core_query_result_song_id(core, i);
    const QString title = coreText(kolo_core_query_result_title(core, i));
    const QString artist = coreText(kolo_core_query_result_artist(core, i));
    const QString path = coreText(kolo_core_query_result_path(core, i));
    const QString format = coreText(kolo_core_query_result_format(core, i));
    const QString cdgPath = coreText(kolo_core_query_result_cdg_path(core, i));
    const QString provider = coreText(kolo_core_query_result_karaoke_provider(core, i));
    const QString preflight = preflightText ? preflightText(songId, cdgPath) : QString();
    songIds.append(songId);
    titles.append(title);
    artists.append(artist);
    paths.append(path);
    cdgPaths.append(cdgPath);
    rows.append(libraryRowMap(songId, offset + i + 1, title, artist, libraryFormatLabel(format, path), provider,
                              preflight, path));
  }
  result.ok = true;
  result.statusText = (query.isEmpty() ? QStringLiteral("%1 songs indexed") : QStringLiteral("%1 library matches"))
                          .arg(total);
  result.rowCount = count;
  result.page = page;
  result.elapsedMs = elapsedMs(timer);
  return result;
}

}  // namespace kolo::qtquick
