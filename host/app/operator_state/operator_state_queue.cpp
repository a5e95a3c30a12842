// Queue lookups, the loaded-song setting and the rows the operator window
// lists: rebuilt from the core after each change, published only when they
// differ from what was announced.
#include "operator_state/operator_state.h"

#include "queue/media_checks.h"
#include "queue/performers.h"
#include "queue/previews.h"
#include "queue/published_rows.h"
#include "queue/queue_lookups.h"
#include "queue/singer_names.h"

#include "api/kolo_core.h"

#include <QElapsedTimer>

#include <cmath>

#include <stdexcept>

namespace kolo::qtquick {

using kolo::queue::PartnerSlot;

namespace {

constexpr double kMusicVolumeWithoutCore = 0.85;

double elapsedMilliseconds(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

}  // namespace

QString KoloQtQuickOperatorState::coreText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QList<int> KoloQtQuickOperatorState::queueEntryIds() const {
  QList<int> ids;
  if (!core_) return ids;
  for (int i = 0; i < kolo_core_queue_count(core_.get()); ++i) ids.append(kolo_core_queue_entry_id(core_.get(), i));
  return ids;
}

int KoloQtQuickOperatorState::firstQueueEntryIdOfSinger(int singerId) const {
  if (!core_) return 0;
  for (int i = 0; i < kolo_core_queue_count(core_.get()); ++i)
    if (kolo_core_queue_entry_singer_id(core_.get(), i) == singerId) return kolo_core_queue_entry_id(core_.get(), i);
  return 0;
}

QList<int> KoloQtQuickOperatorState::orderedQueueEntryIds(const QVariantList& queueIds) const {
  return kolo::queue::orderedQueueEntryIds(queueIds, queueEntryIds());
}

void KoloQtQuickOperatorState::setQueueRemovesLoadedSongs(bool value) {
  if (value == settings_.playback.queueRemovesLoadedSongs) return;
  settings_.playback.queueRemovesLoadedSongs = value;
  status_.status = value ? QStringLiteral("Loaded songs are deleted from the singer queue")
                         : QStringLiteral("Loaded songs are retained in the singer queue");
  persistSettingsNow();
  emit changed();
}

QVariantMap KoloQtQuickOperatorState::performersForQueueEntry(int kind, int index) const {
  if (!core_) return kolo::queue::performerRecord({}, {}, true);
  kolo_core* core = core_.get();
  QString singer;
  QList<PartnerSlot> partners;
  for (int slot = 0; slot < kolo::queue::kPartnerSlotCount; ++slot) {
    switch (kind) {
      case 0:
        partners.append({kolo_core_queue_entry_partner_id(core, index, slot),
                         coreText(kolo_core_queue_entry_partner_name(core, index, slot))});
        break;
      case 1:
        partners.append({kolo_core_current_partner_id(core, slot), coreText(kolo_core_current_partner_name(core, slot))});
        break;
      default:
        partners.append({kolo_core_history_entry_partner_id(core, index, slot),
                         coreText(kolo_core_history_entry_partner_name(core, index, slot))});
    }
  }
  singer = coreText(kind == 0   ? kolo_core_queue_entry_singer_name(core, index)
                    : kind == 1 ? kolo_core_current_singer_name(core)
                                : kolo_core_history_entry_singer_name(core, index));
  return kolo::queue::performerRecord(singer, partners, kind != 2);
}

bool KoloQtQuickOperatorState::isCurrentPerformanceLoaded() const {
  return core_ && kolo_core_current_song_id(core_.get()) > 0 && !playback_.currentPath.isEmpty() && !loaded_.completed;
}

// One check at a time; a refresh while one runs is dropped.
void KoloQtQuickOperatorState::refreshQueueMediaIssues() {
  if (rows_.queueMediaCheckRunning || rows_.queueRows.isEmpty()) return;
  rows_.queueMediaCheckRunning = true;
  runMediaCheck([rows = rows_.queueRows, stop = stopCheck()] { return kolo::queue::checkQueueMedia(rows, stop); },
                [this](const QVariantMap& result) { applyQueueMediaIssues(result); }, KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::applyQueueMediaIssues(const QVariantMap& result) {
  rows_.queueMediaCheckRunning = false;
  for (auto it = result.cbegin(); it != result.cend(); ++it) rows_.queueMediaIssues.insert(it.key(), it.value().toString());
  for (QVariant& value : rows_.queueRows) {
    QVariantMap row = value.toMap();
    row.insert(QStringLiteral("issue"),
               rows_.queueMediaIssues.value(kolo::queue::mediaIssueKey(row.value(QStringLiteral("path")).toString(),
                                                                       row.value(QStringLiteral("cdgPath")).toString())));
    value = row;
  }
  // The rows already carry these issues.
  rows_.builtIssues = rows_.queueMediaIssues;
  buildSelectedSingerQueueRows();
  emit changed();
}

void KoloQtQuickOperatorState::refreshQueuedPreview() {
  QVariantMap loadedRecord;
  if (loaded_.replacementQueueEntryId <= 0 && loaded_.loaded && isCurrentPerformanceLoaded())
    loadedRecord = {{QStringLiteral("title"), coreText(kolo_core_current_title(core_.get()))},
                    {QStringLiteral("singer"), coreText(kolo_core_current_singer_name(core_.get()))},
                    {QStringLiteral("cdgPath"), coreText(kolo_core_current_cdg_path(core_.get()))}};
  updateQueuedPreview(
      kolo::queue::queuedPreviewRecord(rows_.queueRows, loaded_.replacementQueueEntryId, rotationPlan().nextSingerId,
                                       loadedRecord));
  scheduleQueuedMediaPreloads(kolo::queue::previewCandidates(rows_.queueRows));
}

QVariantMap KoloQtQuickOperatorState::selectedSingerPreview() const {
  return kolo::queue::selectedSingerPreview(rows_.selectedSingerQueueRows);
}

double KoloQtQuickOperatorState::selectedSingerPreviewDurationMilliseconds() const {
  const QVariantMap record = selectedSingerPreview();
  if (const qint64 known = record.value(QStringLiteral("durationMilliseconds")).toLongLong(); known > 0) return double(known);
  if (record.value(QStringLiteral("playing")).toBool())
    return loaded_.durationMilliseconds > 0 ? loaded_.durationMilliseconds
                                            : double(durations_.cache.value(playback_.currentPath));
  return double(std::max<qint64>(durations_.cache.value(record.value(QStringLiteral("path")).toString()), 0));
}

void KoloQtQuickOperatorState::buildQueueRows() {
  kolo_core* core = core_.get();
  const quint64 revision = core ? kolo_core_queue_revision(core) : 0;
  if (rows_.builtQueueRevision == revision && rows_.builtVenueRecords == rows_.venueSingerRecords &&
      rows_.builtQueuedAt == edits_.queuedAtTimes && rows_.builtIssues == rows_.queueMediaIssues)
    return;
  rows_.builtQueueRevision.reset();
  rows_.queue.clear();
  rows_.queueRows.clear();
  rows_.queuedCountBySinger.clear();
  rows_.upNextEntries.clear();
  const int count = core ? kolo_core_queue_count(core) : 0;
  for (int i = 0; i < count; ++i) {
    kolo::queue::QueueEntryView entry;
    entry.id = kolo_core_queue_entry_id(core, i);
    entry.singerId = kolo_core_queue_entry_singer_id(core, i);
    entry.songId = kolo_core_queue_entry_song_id(core, i);
    entry.singer = coreText(kolo_core_queue_entry_singer_name(core, i));
    entry.title = coreText(kolo_core_queue_entry_title(core, i));
    entry.artist = coreText(kolo_core_queue_entry_artist(core, i));
    entry.provider = coreText(kolo_core_queue_entry_karaoke_provider(core, i));
    entry.path = coreText(kolo_core_queue_entry_path(core, i));
    entry.cdgPath = coreText(kolo_core_queue_entry_cdg_path(core, i));
    entry.performers = performersForQueueEntry(0, i);
    rows_.upNextEntries.append({entry.singerId, entry.singer, entry.title});
    ++rows_.queuedCountBySinger[entry.singerId];
    rows_.queue.append(kolo::queue::queueLineText(i, entry.singer, entry.title, entry.artist));
    rows_.queueRows.append(kolo::queue::queueRow(
        i, entry, rows_.venueSingerRecords, double(edits_.queuedAtTimes.value(entry.id)),
        rows_.queueMediaIssues.value(kolo::queue::mediaIssueKey(entry.path, entry.cdgPath))));
  }
  rows_.builtQueueRevision = revision;
  rows_.builtVenueRecords = rows_.venueSingerRecords;
  rows_.builtQueuedAt = edits_.queuedAtTimes;
  rows_.builtIssues = rows_.queueMediaIssues;
  ++rows_.queueRowsRevision;
}

QVariantMap KoloQtQuickOperatorState::liveQueueRow(int singerId) const {
  kolo_core* core = core_.get();
  const int songId = kolo_core_current_song_id(core);
  const QString singer = coreText(kolo_core_current_singer_name(core));
  const QString title = coreText(kolo_core_current_title(core));
  const QString artist = coreText(kolo_core_current_artist(core));
  const QString key = kolo::queue::statisticsSingerKey(singer);
  const QVariantMap performers = performersForQueueEntry(1, 0);
  return {{QStringLiteral("number"), 1},
          {QStringLiteral("queueIndex"), -1},
          // Which queued entry holds the loaded song is playback's to say.
          {QStringLiteral("actionQueueIndex"), -1},
          {QStringLiteral("actionQueueId"), 0},
          {QStringLiteral("id"), -songId},
          {QStringLiteral("singerId"), singerId},
          {QStringLiteral("songId"), songId},
          {QStringLiteral("singer"), singer},
          {QStringLiteral("singerKey"), key},
          {QStringLiteral("venueRegular"), kolo::queue::isVenueRegular(rows_.venueSingerRecords, key)},
          {QStringLiteral("partners"), performers.value(QStringLiteral("partners"))},
          {QStringLiteral("performers"), performers.value(QStringLiteral("performers"))},
          {QStringLiteral("title"), title.isEmpty() ? QStringLiteral("Untitled") : title},
          {QStringLiteral("artist"), artist.isEmpty() ? QStringLiteral("Unknown artist") : artist},
          {QStringLiteral("path"), playback_.currentPath},
          {QStringLiteral("cdgPath"), coreText(kolo_core_current_cdg_path(core))},
          {QStringLiteral("duration"), queueEntryDurationText(playback_.currentPath)},
          {QStringLiteral("durationMilliseconds"), loaded_.durationMilliseconds > 0
                                                       ? std::llround(loaded_.durationMilliseconds)
                                                       : durations_.cache.value(playback_.currentPath)},
          {QStringLiteral("issue"), QString()},
          {QStringLiteral("playing"), true}};
}

void KoloQtQuickOperatorState::buildSelectedSingerQueueRows() {
  rows_.selectedSingerQueueRows.clear();
  if (!core_ || rows_.selectedSingerIndex < 0 || rows_.selectedSingerIndex >= singerCount()) return;
  const int singerId = selectedSingerId();
  const bool live = singerId == kolo_core_current_singer_id(core_.get()) && isCurrentPerformanceLoaded();
  rows_.selectedSingerQueueRows =
      kolo::queue::selectedSingerQueueRows(rows_.queueRows, singerId, live ? liveQueueRow(singerId) : QVariantMap());
}

void KoloQtQuickOperatorState::buildSingerRows(int singerCount) {
  kolo_core* core = core_.get();
  QueueRowsState::SingerInputs inputs;
  inputs.singersRevision = core ? kolo_core_singers_revision(core) : 0;
  inputs.counts = rows_.queuedCountBySinger;
  inputs.states = settings_.singerStates;
  inputs.venueRecords = rows_.venueSingerRecords;
  inputs.nextSingerId = rotationPlan().nextSingerId;
  inputs.currentSingerId = core ? kolo_core_current_singer_id(core) : 0;
  inputs.playbackStatus = playbackStatus();
  inputs.loaded = isCurrentPerformanceLoaded();
  if (rows_.builtSingerInputs == inputs) return;
  const kolo::queue::RotationMarks marks{inputs.currentSingerId, inputs.nextSingerId, inputs.playbackStatus,
                                         inputs.loaded};
  rows_.singers.clear();
  rows_.singerRows.clear();
  for (int t = 0; t < singerCount; ++t) {
    kolo::queue::SingerView singer;
    singer.id = kolo_core_singer_id(core, t);
    singer.name = coreText(kolo_core_singer_name(core, t));
    singer.state = kolo::records::singerStatus(settings_.singerStates, singer.id);
    singer.queueCount = inputs.counts.value(singer.id);
    rows_.singers.append(kolo::queue::singerLineText(singer.name, singer.queueCount));
    rows_.singerRows.append(kolo::queue::singerRow(singer, marks, rows_.venueSingerRecords));
  }
  rows_.builtSingerInputs = std::move(inputs);
  ++rows_.singerRowsRevision;
}

// The steps both refreshes share, up to the singer rows.
KoloQtQuickOperatorState::RotationCounts KoloQtQuickOperatorState::rebuildRotationRows() {
  rebuildRemoteSingerRows();
  if (rows_.singerAddedAtForEstimates != edits_.singerAddedAtTimes) {
    rows_.singerAddedAtForEstimates = edits_.singerAddedAtTimes;
    ++rows_.enteredRotationRevision;
  }
  rows_.selectedSingerQueueRows.clear();
  syncPlaybackState();
  kolo_core* core = core_.get();
  if (core) settings_.playback.musicVolume = kolo_core_music_volume(core);
  else settings_.playback.musicVolume = kMusicVolumeWithoutCore;
  rows_.songCount = core ? kolo_core_song_count(core) : 0;
  rows_.undoCount = int(edits_.undoSteps.size());
  rows_.redoCount = int(edits_.redoSteps.size());
  const RotationCounts counts{singerCount(), core ? kolo_core_queue_count(core) : 0};
  if (rows_.selectedSingerIndex >= counts.singers) rows_.selectedSingerIndex = counts.singers - 1;
  buildQueueRows();
  refreshQueueMediaIssues();
  buildSelectedSingerQueueRows();
  refreshQueuedPreview();
  if (playbackStatus() == QLatin1String("stopped")) loaded_.audienceProgress = 0;
  scheduleQueueDurationProbes();
  buildSingerRows(counts.singers);
  applyAudioRoutes();
  refreshRemoteQueueRequestRows();
  return counts;
}

void KoloQtQuickOperatorState::refreshRotationProjection() {
  QElapsedTimer clock;
  clock.start();
  const RotationCounts counts = rebuildRotationRows();
  recordTimingSample(QStringLiteral("Refresh.RotationProjection"), elapsedMilliseconds(clock),
                     QStringLiteral("%1 singers, %2 queue").arg(counts.singers).arg(counts.queue));
  emit changed();
  recordTimingSample(QStringLiteral("Refresh.RotationOwnerThread"), elapsedMilliseconds(clock),
                     QStringLiteral("Includes synchronous projection notifications"));
}

void KoloQtQuickOperatorState::refreshPublishedState() {
  QElapsedTimer clock;
  clock.start();
  const RotationCounts counts = rebuildRotationRows();
  const int history = performanceRows();
  offerAutomaticStatisticsSnapshot();
  rebuildStatisticsRows();
  recordTimingSample(QStringLiteral("Refresh.PublishedState"), elapsedMilliseconds(clock),
                     QStringLiteral("%1 singers, %2 queue, %3 history").arg(counts.singers).arg(counts.queue).arg(history));
  refreshDiagnosticsPanelRows();
  emit changed();
  recordTimingSample(QStringLiteral("Refresh.OwnerThread"), elapsedMilliseconds(clock),
                     QStringLiteral("Includes synchronous projection notifications"));
}

void KoloQtQuickOperatorState::publishChangedState() {
  if (status_.status != status_.publishedStatus) {
    status_.publishedStatus = status_.status;
    emit statusChanged();
  }
  refreshAppearanceSignature();
  if (rows_.queueRows != rows_.publishedQueueRows || rows_.queue != rows_.publishedQueue) {
    rows_.publishedQueueRows = rows_.queueRows;
    rows_.publishedQueue = rows_.queue;
    emit queueRowsChanged();
  }
  if (rows_.selectedSingerQueueRows != rows_.publishedSelectedRows) {
    rows_.publishedSelectedRows = rows_.selectedSingerQueueRows;
    emit selectedSingerQueueRowsChanged();
  }
  if (rows_.selectedSingerIndex != rows_.announcedSelectedSingerIndex) {
    rows_.announcedSelectedSingerIndex = rows_.selectedSingerIndex;
    emit singerSelectionChanged();
  }
  publishHistoryRows();
  publishEqualizerSnapshot();
  refreshWaitEstimates();
  emit diagnosticsChanged();
}

void KoloQtQuickOperatorState::refreshSingerRowTimes() { refreshWaitEstimates(); }

}  // namespace kolo::qtquick
