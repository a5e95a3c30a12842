// What the application object asks of the operator state: the performance
// sync record and start-up windows. Stand-ins where the owning features have
// not landed.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "statistics/statistics_history_rows.h"

#include <QJsonObject>
#include <QTimer>

#include <algorithm>

namespace kolo::qtquick {

QString KoloQtQuickOperatorState::playbackStatus() const {
  return QString::fromUtf8(kolo_core_playback_status(core_.get()));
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
  status_.status = normal == QStringLiteral("fullscreen") ? QStringLiteral("Kolo will open fullscreen")
                                                          : QStringLiteral("Kolo will open maximized");
  persistSettingsNow();
  emit operatorWindowOpenModeChanged();
  emit changed();
}

}  // namespace kolo::qtquick
