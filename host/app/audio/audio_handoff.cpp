#include "audio/audio_handoff.h"

#include "rejection/request_admission.h"

namespace kolo::qtquick {

namespace {

uint64_t bytesPerSample(QAudioFormat::SampleFormat format) {
  switch (format) {
    case QAudioFormat::UInt8: return 1;
    case QAudioFormat::Int16: return 2;
    case QAudioFormat::Int32:
    case QAudioFormat::Float: return 4;
    default: return 0;
  }
}

}  // namespace

bool isStopState(const QString& state) {
  return state == QLatin1String("stopped") || state == QLatin1String("idle");
}

AudioHandoff::AudioHandoff() : lastControlTime_(AudioClock::now()) {}

void AudioHandoff::installWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

void AudioHandoff::clearQueue() {
  queue_.clear();
  queuedBytes_ = 0;
  queuedDurationUs_ = 0;
}

void AudioHandoff::startGeneration() {
  ++generation_;
  clearQueue();
  resetPending_ = true;
  endOfStreamPending_ = false;
}

void AudioHandoff::wakeIfIdle() {
  if (wakePending_) return;
  wakePending_ = true;
  if (wake_) wake_();
}

void AudioHandoff::markControlChange() {
  if (controlsPending_) ++coalescedControls_;
  controlsPending_ = true;
  ++controlSequence_;
  lastControlTime_ = AudioClock::now();
  wakeIfIdle();
}

bool AudioHandoff::enqueueDecodedBuffer(const QAudioBuffer& buffer) {
  if (!buffer.isValid() || buffer.frameCount() < 1) return false;
  std::lock_guard lock(mutex_);
  if (shutDown_ || !acceptingInput_) return false;
  const QAudioFormat format = buffer.format();
  const auto bytes = static_cast<uint64_t>(buffer.byteCount());
  const auto durationUs = static_cast<uint64_t>(std::max<qint64>(buffer.duration(), 0));
  const core::PcmGeometry geometry{static_cast<uint64_t>(std::max(format.sampleRate(), 0)),
                                   static_cast<uint64_t>(std::max(format.channelCount(), 0)),
                                   bytesPerSample(format.sampleFormat()),
                                   static_cast<uint64_t>(buffer.frameCount()),
                                   bytes,
                                   static_cast<uint64_t>(queuedBytes_),
                                   static_cast<uint64_t>(queuedDurationUs_),
                                   static_cast<uint64_t>(queue_.size()),
                                   durationUs,
                                   1};
  if (core::admitPcmGeometry(geometry)) {
    queue_.push_back({buffer, AudioClock::now()});
    queuedBytes_ += static_cast<int64_t>(bytes);
    queuedDurationUs_ += static_cast<int64_t>(durationUs);
    wakeIfIdle();
    return true;
  }
  startGeneration();
  overflowPending_ = true;
  acceptingInput_ = false;
  markControlChange();
  return false;
}

void AudioHandoff::changeControls(const std::function<void(AudioControls&)>& change) {
  std::lock_guard lock(mutex_);
  if (shutDown_) return;
  AudioControls next = controls_;
  change(next);
  if (next == controls_) return;
  if (next.spectralMeterEnabled != controls_.spectralMeterEnabled) ++meterRevision_;
  controls_ = std::move(next);
  markControlChange();
}

void AudioHandoff::setTransportState(const QString& state) {
  std::lock_guard lock(mutex_);
  if (shutDown_ || controls_.transportState == state) return;
  controls_.transportState = state;
  ++meterRevision_;
  if (isStopState(state)) {
    startGeneration();
    overflowPending_ = false;
    acceptingInput_ = false;
  } else {
    acceptingInput_ = true;
  }
  markControlChange();
}

void AudioHandoff::reset() {
  std::lock_guard lock(mutex_);
  if (shutDown_) return;
  startGeneration();
  overflowPending_ = false;
  acceptingInput_ = !isStopState(controls_.transportState);
  markControlChange();
}

bool AudioHandoff::finishStream() {
  std::lock_guard lock(mutex_);
  if (shutDown_ || endOfStreamPending_ || !acceptingInput_) return false;
  endOfStreamPending_ = true;
  acceptingInput_ = false;
  wakeIfIdle();
  return true;
}

void AudioHandoff::shutDown() {
  std::lock_guard lock(mutex_);
  shutDown_ = true;
  wake_ = nullptr;
  clearQueue();
}

HandoffWork AudioHandoff::takeHandoffWork() {
  std::lock_guard lock(mutex_);
  HandoffWork work;
  const auto now = AudioClock::now();
  work.controls = controls_;
  work.generation = generation_;
  work.controlSequence = controlSequence_;
  work.meterRevision = meterRevision_;
  work.coalescedControls = coalescedControls_;
  work.lastControlTime = lastControlTime_;
  work.controlQueueDelayMs = std::chrono::duration<double, std::milli>(now - lastControlTime_).count();
  work.controlsPending = std::exchange(controlsPending_, false);
  work.resetPending = std::exchange(resetPending_, false);
  work.overflowPending = std::exchange(overflowPending_, false);
  if (!queue_.empty()) {
    Queued front = std::move(queue_.front());
    queue_.pop_front();
    queuedBytes_ -= front.buffer.byteCount();
    queuedDurationUs_ -= std::max<qint64>(front.buffer.duration(), 0);
    work.bufferAgeMs = std::chrono::duration<double, std::milli>(now - front.enqueuedAt).count();
    work.buffer = std::move(front.buffer);
  } else if (endOfStreamPending_) {
    work.endOfStream = true;
    endOfStreamPending_ = false;
  }
  work.queuedBuffers = static_cast<int64_t>(queue_.size());
  work.queuedBytes = queuedBytes_;
  work.queuedDurationUs = queuedDurationUs_;
  return work;
}

bool AudioHandoff::isCurrentGeneration(uint64_t generation) const {
  std::lock_guard lock(mutex_);
  return !shutDown_ && generation_ == generation;
}

bool AudioHandoff::isCurrentMeter(uint64_t generation, uint64_t meterRevision) const {
  std::lock_guard lock(mutex_);
  return !shutDown_ && generation_ == generation && meterRevision_ == meterRevision;
}

void AudioHandoff::endServicePass() {
  std::lock_guard lock(mutex_);
  if (shutDown_) {
    wakePending_ = false;
    return;
  }
  if (resetPending_ || controlsPending_ || overflowPending_ || endOfStreamPending_ || !queue_.empty()) {
    wakePending_ = true;
    if (wake_) wake_();
  } else {
    wakePending_ = false;
  }
}

uint64_t AudioHandoff::generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

bool AudioHandoff::acceptingInput() const {
  std::lock_guard lock(mutex_);
  return acceptingInput_;
}

}  // namespace kolo::qtquick
