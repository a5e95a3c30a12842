// What the application object asks of the operator state: update hand-over,
// the performance sync record and start-up windows. Stand-ins where the
// owning features have not landed.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "statistics/statistics_history_rows.h"

#include <QJsonObject>

#include <algorithm>

namespace kolo::qtquick {

QString KoloQtQuickOperatorState::playbackStatus() const {
  return QString::fromUtf8(kolo_core_playback_status(core_.get()));
}

QString KoloQtQuickOperatorState::updateRestartBlocker() const {
  if (!recoveryWriter_) return QStringLiteral("The session writer is unavailable");
  if (session_.recoveryProtected) return QStringLiteral("Resolve the protected saved session before updating");
  if (outstandingTasks_ > 0 || heldQueueAction_.isHeld()) {
    return QStringLiteral("Wait for the session operation to finish before updating");
  }
  const auto idle = [](const QString& deck) { return deck == QStringLiteral("idle") || deck == QStringLiteral("paused"); };
  if (playbackStatus() == QStringLiteral("playing") || !idle(music_.fillerDeckAStatus) ||
      !idle(music_.fillerDeckBStatus)) {
    return QStringLiteral("Stop karaoke, both Music decks, and Soundboard before updating");
  }
  return {};
}

// Stand-in until the update snapshot lands: refuses, so no update proceeds
// without one.
bool KoloQtQuickOperatorState::prepareUpdateDataSnapshot(QString& error, const QString&) {
  error = QStringLiteral("Update restart is unavailable");
  return false;
}

void KoloQtQuickOperatorState::performanceSyncSnapshot(QJsonObject& record) const {
  using namespace kolo::statistics;
  const QList<PerformanceSyncRow> rows = readPerformanceSyncRows(core_.get());
  PerformanceSyncContext context;
  context.profileId = remoteProfileKey();
  context.profileName = profileName();
  context.venueId = remoteVenueKey();
  const QString venue = activeDJVenueName();
  context.venueName = venue.isEmpty() ? QStringLiteral("Default Venue") : venue;
  context.appVersion = appVersion();
  context.historyCount = core_ ? kolo_core_history_count(core_.get()) : 0;
  record = buildPerformanceSyncRecord(rows, context);
}

void KoloQtQuickOperatorState::setOperatorWindowOpenMode(const QString& mode) {
  const QString normal = mode.trimmed() == QStringLiteral("fullscreen") ? QStringLiteral("fullscreen")
                                                                         : QStringLiteral("maximized");
  if (normal == settings_.interfaceSettings.operatorWindowOpenMode) return;
  settings_.interfaceSettings.operatorWindowOpenMode = normal;
  emit changed();
}

void KoloQtQuickOperatorState::completeStartupProfileSelection() {
  profiles_.startupProfileSelectionRequired = false;
  emit changed();
}

}  // namespace kolo::qtquick
