// One processed audio route (karaoke, music deck A or B): decoded audio comes
// from its tap through the hand-off to a worker on the route's own output
// thread; the worker's reports come back filtered by generation.
#pragma once

#include "audio/audio_handoff.h"
#include "audio/pcm_sink.h"
#include "audio_chain/effect_parameters.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kolo::qtquick {

class KoloDecodedAudioTap;
class KoloQtQuickAudioWorker;

class KoloQtQuickAudioProcessor : public QObject {
  Q_OBJECT
  Q_PROPERTY(double peakAmplitude READ peakAmplitude NOTIFY meterLevelsChanged)
  Q_PROPERTY(quint64 renderedFrames READ renderedFrames NOTIFY meterLevelsChanged)
  Q_PROPERTY(QVariantMap bufferSnapshot READ bufferSnapshot NOTIFY bufferSnapshotChanged)

 public:
  explicit KoloQtQuickAudioProcessor(QObject* parent = nullptr);
  // Tests hand in their own outputs; the worker owns them on its thread.
  KoloQtQuickAudioProcessor(std::unique_ptr<PcmOutputs> outputs, QObject* parent);
  ~KoloQtQuickAudioProcessor() override;

  Q_INVOKABLE void setVolume(double volume);
  Q_INVOKABLE void setOutputDeviceId(const QString& deviceId);
  Q_INVOKABLE void setSpectralMeterEnabled(bool enabled);
  Q_INVOKABLE void reset();
  Q_INVOKABLE void setTransportState(const QString& state);
  Q_INVOKABLE void finishStream();

  void setEqualizerGains(const QVariantList& gains);
  void setTempoAndKey(double tempo, int key);
  void setEffectParameters(const EffectParameters& values);

  // Where the player's decoded audio enters the route.
  KoloDecodedAudioTap* audioBufferOutput() const { return tap_; }
  QList<double> meterLevels() const { return meterLevels_; }
  double peakAmplitude() const { return peakAmplitude_; }
  quint64 renderedFrames() const;
  QVariantMap bufferSnapshot() const { return bufferSnapshot_; }
  bool workerRunning() const { return outputThread_.isRunning(); }
  const std::shared_ptr<AudioHandoff>& handoff() const { return handoff_; }

 signals:
  void meterLevelsChanged();
  void bufferSnapshotChanged();
  void routeError(const QString& message);
  void drained();

 private:
  void clearMeters(bool keepPeak);
  void onMeterSnapshot(const QVariantList& levels, double peak, qulonglong generation, qulonglong meterRevision);

  KoloDecodedAudioTap* tap_ = nullptr;
  QThread outputThread_;
  std::shared_ptr<AudioHandoff> handoff_;
  KoloQtQuickAudioWorker* worker_ = nullptr;
  QMetaObject::Connection tapConnection_;
  QList<double> meterLevels_;
  QVariantMap bufferSnapshot_;
  double peakAmplitude_ = 0.0;
  bool spectralMeterEnabled_ = true;
  QString transportState_;
};

}  // namespace kolo::qtquick
