// The operator state's singer and queue values: the host maps and undo steps
// beside the core's operator history, and the rows last built and published.
#pragma once

#include "queue/queue_activation_confirmation.h"
#include "queue/singer_row_model.h"
#include "records/timeline_step.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace kolo::qtquick {

// The singers' states live in the settings records ("event/singerStates").
struct QueueEditState {
  QHash<qint32, qint64> singerAddedAtTimes;  // epoch ms
  QHash<qint32, qint64> queuedAtTimes;       // epoch ms
  kolo::records::TimelineSteps undoSteps;
  kolo::records::TimelineSteps redoSteps;
  bool editOpen = false;
  int baseUndoCount = 0;
  int baseRedoCount = 0;
  kolo::records::RotationSnapshot editBefore;
  // Core entries, counted from the oldest, that have no step.
  int undoOffset = 0;
  int redoOffset = 0;
  bool importingDroppedSongs = false;
  std::function<qint64()> epochMilliseconds;  // injectable wall clock
  // Whether a session restore runs, and the generation a finishing restore
  // must still find.
  bool sessionRestoreRunning = false;
  int sessionRestoreGeneration = 0;
};

// One queued entry as the audience's up-next line reads it.
struct UpNextEntry {
  int singerId = 0;
  QString singer;
  QString title;
  bool operator==(const UpNextEntry&) const = default;
};

struct QueueRowsState {
  QVariantList singerRows;
  QStringList singers;
  QVariantList queueRows;
  QStringList queue;
  QVariantList selectedSingerQueueRows;
  int selectedSingerIndex = -1;
  int undoCount = 0;
  int redoCount = 0;
  int songCount = 0;
  // Inputs owned elsewhere, empty until those features land.
  QVariantMap venueSingerRecords;
  QHash<QString, QString> queueMediaIssues;  // mediaIssueKey to issue text
  bool queueMediaCheckRunning = false;

  // Handed to playback: the queued preview and the files to preload.
  QVariantMap queuedPreview;
  QStringList preloadCandidates;

  // What the publish step last announced.
  QVariantList publishedQueueRows;
  QStringList publishedQueue;
  QVariantList publishedSelectedRows;
  QVariantList publishedSingerRows;
  int announcedSelectedSingerIndex = -1;

  // Inputs of the last queue-row build, for skipping unchanged rebuilds.
  std::optional<quint64> builtQueueRevision;
  QVariantMap builtVenueRecords;
  QHash<qint32, qint64> builtQueuedAt;
  QHash<QString, QString> builtIssues;
  QHash<int, int> queuedCountBySinger;
  QList<UpNextEntry> upNextEntries;

  // Inputs of the last singer-row build.
  struct SingerInputs {
    quint64 singersRevision = 0;
    QHash<int, int> counts;
    kolo::records::SingerStatusMap states;
    QVariantMap venueRecords;
    int nextSingerId = 0;
    int currentSingerId = 0;
    QString playbackStatus;
    bool loaded = false;
    bool operator==(const SingerInputs&) const = default;
  };
  std::optional<SingerInputs> builtSingerInputs;

  // Revisions the wait estimates follow.
  quint64 queueRowsRevision = 0;
  quint64 singerRowsRevision = 0;
  quint64 enteredRotationRevision = 0;
  QHash<qint32, qint64> singerAddedAtForEstimates;
};

// The loaded performance as playback keeps it; a stand-in until playback
// lands, holding only what the queue reads and resets.
struct LoadedPerformance {
  bool loaded = false;
  bool pending = false;  // waits to be started: loaded, restored or stopped
  int replacementQueueEntryId = 0;  // loaded in place of the current one at the next start
  bool started = false;
  bool completed = false;
  double durationMilliseconds = 0;
  bool reloadMedia = false;
  double audienceProgress = 0;
};

// Song lengths learned by the duration probe, and the inputs of the last
// wait-estimate build.
struct QueueDurationState {
  QHash<QString, qint64> cache;  // path to ms; 0: probed, unknown
  QStringList probeList;
  QString queueSignature;
  qint64 generation = 0;
  QByteArray probeBytes;
  double rotationQueueDurationSeconds = 0;
  quint32 revision = 0;

  struct EstimateInputs {
    QString currentPath;
    bool completed = false;
    int currentSingerId = 0;
    double durationMs = 0;
    qint64 positionSeconds = 0;
    quint64 singerRowsRevision = 0;
    quint64 queueRowsRevision = 0;
    quint64 historyRevision = 0;
    quint32 durationRevision = 0;
    quint64 enteredRotationRevision = 0;
    bool operator==(const EstimateInputs&) const = default;
  };
  std::optional<EstimateInputs> estimateInputs;
};

// Step labels and statuses of one family of queue moves.
struct QueueMoveTexts {
  QString labelOne;
  QString labelMany;
  QString doneOne;
  QString doneMany;  // %1: the count
  QString failed;
};

}  // namespace kolo::qtquick
