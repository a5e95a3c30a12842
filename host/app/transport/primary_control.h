// The main playback button: the start/stop protection rule, the button
// title and the confirmation text.
#pragma once

#include <QString>

namespace kolo::transport {

struct PrimaryControlInputs {
  bool active = false;  // the transport is "playing" or "paused"
  bool safetyMode = false;
  QString protection;   // "none", "confirmation" or "doubleClick"
  bool armed = false;
  bool armedIsStop = false;
  bool windowRunning = false;
};

struct PrimaryControlDecision {
  bool active = false;
  bool arm = false;
  bool execute = false;
  bool confirm = false;
  bool stop = false;
  bool start = false;
  QString actionName;
  QString text;
};

PrimaryControlDecision primaryControlDecision(const PrimaryControlInputs& in);

bool transportActive(const QString& playbackStatus);
// "singer - title", or whichever of the two is not empty.
QString performanceLabel(const QString& singer, const QString& title);
QString primaryPlaybackButtonTitle(bool active, bool armedForState, const QString& label);
QString primaryPlaybackConfirmationText(bool active, const QString& label);
// Trimmed; only the exact words "confirmation" and "doubleClick" stay.
QString normalizeStartStopProtection(const QString& value);

}  // namespace kolo::transport
