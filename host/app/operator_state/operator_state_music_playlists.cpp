// Music playlists: adding files, folders and deck tracks in the background,
// and creating, selecting, renaming, deleting and editing playlists.
#include "operator_state/operator_state.h"

#include <QFileInfo>

#include "music/deck_model.h"
#include "music/playlists.h"
#include "music/sequencing.h"
#include "music/track_files.h"

namespace kolo::qtquick {

using namespace kolo::music;

namespace {

QString errorOf(const QVariantMap& result) { return result.value(QStringLiteral("error")).toString(); }

}  // namespace

QStringList KoloQtQuickOperatorState::fillerPlaylistNames() const {
  return kolo::music::fillerPlaylistNames(settings_.filler.fillerPlaylists);
}

void KoloQtQuickOperatorState::syncFillerPlaylistStore() {
  FillerSettings& filler = settings_.filler;
  const FillerPlaylistSave save =
      storeCurrentFillerPlaylist(filler.fillerPlaylistName, filler.fillerTracks, filler.fillerPlaylists);
  filler.fillerPlaylistName = save.name;
  filler.fillerPlaylists = save.playlists;
}

void KoloQtQuickOperatorState::showFillerStatus(const QString& message) {
  setStatusText(message);
  emit changed();
}

void KoloQtQuickOperatorState::applyFillerAddition(const FillerTrackAddition& addition) {
  settings_.filler.fillerTracks = addition.tracks;
  settings_.filler.fillerDeckAIndex = addition.deckAIndex;
  if (addition.switchToManual) settings_.filler.fillerMode = QStringLiteral("manual");
}

void KoloQtQuickOperatorState::addFillerTrack(const QString& path) {
  if (!fillerSessionGateOpen(true)) return;
  const QString file = fillerLocalPath(path);
  const QString startName = settings_.filler.fillerPlaylistName;
  runMediaCheck([file] { return checkFillerTrack(file); },
                [this, startName](const QVariantMap& result) {
                  if (!fillerSessionGateOpen(true) || settings_.filler.fillerPlaylistName != startName) return;
                  if (!errorOf(result).isEmpty()) return showFillerStatus(errorOf(result));
                  const FillerTrackAddition addition = addFillerTrackIfNew(
                      result.value(QStringLiteral("path")).toString(), settings_.filler.fillerTracks,
                      settings_.filler.fillerDeckAIndex, settings_.filler.fillerMode == QLatin1String("off"));
                  setStatusText(addition.message);
                  if (addition.added) {
                    applyFillerAddition(addition);
                    queueNextFillerTrackOnDeckB();
                    syncFillerPlaylistStore();
                    persistSettingsNow();
                  }
                  emit changed();
                },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::addFillerPath(const QString& path) {
  if (!fillerSessionGateOpen(true)) return;
  const QString local = fillerLocalPath(path);
  const QFileInfo info(local);
  if (info.isDir())
    addFillerFolder(info.absoluteFilePath());
  else
    addFillerTrack(local);
}

void KoloQtQuickOperatorState::scanFillerFolderInBackground(const QString& folder, Completion completion) {
  showFillerStatus(fillerScanningText());
  runMediaCheck([this, folder] { return scanFillerFolder(folder, [this] { return shuttingDown_.load(); }); },
                std::move(completion), KoloMediaWorkQueue::GeneralLane);
}

bool KoloQtQuickOperatorState::fillerImportApplies(const QVariantMap& result, const QString& startName,
                                                   const QStringList& startTracks, bool folderImport) {
  if (!fillerSessionGateOpen(true)) return false;
  if (!errorOf(result).isEmpty()) {
    showFillerStatus(errorOf(result));
    return false;
  }
  const FillerImportCheck check = fillerImportStillValid(settings_.filler.fillerPlaylistName,
                                                         settings_.filler.fillerTracks, startName, startTracks,
                                                         folderImport);
  if (!check.valid) showFillerStatus(check.message);
  return check.valid;
}

void KoloQtQuickOperatorState::addFillerFolder(const QString& path) {
  if (!fillerSessionGateOpen(true) || shuttingDown_.load()) return;
  const QString folder = fillerLocalPath(path);
  const QString startName = settings_.filler.fillerPlaylistName;
  const QStringList startTracks = settings_.filler.fillerTracks;
  scanFillerFolderInBackground(folder, [this, startName, startTracks](const QVariantMap& result) {
    if (!fillerImportApplies(result, startName, startTracks, true)) return;
    const FillerTrackAddition addition = addFillerTracksState(
        result.value(QStringLiteral("tracks")).toStringList(), settings_.filler.fillerTracks,
        settings_.filler.fillerDeckAIndex, settings_.filler.fillerMode == QLatin1String("off"));
    applyFillerAddition(addition);
    queueNextFillerTrackOnDeckB();
    syncFillerPlaylistStore();
    setStatusText(addition.message);
    persistSettingsNow();
    emit changed();
  });
}

void KoloQtQuickOperatorState::addFillerPathToDeck(const QString& path, bool deckA) {
  if (!fillerSessionGateOpen(true)) return;
  const QString local = fillerLocalPath(path);
  const QString startName = settings_.filler.fillerPlaylistName;
  const QStringList startTracks = settings_.filler.fillerTracks;
  if (QFileInfo(local).isDir()) {
    if (shuttingDown_.load()) return;
    scanFillerFolderInBackground(local, [this, startName, startTracks, deckA](const QVariantMap& result) {
      if (!fillerImportApplies(result, startName, startTracks, true)) return;
      const FillerTrackAddition addition = addFillerTracksState(
          result.value(QStringLiteral("tracks")).toStringList(), settings_.filler.fillerTracks,
          settings_.filler.fillerDeckAIndex, settings_.filler.fillerMode == QLatin1String("off"));
      if (!addition.added) return showFillerStatus(fillerNoNewTracksText());
      applyFillerAddition(addition);
      syncFillerPlaylistStore();
      persistSettingsNow();
      loadFillerTrackToDeck(addition.firstAddedIndex, deckA);
    });
    return;
  }
  runMediaCheck([local] { return checkFillerTrack(local); },
                [this, startName, startTracks, deckA](const QVariantMap& result) {
                  if (!fillerImportApplies(result, startName, startTracks, false)) return;
                  const FillerTrackAddition addition = addFillerTrackState(
                      result.value(QStringLiteral("path")).toString(), settings_.filler.fillerTracks,
                      settings_.filler.fillerDeckAIndex, settings_.filler.fillerMode == QLatin1String("off"));
                  if (addition.full) return showFillerStatus(addition.message);
                  if (addition.added) {
                    applyFillerAddition(addition);
                    syncFillerPlaylistStore();
                  }
                  loadFillerTrackToDeck(addition.firstAddedIndex, deckA);
                },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::applyFillerPlaylistChange(const FillerPlaylistChange& change) {
  settings_.filler.fillerPlaylists = change.playlists;
  settings_.filler.fillerPlaylistName = change.name;
  settings_.filler.fillerTracks = change.tracks;
  settings_.filler.fillerDeckAIndex = change.deckAIndex;
}

void KoloQtQuickOperatorState::createFillerPlaylist(const QString& name) {
  if (!fillerSessionGateOpen(true)) return;
  const FillerSettings& filler = settings_.filler;
  const FillerPlaylistChange change = selectOrCreateFillerPlaylist(
      normalizeFillerPlaylistName(name), filler.fillerPlaylistName, filler.fillerTracks, filler.fillerPlaylists);
  if (!change.changed) return;
  stopFillerDecks();
  applyFillerPlaylistChange(change);
  if (change.secondFlag)
    queueNextFillerTrackOnDeckB();
  else
    music_.fillerDeckBIndex = -1;
  setStatusText(change.message);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::selectFillerPlaylist(const QString& name) {
  const QString normalized = normalizeFillerPlaylistName(name);
  if (!settings_.filler.fillerPlaylists.contains(normalized)) return;
  syncFillerPlaylistStore();
  const FillerPlaylistChange change = selectFillerPlaylistState(normalized, settings_.filler.fillerPlaylists);
  if (!change.changed) return;
  stopFillerDecks();
  applyFillerPlaylistChange(change);
  queueNextFillerTrackOnDeckB();
  setStatusText(change.message);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::renameFillerPlaylist(const QString& name) {
  const FillerSettings& filler = settings_.filler;
  const FillerPlaylistChange change = renameFillerPlaylistState(
      normalizeFillerPlaylistName(name), filler.fillerPlaylistName, filler.fillerTracks, filler.fillerPlaylists);
  if (change.unchanged) return;
  if (!change.changed) return showFillerStatus(change.message);
  settings_.filler.fillerPlaylists = change.playlists;
  settings_.filler.fillerPlaylistName = change.name;
  settings_.filler.fillerTracks = change.tracks;
  setStatusText(change.message);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::deleteFillerPlaylist() {
  const FillerPlaylistChange change =
      deleteFillerPlaylistState(settings_.filler.fillerPlaylistName, settings_.filler.fillerPlaylists);
  stopFillerDecks();
  applyFillerPlaylistChange(change);
  queueNextFillerTrackOnDeckB();
  setStatusText(change.message);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::removeFillerTrack(int index) { removeFillerTrackIndexes({index}, true); }

void KoloQtQuickOperatorState::removeFillerTracks(const QVariantList& indexes) {
  removeFillerTrackIndexes(indexes, false);
}

void KoloQtQuickOperatorState::removeFillerTrackIndexes(const QVariantList& indexes, bool single) {
  FillerSettings& filler = settings_.filler;
  const FillerTrackRemoval removal = removeFillerTracksState(indexes, static_cast<int>(filler.fillerTracks.size()),
                                                             filler.fillerDeckAIndex, music_.fillerDeckBIndex);
  if (!removal.changed) return;
  if (removal.deckTrackRemoved) stopFillerDecks();
  for (int index : removal.removedIndices) filler.fillerTracks.removeAt(index);
  const bool replaced = removal.replacementDeckAIndex >= 0;
  filler.fillerDeckAIndex = replaced ? removal.replacementDeckAIndex : removal.newDeckAIndex;
  music_.fillerDeckBIndex = removal.newDeckBIndex;
  // The single form requeues only after a replacement; the list form whenever deck B lost its track.
  if (single ? replaced : removal.newDeckBIndex < 0) queueNextFillerTrackOnDeckB();
  syncFillerPlaylistStore();
  setStatusText(removal.message);
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::moveFillerTrack(int index, int direction) {
  FillerSettings& filler = settings_.filler;
  const FillerTrackMove move = moveFillerTrackState(index, direction, static_cast<int>(filler.fillerTracks.size()),
                                                    filler.fillerDeckAIndex, music_.fillerDeckBIndex);
  if (!move.moved) return;
  if (move.fromIndex != move.toIndex) filler.fillerTracks.move(move.fromIndex, move.toIndex);
  filler.fillerDeckAIndex = move.newDeckAIndex;
  music_.fillerDeckBIndex = move.newDeckBIndex;
  syncFillerPlaylistStore();
  setStatusText(move.message);
  persistSettingsNow();
  emit changed();
}

}  // namespace kolo::qtquick
