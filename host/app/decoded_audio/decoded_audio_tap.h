// Stands where a media player's audio buffer output would be: decodes the
// player's active audio track on a thread of its own, paced by the player's
// position, and emits float buffers of at most 4096 frames from that thread.
// The player itself stays the transport and the clock.
#pragma once

#include <QAudioBuffer>
#include <QByteArray>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "decoded_audio/tap_pacing.h"

namespace kolo::qtquick {

class KoloDecodedAudioTap : public QObject {
  Q_OBJECT

 public:
  explicit KoloDecodedAudioTap(QObject* parent = nullptr);
  ~KoloDecodedAudioTap() override;

  // The player is handed over once; its source, track, position, rate and
  // state are followed from then on.
  Q_INVOKABLE void attach(QMediaPlayer* player);
  Q_INVOKABLE void detach();
  QMediaPlayer* player() const { return player_; }

  // Called before a consumer starts a new generation: once this returns, no
  // buffer decoded for the old position is emitted, and decoding restarts at
  // the player's position.
  void advanceEpoch();

 signals:
  // Emitted on the decode thread.
  void audioBufferReceived(const QAudioBuffer& buffer);
  // The last buffer of the source went out (decode thread).
  void endOfStream();

 private:
  struct Source {
    uint64_t version = 0;
    QByteArray bytes;
    QString path;
    int audioTrack = 0;
  };

  void followSource();
  void followClock();
  void run();

  QPointer<QMediaPlayer> player_;
  QMetaObject::Connection connections_[5];

  std::mutex mutex_;  // guards everything below
  std::condition_variable wakeUp_;
  Source source_;
  PlayerClock clock_;
  uint64_t epoch_ = 0;
  bool stop_ = false;
  // Held while a buffer is emitted, so advanceEpoch waits for it.
  std::mutex emitMutex_;
  std::thread thread_;
};

}  // namespace kolo::qtquick
