// Whether the show may be interrupted for an update: the facts the operator
// state reads, folded into the core's readiness word and its one sentence.
#pragma once

#include <QString>

#include <cstdint>

namespace kolo::updates {

struct UpdateReadinessFacts {
  bool shuttingDown = false;
  bool corePresent = false;
  bool sessionWriterUsable = false;
  bool sessionProtected = false;
  bool sessionRestoreRunning = false;
  bool songImportRunning = false;
  int mediaJobsInFlight = 0;
  bool queueMediaCheckRunning = false;
  bool duplicateQueueRequestHeld = false;
  QString playbackStatus;
  QString musicDeckAStatus;
  QString musicDeckBStatus;
  bool automaticDeckTransition = false;
  QString activeSoundboardClip;
  bool recordingArmed = false;
};

// Only the exact texts "idle" and "stopped" are inactive.
bool musicDeckActive(const QString& status);
uint32_t updateReadinessFlags(const UpdateReadinessFacts& facts);
// The operator's sentence for a core reason code; empty for 0.
QString updateReadinessText(uint32_t code);
QString updateBlockReason(const UpdateReadinessFacts& facts);

}  // namespace kolo::updates
