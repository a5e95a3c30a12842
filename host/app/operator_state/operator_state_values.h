// The operator state's values that the settings store does not keep, one
// record per feature, with the defaults of a fresh installation. The stored
// values live in the settings records (settings/operator_settings_records.h).
#pragma once

#include "ads/ad_selection.h"
#include "transport/seek_plans.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kolo::statistics {
class StatisticsSnapshotStore;
}

namespace kolo::qtquick {

struct StatusValues {
  QString status = QStringLiteral("Qt Quick parity shell ready");
  QString publishedStatus;
  QString toastMessage;
  int toastSerial = 0;
  QString remoteQueueStatus = QStringLiteral("Remote queue server stopped");
  QString fileEditorStatus = QStringLiteral("Choose a folder to edit MP3 tags");
};

struct LibraryValues {
  bool mediaFolderAvailable = false;
  QString mediaFolderAttentionText = QStringLiteral("Media folder unavailable - open Settings > Media");
  bool mediaIndexing = false;
  quint64 mediaIndexProgressProcessed = 0;
  quint64 mediaIndexProgressTotal = 0;
  // The library's last status sentence, shown while no indexing runs.
  QString indexStatusText = QStringLiteral("Media index not loaded");
  bool mediaPreflightInProgress = false;
  QString mediaPreflightSummary = QStringLiteral("Media files not checked");
  QVariantList mediaPreflightIssueRows;
  bool mediaPreflightIssuesVisible = false;
  bool rebuildRequested = false;
  bool rebuildAnnounced = false;
  // Song and CD+G files every export checks its destination against.
  QStringList mediaPaths;
  quint64 mediaPathsGeneration = 0;  // 0: none
};

struct PlaybackValues {
  double positionMilliseconds = 0;
  double pendingSeekMilliseconds = 0;
  // The main button's double-click protection.
  bool primaryActionArmed = false;
  bool primaryActionIsStop = false;
  QString currentPath;
  QString currentCdgPath;
  QString currentSinger;
  QString currentTitle;
  QString currentArtist;
  // The playback state last mirrored, for the "playback.state" trace.
  QString syncedStatus = QStringLiteral("stopped");
  kolo::transport::PlaybackWindow playWindow;
  double recoveryPositionMilliseconds = 0;
  // Monotonic ms (transportNow); -1 none.
  qint64 performanceStartedAt = -1;
  qint64 lastProgressAt = -1;
  qint64 lastPreviousRestartAt = -1;
  std::function<qint64()> clock;  // monotonic; tests step it
  QString lyricProfile;
  QVariantList lyricCues;
};

struct EffectValues {
  double echoDelayMilliseconds = 320.0;
  double echoFeedback = 0.22;
  double echoMix = 0.0;
  double reverbRoomSize = 0.5;
  double reverbMix = 0.0;
  double chorusRateHz = 0.8;
  double chorusDepthMilliseconds = 8.0;
  double chorusMix = 0.0;
};

// One entry per equaliser band once the constructor has filled them.
struct MeterValues {
  QList<double> meterLevels;
  QList<double> deckAMeterLevels;
  QList<double> deckBMeterLevels;
};

struct MusicValues {
  QString fillerDeckAStatus = QStringLiteral("idle");
  QString fillerDeckBStatus = QStringLiteral("idle");
  int fillerDeckBIndex = -1;
  bool transitionInProgress = false;
};

struct AppearanceValues {
  QVariantMap skinColors;
  QVariantList publishedSignature;
  bool aboutDialogVisible = false;
  bool settingsDialogVisible = false;
  bool shortcutsDialogVisible = false;
};

struct ProfileValues {
  bool profileSecurityLocked = false;
  bool startupProfileSelectionRequired = false;
};

struct DiagnosticsValues {
  QVariantMap storage;
  bool storageProbePending = false;
  QJsonObject hardware;
  bool visible = false;
  QStringList rows;
  QVariantList statusRows;
};

struct SessionValues {
  bool recoveryAvailable = false;
  bool recoveryProtected = false;
  QString recoveryStatus = QStringLiteral("Event recovery not saved");
  bool auditAdminGateVisible = false;
  bool auditAdminVisible = false;
  bool auditAdminUnlocked = false;
  bool ready = false;
  bool autosaving = false;
};

// (entry count, first entry id, last entry id); any change is a new history.
struct StatisticsHistoryKey {
  qint32 count = 0;
  qint32 firstId = 0;
  qint32 lastId = 0;
  bool operator==(const StatisticsHistoryKey&) const = default;
};

struct StatisticsValues {
  QJsonObject summary;  // empty until the first computation
  StatisticsHistoryKey summaryKey;
  bool computing = false;
  StatisticsHistoryKey computingKey;
  QJsonArray snapshots;  // oldest first
  // Saves wait for the stored snapshots: an earlier one would remove them.
  bool loaded = false;
  bool saveHeld = false;
  bool clearHeld = false;  // cleared before the load: the stored ones go too
  // One month-file write at a time; a newer list replaces the waiting one.
  bool writing = false;
  std::optional<QJsonArray> waitingWrite;
  std::shared_ptr<kolo::statistics::StatisticsSnapshotStore> store;
  QJsonObject published;
  QVariantList snapshotRows;
  bool snapshotRowsStale = true;  // the list changed since the rows were built
};

// How an audience write is saved: at once, by the settings-save timer, or
// with the next save of any kind.
enum class AudienceSave { None, Now, Soon };

// Audience values beside the stored record.
struct AudienceExtras {
  // Advanced by each newer image request; older checks then act on nothing.
  quint64 overlayGeneration = 0;
  quint64 backgroundGeneration = 0;
  bool visible = false;
  bool fullscreen = false;
  QString nowPlayingLine;
  QString upNextLine;
  AudienceAdSelection activeAd{false, blankAudienceAdCard()};
  QVariantList upcomingAdSlots;
  qint64 upcomingAdSlotsDeadline = 0;  // wall-clock ms before which the list is kept
  AdSlotRecordCache slotRecords;
};

}  // namespace kolo::qtquick
