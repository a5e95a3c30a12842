// The running event as a venue repository, and a repository restored into it.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "profiles/venue_event_repository.h"
#include "profiles/venues.h"
#include "statistics/venue_repository_restore.h"

#include <QJsonArray>

namespace kolo::qtquick {
namespace {

const QString kRemovedSingerQueues = QStringLiteral("removedSingerQueues");

}  // namespace

QJsonObject KoloQtQuickOperatorState::captureVenueSnapshot() const {
  kolo_core* core = core_.get();
  QJsonArray singers;
  QJsonArray queue;
  QJsonArray history;
  if (!core) return venueRepositoryJson(singers, queue, {}, history);
  for (int i = 0, n = kolo_core_singer_count(core); i < n; ++i)
    singers.append(venueSingerJson(kolo_core_singer_id(core, i), coreText(kolo_core_singer_name(core, i))));
  for (int i = 0, n = kolo_core_queue_count(core); i < n; ++i)
    queue.append(venueQueueEntryJson(kolo_core_queue_entry_singer_id(core, i), kolo_core_queue_entry_song_id(core, i),
                                     coreText(kolo_core_queue_entry_singer_name(core, i))));
  for (int i = 0, n = kolo_core_history_count(core); i < n; ++i) {
    // Each text is copied before the next call: the core reuses its buffer.
    const QString singer = coreText(kolo_core_history_entry_singer_name(core, i));
    const QString title = coreText(kolo_core_history_entry_title(core, i));
    const QString artist = coreText(kolo_core_history_entry_artist(core, i));
    const QString path = coreText(kolo_core_history_entry_path(core, i));
    history.append(venueHistoryEntryJson(kolo_core_history_entry_singer_id(core, i),
                                         kolo_core_history_entry_song_id(core, i), singer, title, artist, path,
                                         kolo_core_history_entry_played_at(core, i)));
  }
  const QJsonObject current = venueCurrentJson(kolo_core_current_singer_id(core), kolo_core_current_song_id(core));
  return venueRepositoryJson(singers, queue, current, history);
}

void KoloQtQuickOperatorState::applyVenueRepository(const QJsonObject& repository) {
  if (!core_) return;
  const int selected = selectedSingerId();
  const kolo::statistics::VenueRestoreCounts counts =
      kolo::statistics::restoreVenueRepository(core_.get(), repository, selected);
  selectSingerById(counts.mappedSingerId);
  resetOperatorHistory();
  // The caller reports and emits `changed`, which publishes these rows.
  rebuildRotationRows();
  performanceRows();
}

bool KoloQtQuickOperatorState::liveEventEmpty() const {
  kolo_core* core = core_.get();
  return !core || (kolo_core_singer_count(core) == 0 && kolo_core_queue_count(core) == 0 &&
                   kolo_core_history_count(core) == 0 && kolo_core_current_song_id(core) <= 0);
}

bool KoloQtQuickOperatorState::preserveLiveEventForVenueLoad() {
  if (liveEventEmpty()) return true;
  if (!ensureEventEditable()) return false;
  if (archiveCurrentEventRecovery(nullptr)) return true;
  setStatusText(QStringLiteral("Current session could not be preserved; venue load was cancelled"));
  return false;
}

// The active venue's repository, as the singer edits read removed queues.
QVariantMap KoloQtQuickOperatorState::currentVenueData() const {
  const ProfileSelectionSettings& selection = settings_.profileSelection;
  if (selection.selectedDJProfileId.isEmpty() || selection.selectedDJVenueId.isEmpty()) return {};
  for (const QJsonValue& element : settings_.profiles) {
    const QJsonObject profile = element.toObject();
    if (profile.value(QStringLiteral("id")).toString() != selection.selectedDJProfileId) continue;
    for (const QJsonValue& venue : profile.value(QStringLiteral("venues")).toArray())
      if (venue.toObject().value(QStringLiteral("id")).toString() == selection.selectedDJVenueId)
        return resolveVenueRepository(venue.toObject(), selection.sharedVenueRepositories).toVariantMap();
    return {};
  }
  return {};
}

// The running event with the given removed queues goes into the active venue.
void KoloQtQuickOperatorState::storeVenueData(const QVariantMap& venueData) {
  QJsonObject snapshot = captureVenueSnapshot();
  const QJsonObject removed = QJsonObject::fromVariantMap(venueData.value(kRemovedSingerQueues).toMap());
  if (!removed.isEmpty()) snapshot.insert(kRemovedSingerQueues, removed);
  ProfileSelectionSettings& selection = settings_.profileSelection;
  const StoredVenueRepository stored = storeVenueRepository(settings_.profiles, selection.selectedDJProfileId,
                                                            selection.selectedDJVenueId, snapshot,
                                                            selection.sharedVenueRepositories);
  if (!stored.found) return;
  settings_.profiles = stored.profiles;
  selection.sharedVenueRepositories = stored.sharedRepositories;
  rebuildDJProfileRows();
}

}  // namespace kolo::qtquick
