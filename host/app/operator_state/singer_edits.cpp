// Singer management: add (placed by the insert mode), add with a deleted
// singer's queue, delete, rename, move, mark Ready/Away/Skipped, select.
#include "operator_state/operator_state.h"

#include "queue/performers.h"
#include "queue/rotation_placement.h"
#include "queue/singer_names.h"
#include "trace/session_trace.h"

#include "api/kolo_core.h"

#include <QDateTime>
#include <QJsonObject>

namespace kolo::qtquick {

using kolo::queue::statisticsSingerKey;

namespace {

const QString kRemovedQueuesKey = QStringLiteral("removedSingerQueues");

}  // namespace

int KoloQtQuickOperatorState::singerCount() const { return core_ ? kolo_core_singer_count(core_.get()) : 0; }

int KoloQtQuickOperatorState::singerIdAt(int index) const {
  return core_ && index >= 0 && index < singerCount() ? kolo_core_singer_id(core_.get(), index) : 0;
}

int KoloQtQuickOperatorState::selectedSingerId() const { return singerIdAt(rows_.selectedSingerIndex); }

void KoloQtQuickOperatorState::selectSingerById(int singerId) {
  if (!core_ || singerId <= 0) return;
  for (int i = 0, n = singerCount(); i < n; ++i) {
    if (kolo_core_singer_id(core_.get(), i) != singerId) continue;
    rows_.selectedSingerIndex = i;
    return;
  }
}

void KoloQtQuickOperatorState::setSelectedSingerIndex(int index) {
  if (!core_ || index < 0 || index >= singerCount()) index = -1;
  if (index == rows_.selectedSingerIndex) return;
  writeSessionTraceEvent(QStringLiteral("singer.select"),
                         {{QStringLiteral("from"), rows_.selectedSingerIndex}, {QStringLiteral("to"), index}});
  rows_.selectedSingerIndex = index;
  buildSelectedSingerQueueRows();
  scheduleQueueDurationProbes();
  emit changed();
}

int KoloQtQuickOperatorState::addSingerPlacement(int existingCount, bool fair) const {
  QList<int> counts;
  if (core_ && fair) {
    QHash<int, int> bySinger;
    for (int i = 0, n = kolo_core_history_count(core_.get()); i < n; ++i)
      if (const int id = kolo_core_history_entry_singer_id(core_.get(), i); id > 0) ++bySinger[id];
    for (int i = 0; i < existingCount; ++i) counts.append(bySinger.value(singerIdAt(i)));
  }
  return kolo::queue::addSingerPlacement(existingCount, singerCount(), fair, counts);
}

void KoloQtQuickOperatorState::setSingerRotationInsertMode(const QString& mode) {
  const QString normalized = kolo::queue::normalizeSingerRotationInsertMode(mode);
  if (normalized == settings_.playback.singerRotationInsertMode) return;
  settings_.playback.singerRotationInsertMode = normalized;
  status_.status = normalized == QLatin1String("fair")         ? QStringLiteral("New singers use fair rotation placement")
                   : normalized == QLatin1String("alwaysLast") ? QStringLiteral("New singers are added last")
                                                               : QStringLiteral("New singers are added at 50% rotation");
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setMoveSingerToBottomWhenLive(bool value) {
  if (value == settings_.playback.moveSingerToBottomWhenLive) return;
  settings_.playback.moveSingerToBottomWhenLive = value;
  status_.status = value ? QStringLiteral("Completed singers move when playback starts")
                         : QStringLiteral("Completed singers move when playback ends");
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::traceSingerAdd(bool ok, bool duplicate) {
  QJsonObject details{{QStringLiteral("ok"), ok},
                      {QStringLiteral("count"), int(rows_.singerRows.size())},
                      {QStringLiteral("selected"), rows_.selectedSingerIndex}};
  if (duplicate) details.insert(QStringLiteral("duplicate"), true);
  writeSessionTraceEvent(QStringLiteral("singer.add.result"), details);
}

bool KoloQtQuickOperatorState::addSinger(const QString& name) {
  writeSessionTraceEvent(QStringLiteral("singer.add.request"), {{QStringLiteral("count"), int(rows_.singerRows.size())}});
  if (!singerEditGuard()) {
    showToast(status_.status.isEmpty() ? QStringLiteral("Could not add singer") : status_.status);
    return false;
  }
  const QString added = kolo::queue::addedSingerName(name, settings_.playback.titleCaseSingerNames);
  if (added.isEmpty()) return false;
  const QString folded = added.toCaseFolded();
  for (int i = 0, n = singerCount(); i < n; ++i) {
    const QString existing = coreText(kolo_core_singer_name(core_.get(), i)).simplified();
    if (existing.toCaseFolded() != folded) continue;
    selectSingerById(kolo_core_singer_id(core_.get(), i));
    status_.status = QStringLiteral("%1 is already in the singer rotation").arg(existing);
    refreshPublishedState();
    traceSingerAdd(false, true);
    return true;
  }
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(true);
    return false;
  }
  bool ok = false;
  const int id = kolo_core_add_singer(core_.get(), added.toUtf8().constData());
  if (id <= 0) {
    abortQueueEdit();
    status_.status = QStringLiteral("Could not add singer");
    showToast(status_.status);
  } else {
    edits_.singerAddedAtTimes.insert(id, nowEpochMilliseconds());
    const QString& mode = settings_.playback.singerRotationInsertMode;
    const int last = singerCount() - 1;
    const bool placed = mode == QLatin1String("half") || mode == QLatin1String("fair");
    const int position = placed ? addSingerPlacement(last, mode == QLatin1String("fair")) : last;
    if (position >= 0 && position < last && singerIdAt(position) > 0)
      kolo_core_move_singer_before(core_.get(), id, singerIdAt(position));
    selectSingerById(id);
    commitQueueEdit(QStringLiteral("Add singer"));
    saveRemoteSinger(added);
    status_.status = QStringLiteral("Added singer %1").arg(added);
    ok = true;
  }
  refreshRotationProjection();
  traceSingerAdd(ok, false);
  if (ok && settings_.playback.autoOpenSongPickerAfterSingerAdd) emit songSearchRequested();
  return ok;
}

int KoloQtQuickOperatorState::restorableSingerQueueCount(const QString& name) const {
  const QString key = statisticsSingerKey(name);
  if (key.isEmpty()) return 0;
  return int(currentVenueData().value(kRemovedQueuesKey).toMap().value(key).toMap().value(QStringLiteral("queue")).toList().size());
}

void KoloQtQuickOperatorState::addSingerWithRestore(const QString& name, bool restoreQueuedSongs) {
  const QString key = statisticsSingerKey(name);
  QVariantMap venueData = key.isEmpty() ? QVariantMap() : currentVenueData();
  const QVariantMap removed = venueData.value(kRemovedQueuesKey).toMap().value(key).toMap();

  const bool autoOpen = settings_.playback.autoOpenSongPickerAfterSingerAdd;
  if (restoreQueuedSongs) settings_.playback.autoOpenSongPickerAfterSingerAdd = false;
  const bool added = addSinger(name);
  settings_.playback.autoOpenSongPickerAfterSingerAdd = autoOpen;
  if (!added) return;

  QVariantMap queues = venueData.value(kRemovedQueuesKey).toMap();
  if (!key.isEmpty() && queues.remove(key) > 0) venueData.insert(kRemovedQueuesKey, queues);
  if (!restoreQueuedSongs || removed.isEmpty()) {
    if (!venueData.isEmpty()) {
      storeVenueData(venueData);
      persistSettingsNow();
    }
    return;
  }
  int singerId = 0;
  for (int i = 0, n = singerCount(); i < n && singerId == 0; ++i)
    if (statisticsSingerKey(coreText(kolo_core_singer_name(core_.get(), i))) == key)
      singerId = kolo_core_singer_id(core_.get(), i);
  if (singerId <= 0) return;

  int restored = 0;
  if (beginQueueEdit()) {
    for (const QVariant& value : removed.value(QStringLiteral("queue")).toList()) {
      const QVariantMap item = value.toMap();
      const int songId = item.value(QStringLiteral("songId")).toInt();
      if (songId < 1) continue;
      const int entryId = kolo_core_enqueue_for_singer(core_.get(), songId, singerId);
      if (entryId <= 0) continue;
      QList<uint32_t> partners;
      for (const QVariant& partner : item.value(QStringLiteral("partners")).toList()) {
        const int partnerId = partner.toMap().value(QStringLiteral("singerId")).toInt();
        if (partnerId > 0 && partnerId != singerId && singerIndexOfId(partnerId) >= 0) partners.append(uint32_t(partnerId));
        if (partners.size() == kolo::queue::kPartnerSlotCount) break;
      }
      if (!partners.isEmpty())
        kolo_core_set_queue_entry_partners(core_.get(), entryId, partners.constData(), int(partners.size()));
      edits_.queuedAtTimes.insert(entryId, nowEpochMilliseconds());
      ++restored;
    }
    if (restored > 0)
      commitQueueEdit(QStringLiteral("Restore singer queue"));
    else
      abortQueueEdit();
  }
  venueData.insert(kRemovedQueuesKey, queues);
  storeVenueData(venueData);
  persistSettingsNow();
  const QString storedName = removed.value(QStringLiteral("name"), name).toString();
  status_.status = QStringLiteral("Restored %1 queued song%2 for %3")
                       .arg(restored)
                       .arg(restored == 1 ? QString() : QStringLiteral("s"), storedName);
  refreshRotationProjection();
}

int KoloQtQuickOperatorState::singerIndexOfId(int singerId) const {
  for (int i = 0, n = singerCount(); i < n; ++i)
    if (kolo_core_singer_id(core_.get(), i) == singerId) return i;
  return -1;
}

void KoloQtQuickOperatorState::deleteSinger(int index) {
  if (!singerEditGuard() || index < 0 || index >= singerCount()) return;
  const int id = singerIdAt(index);
  const QString name = coreText(kolo_core_singer_name(core_.get(), index)).simplified();
  const int currentSinger = kolo_core_current_singer_id(core_.get());
  QList<int> entryIds;
  QVariantList items;
  for (int i = 0; i < kolo_core_queue_count(core_.get()); ++i) {
    if (kolo_core_queue_entry_singer_id(core_.get(), i) != id) continue;
    entryIds.append(kolo_core_queue_entry_id(core_.get(), i));
    items.append(QVariantMap{{QStringLiteral("singerId"), id},
                             {QStringLiteral("songId"), kolo_core_queue_entry_song_id(core_.get(), i)},
                             {QStringLiteral("singer"), coreText(kolo_core_queue_entry_singer_name(core_.get(), i))},
                             {QStringLiteral("partners"), performersForQueueEntry(0, i).value(QStringLiteral("partners"))}});
  }
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  if (!kolo_core_delete_singer(core_.get(), id)) {
    abortQueueEdit();
    status_.status = QStringLiteral("Could not delete singer");
    refreshRotationProjection();
    return;
  }
  settings_.singerStates.remove(id);
  edits_.singerAddedAtTimes.remove(id);
  for (const int entryId : entryIds) edits_.queuedAtTimes.remove(entryId);
  if (id == currentSinger) {
    // The next playback sync reloads the media of whatever is current then.
    loaded_ = LoadedPerformance{};
    loaded_.reloadMedia = true;
    playback_.positionMilliseconds = 0;
  }
  commitQueueEdit(QStringLiteral("Delete singer"));
  QVariantMap venueData = currentVenueData();
  QVariantMap queues = venueData.value(kRemovedQueuesKey).toMap();
  const QString key = statisticsSingerKey(name);
  if (!key.isEmpty() && !items.isEmpty())
    queues.insert(key, QVariantMap{{QStringLiteral("name"), name},
                                   {QStringLiteral("queue"), items},
                                   {QStringLiteral("removedAt"), QDateTime::fromMSecsSinceEpoch(nowEpochMilliseconds(), Qt::UTC)
                                                                     .toString(Qt::ISODateWithMs)}});
  venueData.insert(kRemovedQueuesKey, queues);
  storeVenueData(venueData);
  persistSettingsNow();
  status_.status = QStringLiteral("Deleted singer");
  refreshRotationProjection();
}

void KoloQtQuickOperatorState::renameSinger(int index, const QString& name) {
  const QString trimmed = name.trimmed();
  if (!singerEditGuard() || index < 0 || index >= singerCount() || trimmed.isEmpty()) return;
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  if (kolo_core_update_singer(core_.get(), singerIdAt(index), trimmed.toUtf8().constData())) {
    commitQueueEdit(QStringLiteral("Rename singer"));
    status_.status = QStringLiteral("Renamed singer");
  } else {
    abortQueueEdit();
    status_.status = QStringLiteral("Could not rename singer");
  }
  refreshRotationProjection();
}

// Moves the singer at `index` before the singer `beforeId` (0: to the end);
// the selection stays with the selected singer.
void KoloQtQuickOperatorState::moveSingerInFrame(int index, int beforeId) {
  const int moving = singerIdAt(index);
  const int keep = selectedSingerId();
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  if (kolo_core_move_singer_before(core_.get(), moving, beforeId)) {
    selectSingerById(keep);
    commitQueueEdit(QStringLiteral("Move singer"));
    status_.status = QStringLiteral("Moved singer");
  } else {
    abortQueueEdit();
    status_.status = QStringLiteral("Could not move singer");
  }
  selectSingerById(keep);
  refreshRotationProjection();
}

void KoloQtQuickOperatorState::moveSinger(int index, int direction) {
  if (!singerEditGuard()) return;
  const int n = singerCount();
  const int target = direction < 0 ? index - 1 : index + 1;
  if (index < 0 || index >= n || direction == 0 || target < 0 || target >= n) return;
  moveSingerInFrame(index, direction < 0 ? singerIdAt(target) : singerIdAt(target + 1));
}

void KoloQtQuickOperatorState::moveSingerBefore(int sourceIndex, int targetIndex) {
  if (!singerEditGuard()) return;
  const int n = singerCount();
  if (sourceIndex < 0 || sourceIndex >= n) return;
  const int target = std::clamp(targetIndex, 0, n);
  if (target == sourceIndex || target == sourceIndex + 1) return;
  moveSingerInFrame(sourceIndex, target == n ? 0 : singerIdAt(target));
}

void KoloQtQuickOperatorState::updateSingerState(int index, const QString& state) {
  if (!singerEditGuard() || index < 0 || index >= singerCount()) return;
  const int id = singerIdAt(index);
  const QString wanted = kolo::queue::normalizedSingerState(state);
  if (kolo::records::singerStatus(settings_.singerStates, id) == wanted) {
    setStatusText(QStringLiteral("Singer is already marked %1").arg(wanted.toLower()));
    return;
  }
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  settings_.singerStates.insert(id, wanted);
  commitQueueEdit(QStringLiteral("Set singer state"));
  status_.status = QStringLiteral("%1 marked %2").arg(coreText(kolo_core_singer_name(core_.get(), index)), wanted.toLower());
  persistSettingsNow();
  refreshRotationProjection();
}

}  // namespace kolo::qtquick
