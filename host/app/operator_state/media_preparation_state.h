// The current song's media as the operator state holds it: the in-memory
// copy the player reads, the reads ahead of upcoming songs, the package in
// preparation, the CD+G renderer and counters, and the lyric timeline.
#pragma once

#include "diagnostics/diagnostics_rows.h"
#include "media_preparation/zip_preparation.h"
#include "queue/preload_cache.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QBuffer;

namespace kolo::qtquick {

struct MediaPreparationState {
  // The copy the karaoke player reads.
  QString bufferPath;
  QByteArray bufferBytes;
  QBuffer* bufferDevice = nullptr;  // child of the operator state

  // The read of the song being loaded.
  QString pendingPath;
  PreparationCancel pendingToken;

  // Reads ahead of upcoming queue songs.
  kolo::queue::PreloadCache cache;
  QStringList candidates;
  QSet<QString> candidateSet;
  QHash<QString, PreparationCancel> inFlight;
  QSet<QString> pendingReads;
  // Monotonic milliseconds, so a clock step never blocks or hurries a retry.
  QHash<QString, qint64> failures;
  std::function<qint64()> now;

  // Karaoke ZIP and UltraStar preparations: one at a time.
  PreparationCancel preparationCancel;
  QString archiveInPreparation;
  QString ultraStarInPreparation;
  std::shared_ptr<KoloZipPreparation> installedPreparation;
  QString savedArchivePath;
  QJsonObject savedArchiveMembers;

  QString error;
};

struct CdgPlaybackState {
  uint64_t generation = 0;
  QString loadedPath;
  QString pendingPath;
  PreparationCancel cancel;
  int64_t lastPublishedSerial = -1;
  int lastRequestedSlot = -1;
  QString frameDataUrl;
  double presentationPositionMilliseconds = 0;
  int lyricsSyncMilliseconds = 0;
  kolo::diagnostics::CdgFrameStats stats;  // of the song on show
  // The queued song's preview still.
  QString queuedPreviewTitle;
  QString queuedPreviewSinger;
  QString queuedPreviewCdgPath;
  QString queuedPreviewFrameDataUrl;
  QString pendingPreviewPath;
  uint64_t previewSerial = 0;
  PreparationCancel previewCancel;
  QHash<QString, QString> previewCache;  // preview key to data URL
  QStringList previewKeys;               // oldest first
};

struct LyricTimelineState {
  QString loadError;
  QVariantList embeddedChoices;
  int embeddedChoice = 0;
  uint64_t generation = 0;
  PreparationCancel cancel;
};

}  // namespace kolo::qtquick
