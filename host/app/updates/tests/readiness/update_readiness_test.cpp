#include "updates/update_readiness.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolo::updates {
namespace {

UpdateReadinessFacts idle() {
  UpdateReadinessFacts f;
  f.corePresent = true;
  f.sessionWriterUsable = true;
  f.playbackStatus = "stopped";
  f.musicDeckAStatus = "idle";
  f.musicDeckBStatus = "stopped";
  return f;
}

using Edit = std::function<void(UpdateReadinessFacts&)>;

const QString kClosing = "Kolo is already closing";
const QString kWriter = "The session writer is unavailable";
const QString kProtected = "Resolve the protected saved session before updating";
const QString kWait = "Wait for the session operation to finish before updating";
const QString kStop = "Stop karaoke, both Music decks, and Soundboard before updating";
const QString kRecording = "Stop recording before updating";

TEST(UpdateReadiness, EachFactAloneSetsItsFlagAndReason) {
  const struct {
    const char* name;
    Edit edit;
    uint32_t flags;
    QString reason;
  } cases[] = {
      {"idle", [](auto&) {}, 0, {}},
      {"shutting down", [](auto& f) { f.shuttingDown = true; }, 1u << 0, kClosing},
      {"no core", [](auto& f) { f.corePresent = false; }, 1u << 1, kWriter},
      {"writer unusable", [](auto& f) { f.sessionWriterUsable = false; }, 1u << 1, kWriter},
      {"protected", [](auto& f) { f.sessionProtected = true; }, 1u << 2, kProtected},
      {"restore", [](auto& f) { f.sessionRestoreRunning = true; }, 1u << 3, kWait},
      {"media job", [](auto& f) { f.mediaJobsInFlight = 1; }, 1u << 4, kWait},
      {"song import", [](auto& f) { f.songImportRunning = true; }, 1u << 4, kWait},
      {"queue check", [](auto& f) { f.queueMediaCheckRunning = true; }, 1u << 4, kWait},
      {"held duplicate", [](auto& f) { f.duplicateQueueRequestHeld = true; }, 1u << 4, kWait},
      {"playing", [](auto& f) { f.playbackStatus = "playing"; }, 1u << 5, kStop},
      {"paused", [](auto& f) { f.playbackStatus = "paused"; }, 1u << 5, kStop},
      {"other playback text", [](auto& f) { f.playbackStatus = "loading"; }, 0, {}},
      {"deck A playing", [](auto& f) { f.musicDeckAStatus = "playing"; }, 1u << 6, kStop},
      {"deck B written Idle", [](auto& f) { f.musicDeckBStatus = "Idle"; }, 1u << 6, kStop},
      {"deck A empty text", [](auto& f) { f.musicDeckAStatus.clear(); }, 1u << 6, kStop},
      {"deck transition", [](auto& f) { f.automaticDeckTransition = true; }, 1u << 6, kStop},
      {"soundboard clip", [](auto& f) { f.activeSoundboardClip = "airhorn"; }, 1u << 7, kStop},
      {"recording armed", [](auto& f) { f.recordingArmed = true; }, 1u << 8, kRecording},
  };
  for (const auto& c : cases) {
    UpdateReadinessFacts facts = idle();
    c.edit(facts);
    EXPECT_EQ(updateReadinessFlags(facts), c.flags) << c.name;
    EXPECT_EQ(updateBlockReason(facts), c.reason) << c.name;
  }
}

TEST(UpdateReadiness, TheFirstReasonInOrderWins) {
  const Edit all = [](UpdateReadinessFacts& f) {
    f.sessionWriterUsable = false;
    f.sessionProtected = true;
    f.mediaJobsInFlight = 3;
    f.playbackStatus = "playing";
    f.recordingArmed = true;
  };
  const struct {
    const char* name;
    Edit edit;
    QString reason;
  } cases[] = {
      {"closing over everything", [&](auto& f) { all(f); f.shuttingDown = true; }, kClosing},
      {"writer over protected", all, kWriter},
      {"protected over waiting", [&](auto& f) { all(f); f.sessionWriterUsable = true; }, kProtected},
      {"waiting over recording",
       [&](auto& f) { all(f); f.sessionWriterUsable = true; f.sessionProtected = false; }, kWait},
      {"recording over playback", [](auto& f) { f.recordingArmed = true; f.playbackStatus = "paused"; }, kRecording},
  };
  for (const auto& c : cases) {
    UpdateReadinessFacts facts = idle();
    c.edit(facts);
    EXPECT_EQ(updateBlockReason(facts), c.reason) << c.name;
  }
  EXPECT_EQ(updateReadinessText(7), "Update restart is unavailable");
}

}  // namespace
}  // namespace kolo::updates
