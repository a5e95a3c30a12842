#include "audio/audio_worker.h"

#include "audio/pcm_chain.h"
#include "decoded_audio/tap_pacing.h"
#include "media_batch/media_batch.h"
#include "trace/session_trace.h"

#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace kolo::qtquick {

namespace {

constexpr int kPumpIntervalMs = 5;
constexpr qint64 kSinkBufferUs = 60000;
constexpr qint64 kMaxPendingUs = 2000000;
constexpr int64_t kMeterIntervalMs = 50;
constexpr int64_t kSnapshotIntervalMs = 250;
constexpr qint64 kCompactBytes = 65536;

double finiteVolume(double volume) { return std::clamp(std::isfinite(volume) ? volume : 0.0, 0.0, 1.0); }

QVariantList toList(const MeterLevels& levels) {
  QVariantList list;
  for (double level : levels) list.append(level);
  return list;
}

qint64 bytesForUs(const QAudioFormat& format, qint64 us) {
  return static_cast<qint64>(format.sampleRate()) * format.channelCount() * 4 * us / 1000000;
}

}  // namespace

KoloQtQuickAudioWorker::KoloQtQuickAudioWorker(std::shared_ptr<AudioHandoff> handoff,
                                               std::unique_ptr<PcmOutputs> outputs, MonotonicClock clock)
    : handoff_(std::move(handoff)),
      outputs_(std::move(outputs)),
      clock_(clock ? std::move(clock) : MonotonicClock(monotonicMilliseconds)),
      pump_(this),
      muted_(qgetenv("KOLO_SMOKE_AUDIO_MUTED") == "1") {
  meterTimerMs_ = snapshotTimerMs_ = clock_();
  pump_.setInterval(kPumpIntervalMs);
  connect(&pump_, &QTimer::timeout, this, &KoloQtQuickAudioWorker::writePendingAudio);
}

KoloQtQuickAudioWorker::~KoloQtQuickAudioWorker() {
  disconnect();
  closeOutput();
}

bool KoloQtQuickAudioWorker::current() const { return handoff_->isCurrentGeneration(generation_); }

void KoloQtQuickAudioWorker::emitMeters() {
  emit meterSnapshotChanged(toList(levels_), peakAmplitude_, generation_, meterRevision_);
}

void KoloQtQuickAudioWorker::fail(const QString& message) {
  reset();
  emit routeError(message, generation_);
}

void KoloQtQuickAudioWorker::serviceHandoff() {
  const HandoffWork work = handoff_->takeHandoffWork();
  if (work.resetPending || work.generation != generation_) {
    generation_ = work.generation;
    reset();
    maxControlQueueDelayMs_ = 0;
    maxIngressAgeMs_ = 0;
  }
  ingressBuffers_ = work.queuedBuffers;
  ingressBytes_ = work.queuedBytes;
  ingressDurationUs_ = work.queuedDurationUs;
  if (work.buffer) {
    ingressAgeMs_ = work.bufferAgeMs;
    maxIngressAgeMs_ = std::max(maxIngressAgeMs_, work.bufferAgeMs);
  }
  coalescedControls_ = work.coalescedControls;
  const bool meterSwitch = spectralMeterEnabled_;
  if (work.controlsPending || work.resetPending) applyControls(work);
  if (handoff_->isCurrentGeneration(work.generation)) {
    if (work.overflowPending) {
      emit routeError(QStringLiteral("Decoded audio queue exceeded its bounded capacity; playback stopped"),
                      generation_);
    } else if (work.buffer && work.buffer->isValid()) {
      processDecodedBuffer(*work.buffer);
    } else if (work.endOfStream) {
      finishStream();
    }
  }
  publishBufferSnapshot(meterSwitch != spectralMeterEnabled_);
  handoff_->endServicePass();
}

void KoloQtQuickAudioWorker::applyControls(const HandoffWork& work) {
  appliedControlSequence_ = work.controlSequence;
  meterRevision_ = work.meterRevision;
  const AudioControls& c = work.controls;
  if (spectralMeterEnabled_ && !c.spectralMeterEnabled) {
    levels_.fill(0.0);
    emitMeters();
  }
  spectralMeterEnabled_ = c.spectralMeterEnabled;
  tempo_ = c.tempo;
  key_ = c.keySemitones;
  effects_ = c.effects;
  gains_ = c.bandGains;
  std::fill(gains_.begin() + kMeterBands, gains_.end(), 0.0);
  applyTempoAndKey(processor_, tempo_, key_, gains_);
  applyEffectParameters(processor_, effects_);
  volume_ = finiteVolume(c.volume);
  applySinkVolume();
  setTransportState(c.transportState);
  controlQueueDelayMs_ = work.controlQueueDelayMs;
  maxControlQueueDelayMs_ = std::max(maxControlQueueDelayMs_, controlQueueDelayMs_);
  controlTimestamp_ = work.lastControlTime;
  awaitingControlOutput_ = true;
}

void KoloQtQuickAudioWorker::applySinkVolume() {
  if (sink_) sink_->setVolume(muted_ ? 0.0 : volume_);
}

bool KoloQtQuickAudioWorker::openOutput(const QAudioFormat& bufferFormat) {
  QAudioFormat wanted;
  wanted.setSampleRate(bufferFormat.sampleRate());
  wanted.setChannelCount(bufferFormat.channelCount());
  wanted.setSampleFormat(QAudioFormat::Float);
  const std::optional<PcmOutputDevice> device = outputs_->find(selectedDeviceId_);
  if (sink_ && openFormat_ == wanted && device && device->id == openDeviceId_) return true;
  closeOutput();
  publishBufferSnapshot(true);
  emitMeters();
  if (!device) {
    const bool chosen = !selectedDeviceId_.isEmpty();
    writeSessionTraceEvent(QStringLiteral("hardware.audio.missing"),
                           {{QStringLiteral("route"), chosen ? QStringLiteral("selectedAudioOutput")
                                                             : QStringLiteral("defaultAudioOutput")}});
    emit routeError(chosen ? QStringLiteral("Selected audio output device is unavailable")
                           : QStringLiteral("No audio output device is available"),
                    generation_);
    return false;
  }
  if (!outputs_->supports(*device, wanted)) {
    writeSessionTraceEvent(QStringLiteral("hardware.audio.unsupported"),
                           {{QStringLiteral("device"), device->description},
                            {QStringLiteral("sampleRate"), bufferFormat.sampleRate()},
                            {QStringLiteral("channels"), bufferFormat.channelCount()},
                            {QStringLiteral("sampleFormat"), static_cast<int>(bufferFormat.sampleFormat())}});
    emit routeError(QStringLiteral("The audio device does not support this sample rate/channel layout"),
                    generation_);
    return false;
  }
  configurePcmProcessor(processor_, static_cast<uint32_t>(wanted.sampleRate()),
                        static_cast<uint32_t>(wanted.channelCount()));
  applyTempoAndKey(processor_, tempo_, key_, gains_);
  applyEffectParameters(processor_, effects_);
  openFormat_ = wanted;
  openDeviceId_ = device->id;
  sink_ = outputs_->open(*device, wanted, bytesForUs(wanted, kSinkBufferUs), this, [this](QAudio::State state) {
    if (state == QAudio::IdleState && !finishing_ && hadBuffers_) ++idleTransitions_;
    publishBufferSnapshot(true);
  });
  if (sink_) {
    applySinkVolume();
    if (sink_->start()) {
      if (paused_) sink_->suspend();
      pump_.start();
      publishBufferSnapshot(true);
      return true;
    }
  }
  fail(QStringLiteral("Could not open processed audio output"));
  return false;
}

void KoloQtQuickAudioWorker::processDecodedBuffer(const QAudioBuffer& buffer) {
  try {
    if (finishing_ || stopped_ || !current() || !buffer.isValid() || buffer.frameCount() < 1) return;
    if (!openOutput(buffer.format())) return;
    hadBuffers_ = true;
    const QAudioFormat format = buffer.format();
    const auto samples = static_cast<size_t>(buffer.frameCount()) * format.channelCount();
    std::span<const float> input;
    switch (format.sampleFormat()) {
      case QAudioFormat::Float:
        if (static_cast<size_t>(buffer.byteCount()) < samples * sizeof(float)) {
          throw std::invalid_argument("Invalid integer audio buffer geometry");
        }
        input = {buffer.constData<float>(), samples};
        break;
      case QAudioFormat::UInt8:
      case QAudioFormat::Int16:
      case QAudioFormat::Int32:
        converted_.resize(samples);
        if (!kolo_pcm_to_float(buffer.constData<char>(), static_cast<uint64_t>(buffer.byteCount()),
                               static_cast<uint32_t>(format.bytesPerSample()), converted_.data(), samples)) {
          throw std::invalid_argument("Invalid integer audio buffer geometry");
        }
        input = converted_;
        break;
      default:
        throw std::invalid_argument("Unsupported audio sample format");
    }
    writePendingAudio();
    processPcmBlock(processor_, input, output_);
    if (!current()) return;
    if (awaitingControlOutput_ && !output_.empty()) {
      controlToNextProcessedBlockMs_ =
          std::chrono::duration<double, std::milli>(AudioClock::now() - controlTimestamp_).count();
      awaitingControlOutput_ = false;
    }
    appendProcessedAudio(output_);
    writePendingAudio();
    publishBufferSnapshot(false);
  } catch (const std::exception& error) {
    fail(QString::fromUtf8(error.what()));
  }
}

void KoloQtQuickAudioWorker::compactPending(qint64 threshold) {
  if (readOffset_ <= 0) return;
  if (readOffset_ >= pending_.size()) {
    pending_.clear();
    readOffset_ = 0;
  } else if (readOffset_ >= threshold || readOffset_ >= pending_.size() / 2) {
    pending_.remove(0, readOffset_);
    readOffset_ = 0;
  }
}

void KoloQtQuickAudioWorker::appendProcessedAudio(const std::vector<float>& samples) {
  if (samples.empty()) return;
  compactPending(kCompactBytes);
  const qint64 incoming = static_cast<qint64>(samples.size() * sizeof(float)) / 4 * 4;
  if (bytesForUs(openFormat_, kMaxPendingUs) >= incoming + pendingBytes()) {
    pending_.append(reinterpret_cast<const char*>(samples.data()), incoming);
    updateMeters(samples);
    publishBufferSnapshot(false);
    return;
  }
  writeSessionTraceEvent(
      QStringLiteral("audio.backlog"),
      {{QStringLiteral("paused"), paused_},
       {QStringLiteral("finishing"), finishing_},
       {QStringLiteral("pendingBytes"), pendingBytes()},
       {QStringLiteral("incomingBytes"), incoming},
       {QStringLiteral("sinkState"), sink_ ? static_cast<int>(sink_->state()) : -1},
       {QStringLiteral("pumpActive"), pump_.isActive()},
       {QStringLiteral("freeBytes"), sink_ ? sink_->bytesFree() : -1},
       {QStringLiteral("rate"), openFormat_.sampleRate()},
       {QStringLiteral("elapsedUs"), sink_ ? sink_->elapsedUSecs() : -1},
       {QStringLiteral("processedUs"), sink_ ? sink_->processedUSecs() : -1}});
  throw std::runtime_error("Audio output fell behind; playback stopped to avoid losing samples");
}

void KoloQtQuickAudioWorker::writePendingAudio() {
  if (!sink_ || paused_ || stopped_ || !current()) return;
  if (sink_->error() != QAudio::NoError) {
    fail(QStringLiteral("Audio output device disconnected or failed"));
    return;
  }
  if (pendingBytes() > 0) {
    const qint64 n = std::min(sink_->bytesFree(), pendingBytes());
    if (n > 0) {
      const qint64 written = sink_->write(pending_.constData() + readOffset_, n);
      if (written < 0) {
        fail(QStringLiteral("Failed to write processed audio"));
        return;
      }
      readOffset_ += written;
      compactPending(kCompactBytes);
      renderedFrames_ += static_cast<uint64_t>(written / (4 * std::max(openFormat_.channelCount(), 1)));
      publishBufferSnapshot(false);
    }
  }
  if (finishing_ && pendingBytes() == 0 && sink_->state() == QAudio::IdleState) {
    reset();
    emit drained(generation_);
  }
}

void KoloQtQuickAudioWorker::finishStream() {
  if (finishing_ || stopped_ || !current()) return;
  if (!hadBuffers_) {
    emit routeError(QStringLiteral("No decoded audio received. Kolo requires the Qt FFmpeg media backend."),
                    generation_);
    return;
  }
  try {
    flushPcmProcessor(processor_, output_);
    appendProcessedAudio(output_);
    finishing_ = true;
    writePendingAudio();
  } catch (const std::exception& error) {
    fail(QString::fromUtf8(error.what()));
  }
}

void KoloQtQuickAudioWorker::closeOutput() {
  pump_.stop();
  sink_.reset();
  openFormat_ = QAudioFormat();
  openDeviceId_.clear();
  pending_.clear();
  readOffset_ = 0;
  resetPcmProcessor(processor_);
  finishing_ = false;
  hadBuffers_ = false;
  idleTransitions_ = 0;
  blockPeak_ = 0;
  peakAmplitude_ = 0;
  levels_.fill(0.0);
}

void KoloQtQuickAudioWorker::reset() {
  closeOutput();
  publishBufferSnapshot(true);
  emitMeters();
}

void KoloQtQuickAudioWorker::setOutputDeviceId(const QString& deviceId) {
  const QString trimmed = deviceId.trimmed();
  if (trimmed == selectedDeviceId_) return;
  selectedDeviceId_ = trimmed;
  reset();
}

void KoloQtQuickAudioWorker::setTransportState(const QString& state) {
  stopped_ = isStopState(state);
  if (stopped_ || state == QLatin1String("paused")) {
    meteringActive_ = false;
    const bool shown = peakAmplitude_ != 0 || std::any_of(levels_.begin(), levels_.end(), [](double l) { return l != 0; });
    blockPeak_ = 0;
    peakAmplitude_ = 0;
    levels_.fill(0.0);
    if (shown) emitMeters();
  } else {
    meteringActive_ = true;
  }
  if (stopped_) {
    paused_ = false;
    reset();
    return;
  }
  const bool paused = state == QLatin1String("paused");
  if (paused == paused_) return;
  paused_ = paused;
  if (!sink_) return;
  if (paused_) {
    sink_->suspend();
  } else {
    sink_->resume();
  }
}

void KoloQtQuickAudioWorker::setVolume(double volume) {
  volume_ = finiteVolume(volume);
  applySinkVolume();
}

void KoloQtQuickAudioWorker::updateMeters(const std::vector<float>& samples) {
  if (!meteringActive_) return;
  for (float s : samples) blockPeak_ = std::max(blockPeak_, static_cast<double>(std::fabs(s)));
  const int64_t now = clock_();
  if (now - meterTimerMs_ < kMeterIntervalMs) return;
  peakAmplitude_ = std::max(peakAmplitude_ * 0.7, blockPeak_);
  blockPeak_ = 0;
  const int channels = openFormat_.channelCount();
  if (channels < 1 || samples.size() < static_cast<size_t>(channels)) return;
  if (spectralMeterEnabled_) {
    updateSpectralLevels(samples, channels, openFormat_.sampleRate(), meterWindow_, levels_);
  }
  meterTimerMs_ = now;
  emitMeters();
}

void KoloQtQuickAudioWorker::publishBufferSnapshot(bool force) {
  const int64_t now = clock_();
  if (!force && now - snapshotTimerMs_ < kSnapshotIntervalMs) return;
  snapshotTimerMs_ = now;
  QVariantMap map = buildSnapshot();
  if (map == snapshot_) return;
  snapshot_ = std::move(map);
  emit bufferSnapshotChanged(snapshot_);
}

QVariantMap KoloQtQuickAudioWorker::buildSnapshot() {
  const int rate = openFormat_.sampleRate();
  const qint64 bytesPerSecond = bytesForUs(openFormat_, 1000000);
  const auto durationMs = [bytesPerSecond](qint64 bytes) {
    return bytesPerSecond > 0 ? static_cast<double>(bytes) * 1000.0 / static_cast<double>(bytesPerSecond) : 0.0;
  };
  const qint64 frameBytes = 4 * std::max(openFormat_.channelCount(), 1);
  const double bufferedFrames = pendingTimeStretchFrames(processor_);
  QVariantMap map{
      {QStringLiteral("smokeOutputMuted"), muted_},
      {QStringLiteral("sinkVolume"), sink_ ? sink_->volume() : 0.0},
      {QStringLiteral("pendingBytes"), pendingBytes()},
      {QStringLiteral("renderedFrames"), quint64(renderedFrames_.load())},
      {QStringLiteral("idleTransitions"), quint64(idleTransitions_)},
      {QStringLiteral("paused"), paused_},
      {QStringLiteral("finishing"), finishing_},
      {QStringLiteral("hadBuffers"), hadBuffers_},
      {QStringLiteral("generation"), quint64(generation_)},
      {QStringLiteral("ingressBuffers"), qint64(ingressBuffers_)},
      {QStringLiteral("ingressBytes"), qint64(ingressBytes_)},
      {QStringLiteral("ingressDurationMs"), static_cast<double>(ingressDurationUs_) / 1000.0},
      {QStringLiteral("ingressAgeMs"), ingressAgeMs_},
      {QStringLiteral("maxIngressAgeMs"), maxIngressAgeMs_},
      {QStringLiteral("controlQueueDelayMs"), controlQueueDelayMs_},
      {QStringLiteral("maxControlQueueDelayMs"), maxControlQueueDelayMs_},
      {QStringLiteral("controlToNextProcessedBlockMs"), controlToNextProcessedBlockMs_},
      {QStringLiteral("awaitingControlOutput"), awaitingControlOutput_},
      {QStringLiteral("appliedControlSequence"), quint64(appliedControlSequence_)},
      {QStringLiteral("coalescedControls"), quint64(coalescedControls_)},
      {QStringLiteral("processorBufferedFrames"), bufferedFrames},
      {QStringLiteral("processorInitialLatencyFrames"),
       timeStretchLatencyFrames(processor_)},
      {QStringLiteral("spectralMeterEnabled"), spectralMeterEnabled_},
      {QStringLiteral("sinkState"), sink_ ? static_cast<int>(sink_->state()) : -1},
      {QStringLiteral("sinkError"), sink_ ? static_cast<int>(sink_->error()) : -1},
      {QStringLiteral("bufferBytes"), sink_ ? sink_->bufferSize() : 0},
      {QStringLiteral("bytesFree"), sink_ ? sink_->bytesFree() : 0},
      {QStringLiteral("bufferFrames"), sink_ ? sink_->bufferSize() / frameBytes : 0},
      {QStringLiteral("framesFree"), sink_ ? sink_->bytesFree() / frameBytes : 0},
      {QStringLiteral("sampleRate"), sink_ ? rate : 0},
      {QStringLiteral("channels"), sink_ ? openFormat_.channelCount() : 0},
      {QStringLiteral("pendingDurationMs"), sink_ ? durationMs(pendingBytes()) : 0.0},
      {QStringLiteral("deviceQueuedDurationMs"),
       sink_ ? durationMs(sink_->bufferSize() - sink_->bytesFree()) : 0.0},
      {QStringLiteral("processorBufferedDurationMs"), sink_ && rate > 0 ? bufferedFrames * 1000.0 / rate : 0.0},
  };
  return map;
}

}  // namespace kolo::qtquick
