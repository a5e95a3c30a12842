#include "decoded_audio/decoded_audio_tap.h"

#include "decoded_audio/audio_stream_decoder.h"

#include <QAudioFormat>
#include <QBuffer>

#include <chrono>
#include <memory>

namespace kolo::qtquick {

namespace {

QAudioBuffer toAudioBuffer(const DecodedAudioChunk& chunk) {
  QAudioFormat format;
  format.setSampleFormat(QAudioFormat::Float);
  format.setSampleRate(chunk.sampleRate);
  format.setChannelCount(chunk.channels);
  const QByteArray bytes(reinterpret_cast<const char*>(chunk.samples.data()),
                         static_cast<qsizetype>(chunk.samples.size() * sizeof(float)));
  return QAudioBuffer(bytes, format, chunk.startMicroseconds);
}

}  // namespace

KoloDecodedAudioTap::KoloDecodedAudioTap(QObject* parent) : QObject(parent) {
  thread_ = std::thread([this] { run(); });
}

KoloDecodedAudioTap::~KoloDecodedAudioTap() {
  detach();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wakeUp_.notify_all();
  thread_.join();
}

void KoloDecodedAudioTap::attach(QMediaPlayer* player) {
  detach();
  player_ = player;
  if (!player) return;
  connections_[0] = connect(player, &QMediaPlayer::sourceChanged, this, &KoloDecodedAudioTap::followSource);
  connections_[1] = connect(player, &QMediaPlayer::activeTracksChanged, this, &KoloDecodedAudioTap::followSource);
  connections_[2] = connect(player, &QMediaPlayer::positionChanged, this, &KoloDecodedAudioTap::followClock);
  connections_[3] = connect(player, &QMediaPlayer::playbackRateChanged, this, &KoloDecodedAudioTap::followClock);
  connections_[4] = connect(player, &QMediaPlayer::playbackStateChanged, this, &KoloDecodedAudioTap::followClock);
  followSource();
  followClock();
}

void KoloDecodedAudioTap::detach() {
  for (auto& connection : connections_) disconnect(connection);
  player_ = nullptr;
  {
    std::lock_guard lock(mutex_);
    source_ = Source{source_.version + 1, {}, {}, 0};
    clock_ = PlayerClock{};
  }
  wakeUp_.notify_all();
}

void KoloDecodedAudioTap::followSource() {
  Source next;
  if (player_) {
    // Our own reference to the song's bytes: the player moves its buffer's position.
    if (auto* buffer = qobject_cast<const QBuffer*>(player_->sourceDevice())) {
      next.bytes = buffer->data();
    } else if (player_->source().isLocalFile()) {
      next.path = player_->source().toLocalFile();
    }
    next.audioTrack = std::max(player_->activeAudioTrack(), 0);
  }
  {
    std::lock_guard lock(mutex_);
    if (next.bytes.constData() == source_.bytes.constData() && next.bytes.size() == source_.bytes.size() &&
        next.path == source_.path && next.audioTrack == source_.audioTrack) {
      return;
    }
    next.version = source_.version + 1;
    source_ = std::move(next);
  }
  wakeUp_.notify_all();
}

void KoloDecodedAudioTap::followClock() {
  if (!player_) return;
  {
    std::lock_guard lock(mutex_);
    clock_.positionMs = player_->position();
    clock_.sampledAtMs = monotonicMilliseconds();
    clock_.rate = player_->playbackRate();
    clock_.playing = player_->playbackState() == QMediaPlayer::PlayingState;
  }
  wakeUp_.notify_all();
}

void KoloDecodedAudioTap::advanceEpoch() {
  std::lock_guard emitting(emitMutex_);
  {
    std::lock_guard lock(mutex_);
    ++epoch_;
  }
  wakeUp_.notify_all();
}

void KoloDecodedAudioTap::run() {
  std::unique_ptr<AudioStreamDecoder> decoder;
  uint64_t sourceVersion = 0;
  uint64_t seenEpoch = 0;
  int64_t cursorMs = 0;
  bool ended = false;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (source_.version != sourceVersion) {
      const Source source = source_;
      sourceVersion = source.version;
      lock.unlock();
      decoder.reset();
      if (!source.bytes.isEmpty()) {
        decoder = AudioStreamDecoder::openBytes(source.bytes, source.audioTrack, nullptr);
      } else if (!source.path.isEmpty()) {
        decoder = AudioStreamDecoder::openPath(source.path, source.audioTrack, nullptr);
      }
      lock.lock();
      cursorMs = 0;
      ended = false;
      continue;
    }
    const int64_t playerMs = extrapolatedPlayerPositionMs(clock_, monotonicMilliseconds());
    const uint64_t epoch = epoch_;
    TapStep step = decoder ? nextTapStep(cursorMs, playerMs) : TapStep::Wait;
    if (decoder && epoch != seenEpoch) step = TapStep::Seek;
    if (step == TapStep::Seek) {
      seenEpoch = epoch;
      lock.unlock();
      decoder->seekMilliseconds(playerMs);
      lock.lock();
      cursorMs = playerMs;
      ended = false;
      continue;
    }
    if (step == TapStep::Wait || ended) {
      wakeUp_.wait_for(lock, std::chrono::milliseconds(10));
      continue;
    }
    lock.unlock();
    std::optional<DecodedAudioChunk> chunk = decoder->next();
    if (!chunk) {
      ended = true;
      std::lock_guard emitting(emitMutex_);
      bool current = false;
      {
        std::lock_guard check(mutex_);
        current = epoch_ == seenEpoch && source_.version == sourceVersion;
      }
      if (current) emit endOfStream();
    } else {
      cursorMs = (chunk->startMicroseconds + chunk->frames() * 1000000 / chunk->sampleRate) / 1000;
      const QAudioBuffer buffer = toAudioBuffer(*chunk);
      std::lock_guard emitting(emitMutex_);
      bool current = false;
      {
        std::lock_guard check(mutex_);
        current = epoch_ == seenEpoch && source_.version == sourceVersion;
      }
      if (current) emit audioBufferReceived(buffer);
    }
    lock.lock();
  }
}

}  // namespace kolo::qtquick
