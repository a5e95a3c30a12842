#include "music/playlists.h"

#include <algorithm>
#include <cmath>

#include "music/sequencing.h"
#include "settings/settings_values.h"

namespace kolo::music {
namespace {

int firstTrackIndex(const QStringList& tracks) { return tracks.isEmpty() ? -1 : 0; }

FillerPlaylistChange becomeCurrent(const QString& name, const FillerPlaylists& playlists, const QString& message) {
  FillerPlaylistChange change;
  change.changed = true;
  change.name = name;
  change.tracks = playlists.value(name);
  change.playlists = playlists;
  change.deckAIndex = firstTrackIndex(change.tracks);
  change.message = message;
  return change;
}

QString selectedMessage(const QString& name) { return QStringLiteral("Selected Music playlist: %1").arg(name); }

bool listedIgnoringCase(const QStringList& tracks, const QString& path) {
  return tracks.contains(path, Qt::CaseInsensitive);
}

FillerTrackAddition appendOne(const QString& path, const QStringList& tracks, int deckAIndex, bool modeOff) {
  FillerTrackAddition addition;
  addition.deckAIndex = deckAIndex;
  addition.tracks = tracks;
  if (tracks.size() >= kolo_max_list_items()) {
    addition.full = true;
    addition.message = QStringLiteral("Music playlist is full");
    return addition;
  }
  addition.tracks.append(path);
  addition.added = true;
  addition.addedCount = 1;
  addition.firstAddedIndex = static_cast<int>(tracks.size());
  addition.switchToManual = modeOff;
  addition.message = QStringLiteral("Added Music track");
  return addition;
}

// Indexes arrive from the window as numbers; anything else, or a fraction, is not an index.
bool readIndex(const QVariant& value, int trackCount, int& index) {
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      break;
    default:
      return false;
  }
  const double number = value.toDouble();
  if (!std::isfinite(number) || number != std::trunc(number) || number < 0 || number >= trackCount) return false;
  index = static_cast<int>(number);
  return true;
}

}  // namespace

QString normalizeFillerPlaylistName(const QString& name) {
  return QString::fromUtf8(kolo_settings_normalize_playlist_name(name.toUtf8().constData()));
}

FillerPlaylistSave storeCurrentFillerPlaylist(const QString& currentName, const QStringList& currentTracks,
                                              const FillerPlaylists& playlists) {
  FillerPlaylistSave save{normalizeFillerPlaylistName(currentName), playlists};
  save.playlists.insert(save.name, currentTracks);
  return save;
}

QStringList fillerPlaylistNames(const FillerPlaylists& playlists) {
  QStringList names = playlists.keys();
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}

FillerPlaylistChange selectOrCreateFillerPlaylist(const QString& name, const QString& currentName,
                                                  const QStringList& currentTracks, const FillerPlaylists& playlists) {
  FillerPlaylists stored = storeCurrentFillerPlaylist(currentName, currentTracks, playlists).playlists;
  if (stored.contains(name)) {
    FillerPlaylistChange change = becomeCurrent(name, stored, selectedMessage(name));
    change.secondFlag = true;
    return change;
  }
  stored.insert(name, {});
  return becomeCurrent(name, stored, QStringLiteral("Created Music playlist: %1").arg(name));
}

FillerPlaylistChange selectFillerPlaylistState(const QString& name, const FillerPlaylists& playlists) {
  if (!playlists.contains(name)) return {};
  return becomeCurrent(name, playlists, selectedMessage(name));
}

FillerPlaylistChange renameFillerPlaylistState(const QString& newName, const QString& currentName,
                                               const QStringList& currentTracks, const FillerPlaylists& playlists) {
  FillerPlaylistChange change;
  if (newName == currentName) {
    change.unchanged = true;
    return change;
  }
  if (playlists.contains(newName)) {
    change.secondFlag = true;
    change.message = QStringLiteral("A Music playlist with that name already exists");
    return change;
  }
  FillerPlaylists renamed = playlists;
  renamed.remove(currentName);
  renamed.insert(newName, currentTracks);
  return becomeCurrent(newName, renamed, QStringLiteral("Renamed Music playlist: %1").arg(newName));
}

FillerPlaylistChange deleteFillerPlaylistState(const QString& currentName, const FillerPlaylists& playlists) {
  FillerPlaylists remaining = playlists;
  remaining.remove(currentName);
  if (remaining.isEmpty()) remaining.insert(defaultFillerPlaylistName(), {});
  return becomeCurrent(fillerPlaylistNames(remaining).constFirst(), remaining,
                       QStringLiteral("Deleted Music playlist"));
}

FillerEventReset resetFillerMusicForEvent(const FillerPlaylists& playlists, const ConsumedTracks& consumedB) {
  FillerEventReset reset;
  reset.name = normalizeFillerPlaylistName(defaultFillerPlaylistName());
  reset.playlists = playlists;
  if (!reset.playlists.contains(reset.name)) reset.playlists.insert(reset.name, {});
  reset.tracks = reset.playlists.value(reset.name);
  reset.deckAIndex = firstTrackIndex(reset.tracks);
  reset.deckBIndex = nextAvailableFillerTrackIndex(reset.tracks, consumedB, 0);
  reset.mode = QStringLiteral("manual");
  reset.volume = kolo_default_filler_volume();
  return reset;
}

FillerTrackAddition addFillerTrackIfNew(const QString& path, const QStringList& tracks, int deckAIndex, bool modeOff) {
  if (listedIgnoringCase(tracks, path)) {
    FillerTrackAddition addition;
    addition.alreadyPresent = true;
    addition.deckAIndex = deckAIndex;
    addition.tracks = tracks;
    addition.message = QStringLiteral("Music track is already in the playlist");
    return addition;
  }
  FillerTrackAddition addition = appendOne(path, tracks, deckAIndex, modeOff);
  if (!addition.added) return addition;
  if (tracks.isEmpty())
    addition.deckAIndex = 0;
  else if (deckAIndex >= 0)
    addition.deckAIndex = std::min(deckAIndex, addition.firstAddedIndex);
  else
    addition.deckAIndex = -1;
  return addition;
}

FillerTrackAddition addFillerTrackState(const QString& path, const QStringList& tracks, int deckAIndex, bool modeOff) {
  const auto existing = tracks.indexOf(path);
  if (existing >= 0) {
    FillerTrackAddition addition;
    addition.alreadyPresent = true;
    addition.firstAddedIndex = static_cast<int>(existing);
    addition.deckAIndex = deckAIndex;
    addition.tracks = tracks;
    return addition;
  }
  return appendOne(path, tracks, deckAIndex, modeOff);
}

FillerTrackAddition addFillerTracksState(const QStringList& paths, const QStringList& tracks, int deckAIndex,
                                         bool modeOff) {
  FillerTrackAddition addition;
  addition.tracks = tracks;
  const int limit = kolo_max_list_items();
  // Lower-cased copies keep a 10,000-path import from scanning the list per path.
  QSet<QString> listed;
  for (const QString& track : tracks) listed.insert(track.toCaseFolded());
  for (const QString& path : paths) {
    if (addition.tracks.size() >= limit) break;
    const QString folded = path.toCaseFolded();
    if (listed.contains(folded)) continue;
    listed.insert(folded);
    addition.tracks.append(path);
    ++addition.addedCount;
  }
  addition.added = addition.addedCount > 0;
  addition.firstAddedIndex = addition.added ? static_cast<int>(tracks.size()) : -1;
  addition.deckAIndex = tracks.isEmpty() && addition.added ? 0 : deckAIndex;
  addition.switchToManual = addition.added && modeOff;
  addition.message = QStringLiteral("Added %1 Music tracks").arg(addition.addedCount);
  return addition;
}

FillerTrackRemoval removeFillerTracksState(const QVariantList& indices, int trackCount, int deckAIndex,
                                           int deckBIndex) {
  FillerTrackRemoval removal;
  removal.newDeckAIndex = deckAIndex;
  removal.newDeckBIndex = deckBIndex;
  for (const QVariant& value : indices) {
    int index = -1;
    if (readIndex(value, trackCount, index) && !removal.removedIndices.contains(index))
      removal.removedIndices.append(index);
  }
  if (removal.removedIndices.isEmpty()) return removal;
  removal.changed = true;
  std::sort(removal.removedIndices.begin(), removal.removedIndices.end(), std::greater<int>());
  const auto shifted = [&](int index) {
    if (index < 0 || removal.removedIndices.contains(index)) return -1;
    return index - static_cast<int>(std::count_if(removal.removedIndices.cbegin(), removal.removedIndices.cend(),
                                                  [index](int removed) { return removed < index; }));
  };
  removal.deckTrackRemoved =
      removal.removedIndices.contains(deckAIndex) || removal.removedIndices.contains(deckBIndex);
  removal.newDeckAIndex = shifted(deckAIndex);
  removal.newDeckBIndex = shifted(deckBIndex);
  const int remaining = trackCount - static_cast<int>(removal.removedIndices.size());
  if (removal.deckTrackRemoved && removal.newDeckAIndex < 0 && remaining > 0)
    removal.replacementDeckAIndex = std::min(remaining - 1, removal.removedIndices.constLast());
  const auto count = removal.removedIndices.size();
  removal.message =
      count == 1 ? QStringLiteral("Removed Music track") : QStringLiteral("Removed %1 Music tracks").arg(count);
  return removal;
}

FillerTrackMove moveFillerTrackState(int index, int direction, int trackCount, int deckAIndex, int deckBIndex) {
  FillerTrackMove move{false, index, index, deckAIndex, deckBIndex, QString()};
  if (index < 0 || index >= trackCount || direction == 0) return move;
  const int target = direction < 0 ? index - 1 : index + 1;
  if (target < 0 || target >= trackCount) return move;
  const auto follow = [&](int deck) { return deck == index ? target : deck == target ? index : deck; };
  return FillerTrackMove{true, index, target, follow(deckAIndex), follow(deckBIndex),
                         QStringLiteral("Moved Music track")};
}

FillerImportCheck fillerImportStillValid(const QString& currentName, const QStringList& currentTracks,
                                         const QString& startName, const QStringList& startTracks,
                                         bool folderImport) {
  if (currentName == startName && currentTracks == startTracks) return {true, QString()};
  return {false, folderImport ? QStringLiteral("Playlist changed; folder import cancelled")
                              : QStringLiteral("Playlist changed; deck import cancelled")};
}

QStringList fillerDeckTracks(const QStringList& tracks, const ConsumedTracks& consumed) {
  if (consumed.isEmpty()) return tracks;
  QStringList listed;
  for (const QString& track : tracks)
    if (!consumed.contains(track)) listed.append(track);
  return listed;
}

int fillerPlaylistIndexForDeckTrack(const QStringList& tracks, const ConsumedTracks& consumed, int deckListIndex) {
  const QStringList listed = fillerDeckTracks(tracks, consumed);
  if (deckListIndex < 0 || deckListIndex >= listed.size()) return -1;
  return static_cast<int>(tracks.indexOf(listed.at(deckListIndex)));
}

}  // namespace kolo::music
