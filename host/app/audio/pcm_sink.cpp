#include "audio/pcm_sink.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QPointer>

namespace kolo::qtquick {

namespace {

class QtPcmSink final : public PcmSink {
 public:
  QtPcmSink(const QAudioDevice& device, const QAudioFormat& format, qint64 bufferBytes, QObject* context,
            std::function<void(QAudio::State)> stateChanged)
      : sink_(new QAudioSink(device, format, context)) {
    sink_->setBufferSize(bufferBytes);
    QObject::connect(sink_, &QAudioSink::stateChanged, context,
                     [callback = std::move(stateChanged)](QAudio::State state) { callback(state); });
  }
  ~QtPcmSink() override {
    if (!sink_) return;
    sink_->disconnect();
    sink_->stop();
    delete sink_;
  }
  bool start() override {
    device_ = sink_->start();
    return device_ != nullptr;
  }
  qint64 write(const char* data, qint64 bytes) override { return device_ ? device_->write(data, bytes) : -1; }
  qint64 bytesFree() const override { return sink_->bytesFree(); }
  qint64 bufferSize() const override { return sink_->bufferSize(); }
  QAudio::State state() const override { return sink_->state(); }
  QAudio::Error error() const override { return sink_->error(); }
  void suspend() override { sink_->suspend(); }
  void resume() override { sink_->resume(); }
  void setVolume(double volume) override { sink_->setVolume(volume); }
  double volume() const override { return sink_->volume(); }
  qint64 elapsedUSecs() const override { return sink_->elapsedUSecs(); }
  qint64 processedUSecs() const override { return sink_->processedUSecs(); }

 private:
  QPointer<QAudioSink> sink_;
  QIODevice* device_ = nullptr;
};

class SystemPcmOutputs final : public PcmOutputs {
 public:
  std::optional<PcmOutputDevice> find(const QString& selectedId) const override {
    const QAudioDevice device = lookUp(selectedId);
    if (device.isNull()) return std::nullopt;
    return PcmOutputDevice{device.id(), device.description()};
  }
  bool supports(const PcmOutputDevice& device, const QAudioFormat& format) const override {
    return byId(device.id).isFormatSupported(format);
  }
  std::unique_ptr<PcmSink> open(const PcmOutputDevice& device, const QAudioFormat& format, qint64 bufferBytes,
                                QObject* context, std::function<void(QAudio::State)> stateChanged) override {
    const QAudioDevice found = byId(device.id);
    if (found.isNull()) return nullptr;
    return std::make_unique<QtPcmSink>(found, format, bufferBytes, context, std::move(stateChanged));
  }

 private:
  static QAudioDevice byId(const QByteArray& id) {
    for (const QAudioDevice& device : QMediaDevices::audioOutputs()) {
      if (device.id() == id) return device;
    }
    return {};
  }
  static QAudioDevice lookUp(const QString& selectedId) {
    if (selectedId.isEmpty()) return QMediaDevices::defaultAudioOutput();
    return byId(selectedId.toUtf8());
  }
};

}  // namespace

std::unique_ptr<PcmOutputs> makeSystemPcmOutputs() { return std::make_unique<SystemPcmOutputs>(); }

}  // namespace kolo::qtquick
