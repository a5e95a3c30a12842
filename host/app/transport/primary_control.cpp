#include "transport/primary_control.h"

namespace kolo::transport {

PrimaryControlDecision primaryControlDecision(const PrimaryControlInputs& in) {
  PrimaryControlDecision d;
  d.active = in.active;
  if (in.safetyMode && in.protection == QLatin1String("confirmation")) {
    d.confirm = true;
    d.text = in.active ? QStringLiteral("Confirm stopping playback") : QStringLiteral("Confirm starting playback");
    d.actionName = in.active ? QStringLiteral("stop") : QStringLiteral("start");
    return d;
  }
  const bool doubleClick = in.safetyMode && in.protection == QLatin1String("doubleClick");
  if (!doubleClick || (in.armed && in.armedIsStop == in.active && in.windowRunning)) {
    d.execute = true;
    d.stop = in.active;
    d.start = !in.active;
    return d;
  }
  d.arm = true;
  d.text = in.active ? QStringLiteral("Activate Stop again") : QStringLiteral("Activate Play again");
  return d;
}

bool transportActive(const QString& playbackStatus) {
  return playbackStatus == QLatin1String("playing") || playbackStatus == QLatin1String("paused");
}

QString performanceLabel(const QString& singer, const QString& title) {
  if (!singer.isEmpty() && !title.isEmpty()) return QStringLiteral("%1 - %2").arg(singer, title);
  return singer.isEmpty() ? title : singer;
}

QString primaryPlaybackButtonTitle(bool active, bool armedForState, const QString& label) {
  if (label.isEmpty()) {
    if (active) return armedForState ? QStringLiteral("Stop again") : QStringLiteral("Stop");
    return armedForState ? QStringLiteral("Play again") : QStringLiteral("Load next");
  }
  if (active) return (armedForState ? QStringLiteral("Stop %1 again") : QStringLiteral("Stop %1")).arg(label);
  return (armedForState ? QStringLiteral("Start %1 again") : QStringLiteral("Start %1")).arg(label);
}

QString primaryPlaybackConfirmationText(bool active, const QString& label) {
  if (label.isEmpty())
    return active ? QStringLiteral("Stop the current performance?")
                  : QStringLiteral("Load and start the next eligible singer?");
  return (active ? QStringLiteral("Stop %1?") : QStringLiteral("Start %1?")).arg(label);
}

QString normalizeStartStopProtection(const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed == QLatin1String("confirmation") || trimmed == QLatin1String("doubleClick")) return trimmed;
  return QStringLiteral("none");
}

}  // namespace kolo::transport
