// Named playlists and the tracks of the current one: create, select,
// rename, delete, add, remove, move, and each deck's visible list.
#pragma once

#include <QMap>
#include <QVariantList>

#include "music/deck_model.h"

namespace kolo::music {

using FillerPlaylists = QMap<QString, QStringList>;

struct FillerPlaylistChange {
  bool changed = false;
  // Create: an existing playlist was selected. Rename: the name is taken.
  bool secondFlag = false;
  bool unchanged = false;
  QString name;
  QStringList tracks;
  FillerPlaylists playlists;
  int deckAIndex = -1;
  QString message;
};

struct FillerPlaylistSave {
  QString name;
  FillerPlaylists playlists;
};

struct FillerEventReset {
  QString name;
  FillerPlaylists playlists;
  QStringList tracks;
  int deckAIndex = -1;
  int deckBIndex = -1;
  double deckBPositionMilliseconds = 0;
  double deckBDurationMilliseconds = 0;
  QString mode;
  bool shuffle = false;
  double volume = 0;
};

struct FillerTrackAddition {
  bool added = false;
  bool alreadyPresent = false;
  bool full = false;
  bool switchToManual = false;
  int addedCount = 0;
  int firstAddedIndex = -1;
  int deckAIndex = -1;
  QStringList tracks;
  QString message;
};

struct FillerTrackRemoval {
  bool changed = false;
  QList<int> removedIndices;
  bool deckTrackRemoved = false;
  int newDeckAIndex = -1;
  int newDeckBIndex = -1;
  int replacementDeckAIndex = -1;
  QString message;
};

struct FillerTrackMove {
  bool moved = false;
  int fromIndex = -1;
  int toIndex = -1;
  int newDeckAIndex = -1;
  int newDeckBIndex = -1;
  QString message;
};

struct FillerImportCheck {
  bool valid = false;
  QString message;
};

QString normalizeFillerPlaylistName(const QString& name);
FillerPlaylistSave storeCurrentFillerPlaylist(const QString& currentName, const QStringList& currentTracks,
                                              const FillerPlaylists& playlists);
// Sorted without regard to case.
QStringList fillerPlaylistNames(const FillerPlaylists& playlists);

FillerPlaylistChange selectOrCreateFillerPlaylist(const QString& name, const QString& currentName,
                                                  const QStringList& currentTracks, const FillerPlaylists& playlists);
FillerPlaylistChange selectFillerPlaylistState(const QString& name, const FillerPlaylists& playlists);
FillerPlaylistChange renameFillerPlaylistState(const QString& newName, const QString& currentName,
                                               const QStringList& currentTracks, const FillerPlaylists& playlists);
FillerPlaylistChange deleteFillerPlaylistState(const QString& currentName, const FillerPlaylists& playlists);
FillerEventReset resetFillerMusicForEvent(const FillerPlaylists& playlists, const ConsumedTracks& consumedB);

// From the library: a path already listed in another letter case is refused.
FillerTrackAddition addFillerTrackIfNew(const QString& path, const QStringList& tracks, int deckAIndex, bool modeOff);
// For a deck: only the exact path counts as listed.
FillerTrackAddition addFillerTrackState(const QString& path, const QStringList& tracks, int deckAIndex, bool modeOff);
FillerTrackAddition addFillerTracksState(const QStringList& paths, const QStringList& tracks, int deckAIndex,
                                         bool modeOff);

FillerTrackRemoval removeFillerTracksState(const QVariantList& indices, int trackCount, int deckAIndex,
                                           int deckBIndex);
FillerTrackMove moveFillerTrackState(int index, int direction, int trackCount, int deckAIndex, int deckBIndex);
FillerImportCheck fillerImportStillValid(const QString& currentName, const QStringList& currentTracks,
                                         const QString& startName, const QStringList& startTracks,
                                         bool folderImport);

QStringList fillerDeckTracks(const QStringList& tracks, const ConsumedTracks& consumed);
int fillerPlaylistIndexForDeckTrack(const QStringList& tracks, const ConsumedTracks& consumed, int deckListIndex);

}  // namespace kolo::music
