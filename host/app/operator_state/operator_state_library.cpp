// Media folder, song index and preflight state.
#include "operator_state/operator_state.h"

#include "queue/file_reveal.h"

#include "common_cache/common_cache_controller.h"
#include "creation_log/creation_log.h"
#include "library/library_controller.h"
#include "library/library_export.h"
#include "library/media_folder_sources.h"
#include "library/queue_requests.h"
#include "operator_state/background_work.h"
#include "library/media_check.h"
#include "remote/index_progress_text.h"
#include "json/json.h"
#include "settings/store_value_rules.h"
#include "song_index/song_index_controller.h"

#include "api/kolo_core.h"
#include "handles/kolo_core_handles.h"
#include "qt_jobs/remote_jobs.h"
#include "settings/settings_values.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace kolo::qtquick {

QString KoloQtQuickOperatorState::mediaIndexProgressTextValue() const {
  return indexProgressText(libraryState_.mediaIndexing, libraryState_.mediaIndexProgressProcessed,
                           libraryState_.mediaIndexProgressTotal, libraryState_.indexStatusText);
}

bool KoloQtQuickOperatorState::mediaLibraryBusy() const {
  return outstandingTasks_ > 0 || (commonCache_ && commonCache_->workerBusy()) || libraryState_.mediaIndexing ||
         libraryState_.mediaPreflightInProgress;
}

void KoloQtQuickOperatorState::applyPreflightWatcherResult() {
  // The run has finished: copy its one result out before applying it.
  const QVariantMap result = preflightWatcher_->future().resultCount() > 0 ? preflightWatcher_->result()
                                                                            : QVariantMap();
  applyMediaPreflightResult(result);
}

}  // namespace kolo::qtquick

namespace kolo::qtquick {

void KoloQtQuickOperatorState::mediaIndexLoadCompletion(const QVariantMap& result, const QString&) {
  // A refused or cancelled job carries no count: never a success with 0 songs.
  const int imported = result.value(QStringLiteral("imported"), -1).toInt();
  const QString error = result.value(QStringLiteral("error")).toString();
  const bool succeeded = imported >= 0 && error.isEmpty();
  libraryState_.mediaIndexing = false;
  if (succeeded) {
    libraryState_.mediaIndexProgressProcessed = static_cast<quint64>(imported);
    libraryState_.mediaIndexProgressTotal = static_cast<quint64>(imported);
    library_->setIndexProgressPercent(100);
    if (++libraryRevision_ == 0) ++libraryRevision_;
    libraryState_.mediaPreflightSummary = QStringLiteral("Media files not checked");
    libraryState_.mediaPreflightIssueRows.clear();
    libraryView_.issueIndex.clear();
    searchLibrary(QString());
    libraryView_.page.setQuery(libraryView_.page.query, kolo_library_search_page_size(), false);
    loadLibraryPage();
    refreshPublishedState();
    QString text = QStringLiteral("Library ready: %1 songs").arg(imported);
    if (!result.value(QStringLiteral("cachePruned")).toBool()) {
      text += QStringLiteral(" \u00b7 Previous cache cleanup failed; check cache folder permissions");
    }
    libraryState_.indexStatusText = text;
    QTimer::singleShot(0, this, [this] { rebuildCommonSearchCache(); });
  } else {
    libraryState_.indexStatusText =
        error.isEmpty() ? QStringLiteral("Media index load failed: no tracks were imported")
                        : QStringLiteral("Media index load failed: %1").arg(error);
    if (libraryState_.rebuildAnnounced) showToast(libraryState_.indexStatusText);
  }
  status_.status = libraryState_.indexStatusText;
  completeRemoteRebuildJob(succeeded, std::max(imported, 0), libraryState_.indexStatusText);
  libraryState_.rebuildAnnounced = false;
  recordTimingSample(QStringLiteral("Library.IndexPublication"),
                     result.value(QStringLiteral("elapsedMilliseconds")).toDouble(),
                     result.value(QStringLiteral("generation")).toString());
  emit changed();
}

void KoloQtQuickOperatorState::completeRemoteRebuildJob(bool succeeded, int indexed, const QString& message) {
  if (remoteJobs_.currentAppOwnedJobId.empty()) return;
  const QStringList active = normalizeMediaFolderPaths(settings_.mediaFolders.activeMediaFolders);
  const QJsonObject completion = mediaIndexJobCompletion(
      {{QStringLiteral("succeeded"), succeeded},
       {QStringLiteral("indexed"), indexed},
       {QStringLiteral("rebuilt"), true},
       {QStringLiteral("path"), active.isEmpty() ? QString() : active.first()}},
      message);
  const QByteArray text = QJsonDocument(completion).toJson(QJsonDocument::Compact);
  const auto document = kolo::json::read_document(std::string_view(text.constData(), text.size()));
  kolo::core::completeAppOwnedJob(remoteJobs_.table, remoteJobs_.currentAppOwnedJobId,
                                  document ? *document.value : kolo::json::Value::object());
}

// Media folder sources.

QVariantList KoloQtQuickOperatorState::mediaFolderSources() const {
  const MediaFolderSettings& folders = settings_.mediaFolders;
  return mediaFolderSourceRows(folders.mediaFolders, folders.activeMediaFolders, folders.mediaFolder);
}

int KoloQtQuickOperatorState::activeMediaFolderSourceCount() const {
  return static_cast<int>(normalizeMediaFolderPaths(settings_.mediaFolders.activeMediaFolders).size());
}

void KoloQtQuickOperatorState::applyMediaFolderEdit(FolderEdit edit, bool reportChange) {
  if (edit == FolderEdit::Ignored) return;
  if (edit == FolderEdit::EmptyPath || edit == FolderEdit::AlreadySource) {
    const QString text = edit == FolderEdit::EmptyPath ? QStringLiteral("Choose an existing media folder")
                                                       : QStringLiteral("Media source already exists");
    setStatusText(text);
    showToast(text);
    emit changed();
    return;
  }
  persistSettingsNow();
  refreshMediaLocationState();
  emit changed();
  if (!reportChange) return;
  setStatusText(QStringLiteral("Folders changed. Choose Rebuild Library to update the saved cache."));
  emit changed();
}

void KoloQtQuickOperatorState::addMediaFolderSource(const QString& folderPath) {
  applyMediaFolderEdit(kolo::qtquick::addMediaFolderSource(settings_.mediaFolders, folderPath), true);
}

void KoloQtQuickOperatorState::updateMediaFolderSource(int index, const QString& folderPath) {
  if (libraryState_.mediaIndexing) return;
  applyMediaFolderEdit(kolo::qtquick::updateMediaFolderSource(settings_.mediaFolders, index, folderPath), true);
}

void KoloQtQuickOperatorState::removeMediaFolderSource(int index) {
  if (libraryState_.mediaIndexing) return;
  applyMediaFolderEdit(kolo::qtquick::removeMediaFolderSource(settings_.mediaFolders, index), false);
}

void KoloQtQuickOperatorState::setMediaFolderSourceActive(int index, bool active) {
  if (libraryState_.mediaIndexing) return;
  applyMediaFolderEdit(kolo::qtquick::setMediaFolderSourceActive(settings_.mediaFolders, index, active), true);
}

bool KoloQtQuickOperatorState::isActiveMediaFolderSource(const QString& path) const {
  return settings_.mediaFolders.mediaFolders.contains(path) && settings_.mediaFolders.activeMediaFolders.contains(path);
}

// A scan is the rebuild of one folder: it joins the sources when it is not an active one.
void KoloQtQuickOperatorState::scanMediaFolder(const QString& folderPath) { rebuildMediaIndex(folderPath, false); }

void KoloQtQuickOperatorState::refreshMediaLocationState() {
  if (isShuttingDown() || mediaLocationCheckInFlight_) return;
  mediaLocationCheckInFlight_ = true;
  const QString folder = settings_.mediaFolders.mediaFolder.trimmed();
  runMediaCheck([folder] { return probeMediaLocation(folder); },
                [this, folder](const QVariantMap& result) { finishMediaLocationCheck(folder, result); },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::finishMediaLocationCheck(const QString& folder, const QVariantMap& result) {
  mediaLocationCheckInFlight_ = false;
  if (settings_.mediaFolders.mediaFolder.trimmed() != folder) {
    refreshMediaLocationState();
    return;
  }
  const bool available = result.value(QStringLiteral("available")).toBool();
  const QString attention = kolo::qtquick::mediaFolderAttentionText(folder, available);
  QStringList wanted;
  if (available) {
    wanted = normalizeMediaFolderPaths(settings_.mediaFolders.activeMediaFolders);
    if (wanted.isEmpty()) wanted = {folder};
  }
  const QStringList watched = mediaFolderWatcher_->directories();
  for (const QString& path : watched) {
    if (!wanted.contains(path)) mediaFolderWatcher_->removePath(path);
  }
  for (const QString& path : wanted) {
    if (!watched.contains(path)) mediaFolderWatcher_->addPath(path);
  }
  if (available == libraryState_.mediaFolderAvailable && attention == libraryState_.mediaFolderAttentionText) return;
  libraryState_.mediaFolderAvailable = available;
  libraryState_.mediaFolderAttentionText = attention;
  refreshDiagnosticsPanelRows();
  emit changed();
}

// Media index rebuild and the common search cache settings.

void KoloQtQuickOperatorState::rebuildActiveMediaFolders(bool) {
  startMediaIndexRebuild(normalizeMediaFolderPaths(settings_.mediaFolders.activeMediaFolders), true);
}

void KoloQtQuickOperatorState::rebuildMediaIndex(const QString& folderPath, bool) {
  const QString path = normalizeMediaFolderPath(folderPath);
  if (path.isEmpty() || isActiveMediaFolderSource(path)) {
    rebuildFolderOrActiveSources(path);
    return;
  }
  addMediaFolderSource(path);
  startMediaIndexRebuild(normalizeMediaFolderPaths(settings_.mediaFolders.activeMediaFolders), true);
}

void KoloQtQuickOperatorState::rebuildFolderOrActiveSources(const QString& folderPath) {
  const QStringList active = normalizeMediaFolderPaths(settings_.mediaFolders.activeMediaFolders);
  startMediaIndexRebuild(active.isEmpty() ? QStringList{folderPath} : active, true);
}

bool KoloQtQuickOperatorState::mediaIndexRebuildUnavailable() const {
  return isShuttingDown() || edits_.sessionRestoreRunning || edits_.importingDroppedSongs || !core_ || !songIndex_;
}

void KoloQtQuickOperatorState::reportRebuildMessage(const QString& message, bool announce) {
  setStatusText(message);
  if (announce && !message.trimmed().isEmpty()) showToast(message.trimmed());
  emit changed();
}

void KoloQtQuickOperatorState::startMediaIndexRebuild(const QStringList& folders, bool announce) {
  if (libraryState_.mediaIndexing) {
    reportRebuildMessage(QStringLiteral("Media indexing is already running"), announce);
    return;
  }
  if (mediaIndexRebuildUnavailable()) {
    reportRebuildMessage(QStringLiteral("The media indexer is unavailable right now"), announce);
    return;
  }
  const QStringList normalized = normalizeMediaFolderPaths(folders);
  const bool allExist = std::all_of(normalized.begin(), normalized.end(),
                                    [](const QString& folder) { return QFileInfo(folder).isDir(); });
  if (normalized.isEmpty() || !allExist) {
    reportRebuildMessage(QStringLiteral("Choose existing media folders before rebuilding the index"), announce);
    return;
  }
  libraryState_.mediaIndexing = true;
  library_->setIndexProgressPercent(0);
  libraryState_.mediaIndexProgressProcessed = 0;
  libraryState_.mediaIndexProgressTotal = 0;
  libraryState_.indexStatusText = QStringLiteral("Scanning media folders...");
  setStatusText(libraryState_.indexStatusText);
  emit changed();
  // Lets the window show the scanning text before the start, which may wait for an older child.
  QTimer::singleShot(0, this, [this, normalized, announce] { startDeferredMediaIndexRebuild(normalized, announce); });
}

void KoloQtQuickOperatorState::startDeferredMediaIndexRebuild(const QStringList& folders, bool announce) {
  songIndex_->start(folders, fuzzyIndexCacheDirectory());
  if (songIndex_->isRunning()) {
    libraryState_.rebuildAnnounced = announce;
    if (announce) showToast(QStringLiteral("Library rebuild started"));
  } else {
    libraryState_.mediaIndexing = false;
    libraryState_.rebuildAnnounced = false;
    libraryState_.indexStatusText = songIndex_->statusText();
    setStatusText(libraryState_.indexStatusText);
    if (announce) showToast(libraryState_.indexStatusText);
  }
  emit changed();
}

void KoloQtQuickOperatorState::rebuildCommonSearchCache() {
  if (!commonCache_) return;
  commonCache_->request(core_.get(), static_cast<qint64>(libraryRevision_), settings_.layout.commonSearchCacheWordLimit,
                        core_ ? kolo_core_song_count(core_.get()) : 0, isShuttingDown(), edits_.sessionRestoreRunning,
                        libraryState_.mediaIndexing);
}

void KoloQtQuickOperatorState::setCommonSearchCacheWordLimit(int value) {
  const int clamped = clampCommonCacheWordLimit(value, commonSearchCacheMinimumWords(), commonSearchCacheMaximumWords());
  if (clamped == settings_.layout.commonSearchCacheWordLimit) return;
  settings_.layout.commonSearchCacheWordLimit = clamped;
  persistSettingsNow();
  rebuildCommonSearchCache();
  emit changed();
}

QString KoloQtQuickOperatorState::commonSearchCacheStatus() const {
  kolo_core* core = core_.get();
  return commonSearchCacheStatusText(readCommonSearchCacheStats(core, core ? kolo_core_song_count(core) : 0));
}

void KoloQtQuickOperatorState::setFullMediaRefreshAtStartup(bool value) {
  if (value == settings_.layout.fullMediaRefreshAtStartup) return;
  settings_.layout.fullMediaRefreshAtStartup = value;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setSkipStartupMediaIndex(bool value) {
  if (value == settings_.layout.skipStartupMediaIndex) return;
  settings_.layout.skipStartupMediaIndex = value;
  persistSettingsNow();
  emit changed();
}

}  // namespace kolo::qtquick

// Library views: page, quick search, filters, queueing from results, preflight.
namespace kolo::qtquick {

namespace {

const QString kSelectSingerToQueue = QStringLiteral("Select a singer before queueing");

}  // namespace

QStringList KoloQtQuickOperatorState::libraryPageSizeOptions() const {
  QStringList texts;
  for (const int size : kolo::qtquick::libraryPageSizeOptions()) texts.append(QString::number(size));
  return texts;
}

QString KoloQtQuickOperatorState::songSearchFieldFilter() const { return fieldFilterText(libraryView_.fieldFilter); }
QString KoloQtQuickOperatorState::songSearchWordFilter() const { return wordFilterText(libraryView_.wordFilter); }
QString KoloQtQuickOperatorState::songSearchRecentFilter() const { return recentFilterText(libraryView_.recentFilter); }
QString KoloQtQuickOperatorState::songSearchVenueFilter() const { return venueFilterText(libraryView_.venueFilter); }

void KoloQtQuickOperatorState::setLibraryCommandLabelMode(const QString& mode) {
  const QString normalized = labelRule(mode);
  if (normalized == settings_.interfaceSettings.libraryCommandLabelMode) return;
  settings_.interfaceSettings.libraryCommandLabelMode = normalized;
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setLibraryPageSize(int value) {
  if (libraryView_.page.setPageSize(value)) loadLibraryPage();
}

void KoloQtQuickOperatorState::loadLibraryPage() {
  if (!core_) return;
  const LibraryPageResult result =
      libraryView_.page.queryPage(core_.get(), libraryView_.filter(), [this](int songId, const QString& cdgPath) {
        return mediaCheckStatusText(libraryState_.mediaPreflightInProgress, libraryView_.issueIndex, songId, cdgPath,
                                    libraryState_.mediaPreflightSummary);
      });
  setStatusText(result.statusText);
  if (result.ok)
    recordTimingSample(QStringLiteral("Library.PageQuery"), result.elapsedMs,
                       QStringLiteral("%1 rows, page %2").arg(result.rowCount).arg(result.page));
  emit changed();
}

void KoloQtQuickOperatorState::searchLibrary(const QString& query) {
  if (!core_) return;
  const QString indexRoot = songIndex_ ? songIndex_->indexRoot() : QString();
  const LibrarySearchResult result = libraryView_.search.search(
      core_.get(), query, std::min<qint64>(kolo_library_default_page_size(), INT32_MAX), libraryView_.filter(),
      indexRoot);
  setStatusText(result.statusText);
  if (result.ok)
    recordTimingSample(QStringLiteral("Library.OverlaySearch"), result.elapsedMs,
                       QStringLiteral("%1 results, cache %2")
                           .arg(result.count)
                           .arg(result.cacheHit ? QStringLiteral("hit") : QStringLiteral("miss")));
  emit changed();
}

void KoloQtQuickOperatorState::searchLibraryPage(const QString& query, bool resetPage) {
  libraryView_.page.setQuery(query, kolo_library_search_page_size(), resetPage);
  loadLibraryPage();
}

void KoloQtQuickOperatorState::goToLibraryPage(int page) {
  libraryView_.page.goToPage(page);
  loadLibraryPage();
}

void KoloQtQuickOperatorState::rerunLibraryView(const QString& query) {
  if (libraryView_.dialogVisible) {
    searchLibraryPage(query, true);
  } else {
    searchLibrary(query);
  }
}

void KoloQtQuickOperatorState::cycleSongSearchFieldFilter(const QString& query) {
  libraryView_.fieldFilter = (libraryView_.fieldFilter + 1) % 3;
  rerunLibraryView(query);
}

void KoloQtQuickOperatorState::cycleSongSearchWordFilter(const QString& query) {
  libraryView_.wordFilter = libraryView_.wordFilter == 1 ? 0 : 1;
  rerunLibraryView(query);
}

void KoloQtQuickOperatorState::cycleSongSearchRecentFilter(const QString& query) {
  libraryView_.recentFilter = libraryView_.recentFilter == 1 ? 0 : 1;
  rerunLibraryView(query);
}

void KoloQtQuickOperatorState::cycleSongSearchVenueFilter(const QString& query) {
  libraryView_.venueFilter = libraryView_.venueFilter == 1 ? 0 : 1;
  rerunLibraryView(query);
}

void KoloQtQuickOperatorState::setSongSearchProviderFilter(const QString& provider, const QString& query) {
  const std::optional<QString> filter = providerFilterChange(provider, libraryView_.providerFilter);
  if (!filter) return;
  libraryView_.providerFilter = *filter;
  rerunLibraryView(query);
}

void KoloQtQuickOperatorState::showLibraryDialog() {
  libraryView_.dialogVisible = true;
  setStatusText(QStringLiteral("Library visible"));
  loadLibraryPage();
  emit changed();
}

void KoloQtQuickOperatorState::hideLibraryDialog() {
  libraryView_.dialogVisible = false;
  setStatusText(QStringLiteral("Library hidden"));
  emit changed();
}

bool KoloQtQuickOperatorState::deferDuplicateQueueIfNeeded(const QList<int>& songIds, int singerId, bool playNow,
                                                           bool closeLibraryAfter) {
  const library::DuplicateQueueCheck check =
      library::checkDuplicateQueue(core_.get(), songIds, singerId, settings_.playback.safetyMode);
  if (!check.needsConfirmation) return false;
  holdDuplicateQueueAction(
      [this, songIds, singerId, playNow, closeLibraryAfter] {
        queueSongIdsForSinger(songIds, singerId, playNow, closeLibraryAfter, false);
      },
      check.message);
  emit changed();
  return true;
}

void KoloQtQuickOperatorState::queueLibrarySongIds(const QList<int>& songIds, int singerIndex, bool playNow,
                                                   bool closeLibraryAfter) {
  if (songIds.isEmpty()) return;
  const int singerId = kolo_core_singer_id(core_.get(), singerIndex);
  if (deferDuplicateQueueIfNeeded(songIds, singerId, playNow, closeLibraryAfter)) return;
  queueSongIdsForSinger(songIds, singerId, playNow, closeLibraryAfter, false);
}

bool KoloQtQuickOperatorState::librarySingerIndexValid(int singerIndex, const QString& refusal) {
  if (core_ && singerIndex >= 0 && singerIndex < kolo_core_singer_count(core_.get())) return true;
  setStatusText(refusal);
  emit changed();
  return false;
}

void KoloQtQuickOperatorState::queueLibraryResult(int resultIndex, int singerIndex) {
  queueLibraryResults({resultIndex}, singerIndex);
}

void KoloQtQuickOperatorState::queueLibraryResults(const QVariantList& resultIndexes, int singerIndex) {
  if (!ensureEventEditable() || !librarySingerIndexValid(singerIndex, kSelectSingerToQueue)) return;
  queueLibrarySongIds(libraryView_.page.selectedSongIds(resultIndexes), singerIndex, false,
                      settings_.playback.closeSongPickerAfterQueue);
}

void KoloQtQuickOperatorState::queueSearchResult(int resultIndex, int singerIndex) {
  queueSearchResults({resultIndex}, singerIndex);
}

void KoloQtQuickOperatorState::queueSearchResults(const QVariantList& resultIndexes, int singerIndex) {
  if (!ensureEventEditable() || !librarySingerIndexValid(singerIndex, kSelectSingerToQueue)) return;
  queueLibrarySongIds(libraryView_.search.selectedSongIds(resultIndexes), singerIndex, false, false);
}

void KoloQtQuickOperatorState::playLibraryResultNow(int resultIndex, int singerIndex) {
  if (!ensureEventEditable() || !libraryView_.page.isValidRow(resultIndex) ||
      !librarySingerIndexValid(singerIndex, QStringLiteral("Select a singer before playing")))
    return;
  queueLibrarySongIds(libraryView_.page.selectedSongIds({resultIndex}), singerIndex, true,
                      settings_.playback.closeSongPickerAfterQueue);
}

void KoloQtQuickOperatorState::copyLibraryText(const QString& text, const QString& status) {
  if (text.isEmpty()) return;
  QGuiApplication::clipboard()->setText(text);
  setStatusText(status);
  emit changed();
}

void KoloQtQuickOperatorState::revealLibraryPath(const QString& path) {
  if (path.isEmpty()) return;
  revealTargets({kolo::queue::revealTarget(path)});
  setStatusText(QStringLiteral("Opened song location"));
  emit changed();
}

void KoloQtQuickOperatorState::copyLibraryResultText(int index) {
  copyLibraryText(libraryView_.page.copyTextAt(index), QStringLiteral("Copied song text"));
}
void KoloQtQuickOperatorState::copyLibraryResultPath(int index) {
  copyLibraryText(libraryView_.page.pathAt(index), QStringLiteral("Copied song path"));
}
void KoloQtQuickOperatorState::copySearchResultText(int index) {
  copyLibraryText(libraryView_.search.copyTextAt(index), QStringLiteral("Copied song text"));
}
void KoloQtQuickOperatorState::copySearchResultPath(int index) {
  copyLibraryText(libraryView_.search.pathAt(index), QStringLiteral("Copied song path"));
}
void KoloQtQuickOperatorState::revealLibraryResult(int index) { revealLibraryPath(libraryView_.page.revealPathAt(index)); }
void KoloQtQuickOperatorState::revealSearchResult(int index) { revealLibraryPath(libraryView_.search.revealPathAt(index)); }

// Library exports.

void KoloQtQuickOperatorState::refreshLibraryMediaPaths() {
  LibraryValues& l = libraryState_;
  kolo_core* core = core_.get();
  if (!core) {
    l.mediaPaths.clear();
    l.mediaPathsGeneration = 0;
    return;
  }
  // One walk of the song table per library generation, shared by every export.
  const quint64 generation = kolo_core_library_generation(core);
  if (generation != 0 && generation == l.mediaPathsGeneration) return;
  const int songs = kolo_core_song_count(core);
  QStringList paths;
  paths.reserve(2 * songs);
  for (int i = 0; i < songs; ++i) {
    const QString path = coreText(kolo_core_song_path(core, i));
    if (!path.isEmpty()) paths.append(path);
    const QString cdg = coreText(kolo_core_song_cdg_path(core, i));
    if (!cdg.isEmpty()) paths.append(cdg);
  }
  l.mediaPaths = std::move(paths);
  l.mediaPathsGeneration = generation;
}

void KoloQtQuickOperatorState::startLibraryExport(const QString& path, const QString& extension, const QString& kind,
                                                  const LibraryExportJob& job) {
  if (!core_) return;
  const QString destination = kolo::core::exportFilePath(path, extension);
  if (destination.isEmpty()) return;
  refreshLibraryMediaPaths();
  const QStringList files = libraryState_.mediaPaths;
  if (!kolo::core::isSafeExportTarget(destination, files)) {
    setStatusText(QStringLiteral("Export destination is part of the media library"));
    return;
  }
  setStatusText(QStringLiteral("Exporting library to %1").arg(kind));
  kolo_core* core = core_.get();
  runMediaCheck([core, destination, files, job] { return job(core, destination, files); },
                [this, kind](const QVariantMap& result) { finishLibraryExport(kind, result); },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::finishLibraryExport(const QString& kind, const QVariantMap& result) {
  if (result.value(QStringLiteral("refused")).toBool()) {
    setStatusText(QStringLiteral("Export destination is part of the media library"));
  } else if (result.value(QStringLiteral("ok")).toBool()) {
    setStatusText(QStringLiteral("Exported %1 songs to %2").arg(result.value(QStringLiteral("count")).toInt()).arg(kind));
  } else {
    setStatusText(QStringLiteral("%1 export failed").arg(kind == QLatin1String("text") ? QStringLiteral("Text") : kind));
  }
}

void KoloQtQuickOperatorState::exportLibraryCsv(const QString& path) {
  startLibraryExport(path, QStringLiteral("csv"), QStringLiteral("CSV"), &writeLibraryCsv);
}

void KoloQtQuickOperatorState::exportLibraryText(const QString& path) {
  startLibraryExport(path, QStringLiteral("txt"), QStringLiteral("text"), &writeLibraryText);
}

void KoloQtQuickOperatorState::exportLibraryPdf(const QString& path, bool twoColumns, bool landscape) {
  // Fonts are made on the GUI thread.
  const reports::ReportFonts fonts = librarySongListFonts();
  startLibraryExport(path, QStringLiteral("pdf"), QStringLiteral("PDF"),
                     [fonts, twoColumns, landscape](kolo_core* core, const QString& destination,
                                                    const QStringList& files) {
                       return writeLibraryPdf(core, destination, files, twoColumns, landscape, fonts);
                     });
}

void KoloQtQuickOperatorState::runMediaPreflight() {
  if (isShuttingDown() || edits_.sessionRestoreRunning || edits_.importingDroppedSongs || !core_ ||
      !preflightWatcher_)
    return;
  if (libraryState_.mediaIndexing) {
    setStatusText(QStringLiteral("Wait for media indexing to finish before running preflight"));
    emit changed();
    return;
  }
  if (libraryState_.mediaPreflightInProgress) {
    setStatusText(QStringLiteral("Media preflight is already running"));
    emit changed();
    return;
  }
  QVariantList rows;
  const int count = kolo_core_song_count(core_.get());
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    kolo_core* core = core_.get();
    rows.append(QVariantMap{{QStringLiteral("songId"), kolo_core_song_id(core, i)},
                            {QStringLiteral("title"), coreText(kolo_core_song_title(core, i))},
                            {QStringLiteral("artist"), coreText(kolo_core_song_artist(core, i))},
                            {QStringLiteral("path"), coreText(kolo_core_song_path(core, i))},
                            {QStringLiteral("format"), coreText(kolo_core_song_format(core, i))},
                            {QStringLiteral("cdgPath"), coreText(kolo_core_song_cdg_path(core, i))}});
  }
  libraryState_.mediaPreflightInProgress = true;
  libraryState_.mediaPreflightSummary = QStringLiteral("Checking media files...");
  status_.status = libraryState_.mediaPreflightSummary;
  const quint64 revision = libraryRevision_;
  preflightWatcher_->setFuture(QtConcurrent::run(&ownPool_, [this, rows, revision] {
    return mediaPreflightTask(shuttingDown_, rows, kolo_max_list_items(), revision);
  }));
  emit changed();
}

void KoloQtQuickOperatorState::applyMediaPreflightResult(const QVariantMap& result) {
  libraryState_.mediaPreflightInProgress = false;
  if (isShuttingDown()) return;
  const bool current = !result.isEmpty() &&
                       result.value(QStringLiteral("libraryRevision")).toULongLong() == libraryRevision_ &&
                       !libraryState_.mediaIndexing && !edits_.importingDroppedSongs && !edits_.sessionRestoreRunning;
  if (!current) {
    libraryState_.mediaPreflightIssueRows.clear();
    libraryView_.issueIndex.clear();
    libraryState_.mediaPreflightSummary = QStringLiteral("Media files not checked");
    setStatusText(QStringLiteral("Library changed; check media again"));
    emit changed();
    return;
  }
  libraryState_.mediaPreflightIssueRows = result.value(QStringLiteral("issues")).toList();
  libraryView_.issueIndex = mediaIssuesBySongId(libraryState_.mediaPreflightIssueRows);
  libraryState_.mediaPreflightSummary = mediaCheckSummaryText(result);
  loadLibraryPage();
  status_.status = libraryState_.mediaPreflightSummary;
  emit changed();
}

void KoloQtQuickOperatorState::showMediaPreflightIssues() {
  libraryState_.mediaPreflightIssuesVisible = true;
  emit changed();
}

void KoloQtQuickOperatorState::hideMediaPreflightIssues() {
  libraryState_.mediaPreflightIssuesVisible = false;
  emit changed();
}

void KoloQtQuickOperatorState::revealMediaPreflightIssue(int index) {
  if (index < 0 || index >= libraryState_.mediaPreflightIssueRows.size()) return;
  const QString mediaPath =
      libraryState_.mediaPreflightIssueRows.at(index).toMap().value(QStringLiteral("mediaPath")).toString();
  if (mediaPath.isEmpty()) return;
  const QFileInfo media(mediaPath);
  QDesktopServices::openUrl(QUrl::fromLocalFile(media.absolutePath()));
  setStatusText(QStringLiteral("Opened media folder for %1").arg(media.fileName()));
  emit changed();
}

// The facade: values read from the operator state, calls forwarded to it.
KoloLibraryController::KoloLibraryController(KoloQtQuickOperatorState* state, QObject* parent)
    : QObject(parent), state_(state) {
  recordCreation(QStringLiteral("KoloLibraryController"));
  connect(state_, &KoloQtQuickOperatorState::changed, this, &KoloLibraryController::changed);
}

bool KoloLibraryController::dialogVisible() const { return state_->libraryDialogVisible(); }
QString KoloLibraryController::mediaFolder() const { return state_->mediaFolder(); }
QVariantList KoloLibraryController::mediaFolderSources() const { return state_->mediaFolderSources(); }
int KoloLibraryController::activeMediaFolderSourceCount() const { return state_->activeMediaFolderSourceCount(); }
bool KoloLibraryController::indexing() const { return state_->mediaIndexing(); }
qulonglong KoloLibraryController::indexProgressProcessed() const { return state_->mediaIndexProgressProcessed(); }
qulonglong KoloLibraryController::indexProgressTotal() const { return state_->mediaIndexProgressTotal(); }
QString KoloLibraryController::indexProgressText() const { return state_->mediaIndexProgressText(); }
bool KoloLibraryController::preflightInProgress() const { return state_->mediaPreflightInProgress(); }
QString KoloLibraryController::preflightSummary() const { return state_->mediaPreflightSummary(); }
int KoloLibraryController::preflightIssueCount() const { return state_->mediaPreflightIssueCount(); }
QVariantList KoloLibraryController::preflightIssueRows() const { return state_->mediaPreflightIssueRows(); }
bool KoloLibraryController::preflightIssuesVisible() const { return state_->mediaPreflightIssuesVisible(); }
int KoloLibraryController::songCount() const { return state_->songCount(); }
QVariantList KoloLibraryController::rows() const { return state_->libraryRows(); }
int KoloLibraryController::total() const { return state_->libraryTotal(); }
int KoloLibraryController::page() const { return state_->libraryPage(); }
int KoloLibraryController::pageCount() const { return state_->libraryPageCount(); }
int KoloLibraryController::pageSize() const { return state_->libraryPageSize(); }
QStringList KoloLibraryController::pageSizeOptions() const { return state_->libraryPageSizeOptions(); }
QString KoloLibraryController::rangeText() const { return state_->libraryRangeText(); }
QStringList KoloLibraryController::searchResults() const { return state_->searchResults(); }
QString KoloLibraryController::providerFilter() const { return state_->songSearchProviderFilter(); }
QString KoloLibraryController::fieldFilter() const { return state_->songSearchFieldFilter(); }
QString KoloLibraryController::wordFilter() const { return state_->songSearchWordFilter(); }
QString KoloLibraryController::recentFilter() const { return state_->songSearchRecentFilter(); }
QString KoloLibraryController::venueFilter() const { return state_->songSearchVenueFilter(); }
QString KoloLibraryController::commandLabelMode() const { return state_->libraryCommandLabelMode(); }
void KoloLibraryController::setCommandLabelMode(const QString& mode) { state_->setLibraryCommandLabelMode(mode); }

void KoloLibraryController::setProviderFilter(const QString& code, const QString& query) {
  state_->setSongSearchProviderFilter(code, query);
}
void KoloLibraryController::showDialog() { state_->showLibraryDialog(); }
void KoloLibraryController::hideDialog() { state_->hideLibraryDialog(); }
void KoloLibraryController::setPageSize(int value) { state_->setLibraryPageSize(value); }
void KoloLibraryController::search(const QString& query) { state_->searchLibrary(query); }
void KoloLibraryController::searchPage(const QString& query, bool resetPage) { state_->searchLibraryPage(query, resetPage); }
void KoloLibraryController::goToPage(int page) { state_->goToLibraryPage(page); }
void KoloLibraryController::cycleFieldFilter(const QString& query) { state_->cycleSongSearchFieldFilter(query); }
void KoloLibraryController::cycleWordFilter(const QString& query) { state_->cycleSongSearchWordFilter(query); }
void KoloLibraryController::cycleRecentFilter(const QString& query) { state_->cycleSongSearchRecentFilter(query); }
void KoloLibraryController::cycleVenueFilter(const QString& query) { state_->cycleSongSearchVenueFilter(query); }
void KoloLibraryController::queueResult(int resultIndex, int singerIndex) { state_->queueLibraryResult(resultIndex, singerIndex); }
void KoloLibraryController::queueResults(const QVariantList& resultIndexes, int singerIndex) {
  state_->queueLibraryResults(resultIndexes, singerIndex);
}
void KoloLibraryController::queueSearchResults(const QVariantList& resultIndexes, int singerIndex) {
  state_->queueSearchResults(resultIndexes, singerIndex);
}
void KoloLibraryController::playResultNow(int resultIndex, int singerIndex) {
  state_->playLibraryResultNow(resultIndex, singerIndex);
}
void KoloLibraryController::copyResultText(int resultIndex) { state_->copyLibraryResultText(resultIndex); }
void KoloLibraryController::copyResultPath(int resultIndex) { state_->copyLibraryResultPath(resultIndex); }
void KoloLibraryController::revealResult(int resultIndex) { state_->revealLibraryResult(resultIndex); }
void KoloLibraryController::addMediaFolderSource(const QString& folderPath) { state_->addMediaFolderSource(folderPath); }
void KoloLibraryController::removeMediaFolderSource(int index) { state_->removeMediaFolderSource(index); }
void KoloLibraryController::setMediaFolderSourceActive(int index, bool active) {
  state_->setMediaFolderSourceActive(index, active);
}
void KoloLibraryController::rebuildActiveMediaFolders(bool fullRefresh) { state_->rebuildActiveMediaFolders(fullRefresh); }
void KoloLibraryController::exportText(const QString& path) { state_->exportLibraryText(path); }
void KoloLibraryController::exportCsv(const QString& path) { state_->exportLibraryCsv(path); }
void KoloLibraryController::exportPdf(const QString& path, bool twoColumns, bool landscape) {
  state_->exportLibraryPdf(path, twoColumns, landscape);
}
void KoloLibraryController::runPreflight() { state_->runMediaPreflight(); }
void KoloLibraryController::showPreflightIssues() { state_->showMediaPreflightIssues(); }
void KoloLibraryController::hidePreflightIssues() { state_->hideMediaPreflightIssues(); }
void KoloLibraryController::revealPreflightIssue(int index) { state_->revealMediaPreflightIssue(index); }

}  // namespace kolo::qtquick
