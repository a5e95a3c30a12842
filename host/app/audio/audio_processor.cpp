#include "audio/audio_processor.h"

#include "audio/audio_worker.h"
#include "creation_log/creation_log.h"
#include "decoded_audio/decoded_audio_tap.h"
#include "settings/parameter_checks.h"

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

namespace {
constexpr int kEqualizerBands = 15;

bool hidesMeters(const QString& state) { return state == QLatin1String("paused") || isStopState(state); }
}  // namespace

KoloQtQuickAudioProcessor::KoloQtQuickAudioProcessor(QObject* parent)
    : KoloQtQuickAudioProcessor(makeSystemPcmOutputs(), parent) {}

KoloQtQuickAudioProcessor::KoloQtQuickAudioProcessor(std::unique_ptr<PcmOutputs> outputs, QObject* parent)
    : QObject(parent),
      tap_(new KoloDecodedAudioTap(this)),
      handoff_(std::make_shared<AudioHandoff>()),
      meterLevels_(kEqualizerBands, 0.0) {
  recordCreation(QStringLiteral("KoloQtQuickAudioProcessor"));
  worker_ = new KoloQtQuickAudioWorker(handoff_, std::move(outputs));
  outputThread_.setObjectName(QStringLiteral("Kolo audio output"));
  worker_->moveToThread(&outputThread_);
  connect(&outputThread_, &QThread::finished, worker_, &QObject::deleteLater);
  handoff_->installWake([worker = worker_] {
    QMetaObject::invokeMethod(worker, &KoloQtQuickAudioWorker::serviceHandoff, Qt::QueuedConnection);
  });
  tapConnection_ = connect(
      tap_, &KoloDecodedAudioTap::audioBufferReceived, worker_,
      [handoff = handoff_](const QAudioBuffer& buffer) { handoff->enqueueDecodedBuffer(buffer); },
      Qt::DirectConnection);
  // The tap runs ahead of the player: its end comes before the player's, and
  // waiting for the player would leave the device idle in between.
  connect(tap_, &KoloDecodedAudioTap::endOfStream, this, [this] {
    if (transportState_ == QLatin1String("playing")) finishStream();
  });
  connect(worker_, &KoloQtQuickAudioWorker::routeError, this, [this](const QString& message, qulonglong g) {
    if (handoff_->isCurrentGeneration(g)) emit routeError(message);
  });
  connect(worker_, &KoloQtQuickAudioWorker::drained, this, [this](qulonglong g) {
    if (handoff_->isCurrentGeneration(g)) emit drained();
  });
  connect(worker_, &KoloQtQuickAudioWorker::bufferSnapshotChanged, this, [this](const QVariantMap& snapshot) {
    if (!handoff_->isCurrentGeneration(snapshot.value(QStringLiteral("generation")).toULongLong())) return;
    bufferSnapshot_ = snapshot;
    emit bufferSnapshotChanged();
  });
  connect(worker_, &KoloQtQuickAudioWorker::meterSnapshotChanged, this, &KoloQtQuickAudioProcessor::onMeterSnapshot);
  outputThread_.start(QThread::InheritPriority);
}

KoloQtQuickAudioProcessor::~KoloQtQuickAudioProcessor() {
  disconnect(tapConnection_);
  handoff_->shutDown();
  QMetaObject::invokeMethod(worker_, &KoloQtQuickAudioWorker::reset, Qt::BlockingQueuedConnection);
  outputThread_.quit();
  outputThread_.wait();
}

quint64 KoloQtQuickAudioProcessor::renderedFrames() const { return worker_->renderedFrames(); }

void KoloQtQuickAudioProcessor::setVolume(double volume) {
  const double stored = std::clamp(std::isfinite(volume) ? volume : 0.0, 0.0, 1.0);
  handoff_->changeControls([stored](AudioControls& c) { c.volume = stored; });
}

void KoloQtQuickAudioProcessor::setOutputDeviceId(const QString& deviceId) {
  QMetaObject::invokeMethod(worker_, "setOutputDeviceId", Qt::QueuedConnection, Q_ARG(QString, deviceId));
}

void KoloQtQuickAudioProcessor::setSpectralMeterEnabled(bool enabled) {
  if (enabled == spectralMeterEnabled_) return;
  spectralMeterEnabled_ = enabled;
  handoff_->changeControls([enabled](AudioControls& c) { c.spectralMeterEnabled = enabled; });
  if (!enabled) clearMeters(true);
}

void KoloQtQuickAudioProcessor::reset() {
  // No buffer decoded for the old position may reach the new generation.
  tap_->advanceEpoch();
  handoff_->reset();
  clearMeters(false);
}

void KoloQtQuickAudioProcessor::setTransportState(const QString& state) {
  if (state == transportState_) return;
  const bool wasRefusing = !handoff_->acceptingInput();
  transportState_ = state;
  handoff_->setTransportState(state);
  // Buffers the tap decoded while input was refused are lost: decode again.
  if (wasRefusing && handoff_->acceptingInput()) tap_->advanceEpoch();
  if (hidesMeters(state)) clearMeters(false);
}

void KoloQtQuickAudioProcessor::finishStream() { handoff_->finishStream(); }

void KoloQtQuickAudioProcessor::setEqualizerGains(const QVariantList& gains) {
  std::array<double, requestedBandGainCount> values{};
  for (int i = 0; i < requestedBandGainCount; ++i) {
    values[i] = i < gains.size() ? kolo_audio_param_clamp(KOLO_AUDIO_LEVEL, gains[i].toDouble(), 0.0) : 0.0;
  }
  handoff_->changeControls([&values](AudioControls& c) { c.bandGains = values; });
}

void KoloQtQuickAudioProcessor::setTempoAndKey(double tempo, int key) {
  const double t = std::clamp(std::isfinite(tempo) ? tempo : 1.0, 0.5, 1.5);
  const int k = std::clamp(key, -6, 6);
  handoff_->changeControls([t, k](AudioControls& c) {
    c.tempo = t;
    c.keySemitones = k;
  });
}

void KoloQtQuickAudioProcessor::setEffectParameters(const EffectParameters& values) {
  handoff_->changeControls([&values](AudioControls& c) { c.effects = values; });
}

void KoloQtQuickAudioProcessor::clearMeters(bool keepPeak) {
  const bool shown =
      (!keepPeak && peakAmplitude_ != 0.0) || std::any_of(meterLevels_.begin(), meterLevels_.end(), [](double l) {
        return l != 0.0;
      });
  if (!keepPeak) peakAmplitude_ = 0.0;
  meterLevels_.fill(0.0);
  if (shown) emit meterLevelsChanged();
}

void KoloQtQuickAudioProcessor::onMeterSnapshot(const QVariantList& levels, double peak, qulonglong generation,
                                                qulonglong meterRevision) {
  if (!handoff_->isCurrentMeter(generation, meterRevision) || hidesMeters(transportState_)) return;
  for (int i = 0; i < kEqualizerBands; ++i) meterLevels_[i] = i < levels.size() ? levels[i].toDouble() : 0.0;
  peakAmplitude_ = peak;
  emit meterLevelsChanged();
}

}  // namespace kolo::qtquick
