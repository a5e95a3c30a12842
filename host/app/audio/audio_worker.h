// The output side of one audio route, on the route's own thread: takes work
// from the hand-off, runs the processing chain, keeps at most 2 s of output
// pending and pushes it to the sink every 5 ms. Every report carries the
// generation it belongs to.
#pragma once

#include "audio/audio_handoff.h"
#include "audio/audio_meters.h"
#include "audio/pcm_sink.h"
#include "audio_chain/pcm_processor.h"

#include <QAudioFormat>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

namespace kolo::qtquick {

class KoloQtQuickAudioWorker : public QObject {
  Q_OBJECT
  Q_PROPERTY(double peakAmplitude READ peakAmplitude NOTIFY meterLevelsChanged)
  Q_PROPERTY(quint64 renderedFrames READ renderedFrames NOTIFY meterLevelsChanged)
  Q_PROPERTY(QVariantMap bufferSnapshot READ bufferSnapshot NOTIFY bufferSnapshotChanged)

 public:
  // Milliseconds of a monotonic clock; tests pass their own.
  using MonotonicClock = std::function<int64_t()>;

  KoloQtQuickAudioWorker(std::shared_ptr<AudioHandoff> handoff, std::unique_ptr<PcmOutputs> outputs,
                         MonotonicClock clock = {});
  ~KoloQtQuickAudioWorker() override;

  Q_INVOKABLE void setVolume(double volume);
  Q_INVOKABLE void setOutputDeviceId(const QString& deviceId);
  Q_INVOKABLE void reset();
  Q_INVOKABLE void setTransportState(const QString& state);
  Q_INVOKABLE void finishStream();
  // One pass per wake of the hand-off.
  Q_INVOKABLE void serviceHandoff();
  // The pump: what the sink can take of the pending output.
  void writePendingAudio();

  double peakAmplitude() const { return peakAmplitude_; }
  quint64 renderedFrames() const { return renderedFrames_.load(); }
  QVariantMap bufferSnapshot() const { return snapshot_; }
  qint64 pendingBytes() const { return pending_.size() - readOffset_; }

 signals:
  void meterLevelsChanged();
  void meterSnapshotChanged(const QVariantList& levels, double peakAmplitude, qulonglong generation,
                            qulonglong meterRevision);
  void bufferSnapshotChanged(const QVariantMap& snapshot);
  void routeError(const QString& message, qulonglong generation);
  void drained(qulonglong generation);

 private:
  bool openOutput(const QAudioFormat& bufferFormat);
  void processDecodedBuffer(const QAudioBuffer& buffer);
  void appendProcessedAudio(const std::vector<float>& samples);
  void closeOutput();
  void publishBufferSnapshot(bool force);
  void updateMeters(const std::vector<float>& samples);
  void applyControls(const HandoffWork& work);
  void applySinkVolume();
  void emitMeters();
  void fail(const QString& message);
  bool current() const;
  void compactPending(qint64 threshold);
  QVariantMap buildSnapshot();

  std::shared_ptr<AudioHandoff> handoff_;
  std::unique_ptr<PcmOutputs> outputs_;
  MonotonicClock clock_;
  uint64_t generation_ = 1;
  uint64_t appliedControlSequence_ = 0;
  uint64_t meterRevision_ = 0;
  uint64_t coalescedControls_ = 0;
  int64_t ingressBuffers_ = 0;
  int64_t ingressBytes_ = 0;
  int64_t ingressDurationUs_ = 0;
  double ingressAgeMs_ = 0;
  double maxIngressAgeMs_ = 0;
  double controlQueueDelayMs_ = 0;
  double maxControlQueueDelayMs_ = 0;
  double controlToNextProcessedBlockMs_ = 0;
  AudioClock::time_point controlTimestamp_;
  bool awaitingControlOutput_ = false;
  bool spectralMeterEnabled_ = true;
  bool meteringActive_ = true;
  std::unique_ptr<PcmSink> sink_;
  QAudioFormat openFormat_;
  QString selectedDeviceId_;
  QByteArray openDeviceId_;
  MeterLevels levels_{};
  int64_t meterTimerMs_ = 0;
  int64_t snapshotTimerMs_ = 0;
  QTimer pump_;
  PcmProcessor processor_;
  std::array<double, requestedBandGainCount> gains_{};
  std::vector<float> converted_;
  std::vector<float> output_;
  std::vector<double> meterWindow_;
  QByteArray pending_;
  qint64 readOffset_ = 0;
  QVariantMap snapshot_;
  bool finishing_ = false;
  bool paused_ = false;
  bool stopped_ = false;
  bool hadBuffers_ = false;
  uint64_t idleTransitions_ = 0;
  double peakAmplitude_ = 0;
  double blockPeak_ = 0;
  double volume_ = 1.0;
  double tempo_ = 1.0;
  bool muted_ = false;
  int key_ = 0;
  EffectParameters effects_;
  std::atomic<uint64_t> renderedFrames_{0};
};

}  // namespace kolo::qtquick
