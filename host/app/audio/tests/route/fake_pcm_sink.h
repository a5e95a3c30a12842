// An output device in memory: it plays only when the test says so.
#pragma once

#include "audio/pcm_sink.h"

#include <algorithm>

namespace kolo::qtquick::testing {

struct FakeAudioWorld {
  QList<PcmOutputDevice> devices{{"kolo_null", "Null Output"}};
  QByteArray defaultId = "kolo_null";
  bool supportsFormat = true;
  bool startFails = false;
  class FakeSink* sink = nullptr;
  int opened = 0;
  QAudioFormat openedFormat;
};

class FakeSink final : public PcmSink {
 public:
  FakeSink(FakeAudioWorld& world, qint64 bufferBytes, std::function<void(QAudio::State)> stateChanged)
      : world_(world), bufferBytes_(bufferBytes), stateChanged_(std::move(stateChanged)) {
    world_.sink = this;
  }
  ~FakeSink() override {
    if (world_.sink == this) world_.sink = nullptr;
  }
  bool start() override {
    if (world_.startFails) return false;
    setState(QAudio::IdleState);
    return true;
  }
  qint64 write(const char* data, qint64 bytes) override {
    if (writeResult < 0) return writeResult;
    const qint64 n = std::min(bytes, bytesFree());
    played.append(data, n);
    queued_ += n;
    if (n > 0 && !suspended) setState(QAudio::ActiveState);
    return n;
  }
  qint64 bytesFree() const override { return bufferBytes_ - queued_; }
  qint64 bufferSize() const override { return bufferBytes_; }
  QAudio::State state() const override { return state_; }
  QAudio::Error error() const override { return error_; }
  void suspend() override {
    suspended = true;
    setState(QAudio::SuspendedState);
  }
  void resume() override {
    suspended = false;
    setState(queued_ > 0 ? QAudio::ActiveState : QAudio::IdleState);
  }
  void setVolume(double volume) override { volume_ = volume; }
  double volume() const override { return volume_; }
  qint64 elapsedUSecs() const override { return 0; }
  qint64 processedUSecs() const override { return 0; }

  // The device plays `bytes`; going dry makes it idle.
  void play(qint64 bytes) {
    if (suspended) return;
    queued_ -= std::min(bytes, queued_);
    if (queued_ == 0) setState(QAudio::IdleState);
  }
  void breakDown() { error_ = QAudio::IOError; }

  QByteArray played;
  qint64 writeResult = 0;
  bool suspended = false;

 private:
  void setState(QAudio::State state) {
    if (state == state_) return;
    state_ = state;
    stateChanged_(state);
  }
  FakeAudioWorld& world_;
  qint64 bufferBytes_;
  qint64 queued_ = 0;
  QAudio::State state_ = QAudio::StoppedState;
  QAudio::Error error_ = QAudio::NoError;
  double volume_ = 1.0;
  std::function<void(QAudio::State)> stateChanged_;
};

class FakeOutputs final : public PcmOutputs {
 public:
  explicit FakeOutputs(FakeAudioWorld& world) : world_(world) {}
  std::optional<PcmOutputDevice> find(const QString& selectedId) const override {
    const QByteArray id = selectedId.isEmpty() ? world_.defaultId : selectedId.toUtf8();
    for (const PcmOutputDevice& device : world_.devices) {
      if (device.id == id) return device;
    }
    return std::nullopt;
  }
  bool supports(const PcmOutputDevice&, const QAudioFormat&) const override { return world_.supportsFormat; }
  std::unique_ptr<PcmSink> open(const PcmOutputDevice&, const QAudioFormat& format, qint64 bufferBytes, QObject*,
                                std::function<void(QAudio::State)> stateChanged) override {
    ++world_.opened;
    world_.openedFormat = format;
    return std::make_unique<FakeSink>(world_, bufferBytes, std::move(stateChanged));
  }

 private:
  FakeAudioWorld& world_;
};

}  // namespace kolo::qtquick::testing
