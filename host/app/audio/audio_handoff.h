// The only state shared by the GUI thread, the decoding thread and a route's
// output thread: the bounded buffer queue, the controls and the generation.
// Every operation takes the one mutex for its whole (short) duration.
#pragma once

#include "audio_chain/audio_controls.h"

#include <QAudioBuffer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace kolo::qtquick {

inline constexpr int64_t kHandoffMaxBuffers = 256;
inline constexpr int64_t kHandoffMaxBytes = 16777216;
inline constexpr int64_t kHandoffMaxDurationUs = 2000000;

using AudioClock = std::chrono::steady_clock;

// What one service pass of the worker takes.
struct HandoffWork {
  AudioControls controls;
  uint64_t generation = 0;
  uint64_t controlSequence = 0;
  uint64_t meterRevision = 0;
  uint64_t coalescedControls = 0;
  AudioClock::time_point lastControlTime;
  double controlQueueDelayMs = 0;
  bool controlsPending = false;
  bool resetPending = false;
  bool overflowPending = false;
  std::optional<QAudioBuffer> buffer;
  double bufferAgeMs = 0;
  bool endOfStream = false;
  int64_t queuedBuffers = 0;
  int64_t queuedBytes = 0;
  int64_t queuedDurationUs = 0;
};

class AudioHandoff {
 public:
  AudioHandoff();

  // Called with the mutex held; must only post.
  void installWake(std::function<void()> wake);

  // Producer side. False when the buffer was ignored or refused; a refusal
  // (any bound) starts a new generation and refuses input until reset.
  bool enqueueDecodedBuffer(const QAudioBuffer& buffer);

  // Applies `change` to the controls; wakes the worker only when they differ.
  void changeControls(const std::function<void(AudioControls&)>& change);
  void setTransportState(const QString& state);
  void reset();
  // False when the stream was already finishing or input is refused.
  bool finishStream();
  void shutDown();

  HandoffWork takeHandoffWork();
  bool isCurrentGeneration(uint64_t generation) const;
  bool isCurrentMeter(uint64_t generation, uint64_t meterRevision) const;
  // End of a service pass: queue another one while work is left.
  void endServicePass();

  uint64_t generation() const;
  bool acceptingInput() const;

 private:
  void clearQueue();
  void startGeneration();
  void markControlChange();
  void wakeIfIdle();

  mutable std::mutex mutex_;
  std::function<void()> wake_;
  struct Queued {
    QAudioBuffer buffer;
    AudioClock::time_point enqueuedAt;
  };
  std::deque<Queued> queue_;
  AudioControls controls_;
  AudioClock::time_point lastControlTime_;
  uint64_t generation_ = 1;
  uint64_t controlSequence_ = 0;
  uint64_t meterRevision_ = 0;
  uint64_t coalescedControls_ = 0;
  int64_t queuedBytes_ = 0;
  int64_t queuedDurationUs_ = 0;
  bool wakePending_ = false;
  bool controlsPending_ = false;
  bool resetPending_ = false;
  bool endOfStreamPending_ = false;
  bool overflowPending_ = false;
  bool shutDown_ = false;
  bool acceptingInput_ = true;
};

bool isStopState(const QString& state);

}  // namespace kolo::qtquick
