// The seam between an audio worker and the output device: the real one is a
// push-mode QAudioSink; tests use an in-memory sink on their own clock.
#pragma once

#include <QAudio>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kolo::qtquick {

struct PcmOutputDevice {
  QByteArray id;
  QString description;
};

class PcmSink {
 public:
  virtual ~PcmSink() = default;
  // Starts push mode; false when no device came back.
  virtual bool start() = 0;
  virtual qint64 write(const char* data, qint64 bytes) = 0;
  virtual qint64 bytesFree() const = 0;
  virtual qint64 bufferSize() const = 0;
  virtual QAudio::State state() const = 0;
  virtual QAudio::Error error() const = 0;
  virtual void suspend() = 0;
  virtual void resume() = 0;
  virtual void setVolume(double volume) = 0;
  virtual double volume() const = 0;
  virtual qint64 elapsedUSecs() const = 0;
  virtual qint64 processedUSecs() const = 0;
};

class PcmOutputs {
 public:
  virtual ~PcmOutputs() = default;
  // The system default for an empty id, else the device whose id is the
  // UTF-8 of `selectedId` byte for byte; nothing when there is none.
  virtual std::optional<PcmOutputDevice> find(const QString& selectedId) const = 0;
  virtual bool supports(const PcmOutputDevice& device, const QAudioFormat& format) const = 0;
  // `stateChanged` runs on the thread of `context`.
  virtual std::unique_ptr<PcmSink> open(const PcmOutputDevice& device, const QAudioFormat& format,
                                        qint64 bufferBytes, QObject* context,
                                        std::function<void(QAudio::State)> stateChanged) = 0;
};

// Devices of the running system through Qt Multimedia.
std::unique_ptr<PcmOutputs> makeSystemPcmOutputs();

}  // namespace kolo::qtquick
