#include "updates/update_readiness.h"

#include "admission/update_checks.h"

namespace kolo::updates {

bool musicDeckActive(const QString& status) {
  return status != QLatin1String("idle") && status != QLatin1String("stopped");
}

uint32_t updateReadinessFlags(const UpdateReadinessFacts& f) {
  const bool sessionBusy = f.mediaJobsInFlight > 0 || f.songImportRunning || f.queueMediaCheckRunning ||
                           f.duplicateQueueRequestHeld;
  const bool playing = f.playbackStatus == QLatin1String("playing") || f.playbackStatus == QLatin1String("paused");
  const bool decks = musicDeckActive(f.musicDeckAStatus) || musicDeckActive(f.musicDeckBStatus) ||
                     f.automaticDeckTransition;
  const bool bits[] = {f.shuttingDown,
                       !f.corePresent || !f.sessionWriterUsable,
                       f.sessionProtected,
                       f.sessionRestoreRunning,
                       sessionBusy,
                       playing,
                       decks,
                       !f.activeSoundboardClip.isEmpty(),
                       f.recordingArmed};
  uint32_t flags = 0;
  for (uint32_t bit = 0; bit < std::size(bits); ++bit)
    if (bits[bit]) flags |= 1u << bit;
  return flags;
}

QString updateReadinessText(uint32_t code) {
  switch (code) {
    case 0: return {};
    case 1: return QStringLiteral("Kolo is already closing");
    case 2: return QStringLiteral("The session writer is unavailable");
    case 3: return QStringLiteral("Resolve the protected saved session before updating");
    case 4: return QStringLiteral("Wait for the session operation to finish before updating");
    case 5: return QStringLiteral("Stop karaoke, both Music decks, and Soundboard before updating");
    case 6: return QStringLiteral("Stop recording before updating");
    default: return QStringLiteral("Update restart is unavailable");
  }
}

QString updateBlockReason(const UpdateReadinessFacts& facts) {
  return updateReadinessText(kolo::core::updateReadinessCode(updateReadinessFlags(facts)));
}

}  // namespace kolo::updates
