// One audio stream of a media file decoded to interleaved float at the
// source's rate, in chunks of at most 4096 frames. No Qt event loop needed.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kolo::qtquick {

struct DecodedAudioChunk {
  std::vector<float> samples;  // interleaved
  int sampleRate = 0;
  int channels = 0;
  int64_t startMicroseconds = 0;

  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

inline constexpr int kDecodedChunkFrames = 4096;
inline constexpr int kDecodedChannelLimit = 16;

class AudioStreamDecoder {
 public:
  // Reads through its own reference to `bytes`; nothing when no audio
  // stream decodes. `audioTrack` counts audio streams only (as a player's
  // track list does); an index past the end falls back to the first.
  static std::unique_ptr<AudioStreamDecoder> openBytes(const QByteArray& bytes, int audioTrack, QString* error);
  // A regular file, opened without following a final link.
  static std::unique_ptr<AudioStreamDecoder> openPath(const QString& path, int audioTrack, QString* error);

  ~AudioStreamDecoder();
  AudioStreamDecoder(const AudioStreamDecoder&) = delete;
  AudioStreamDecoder& operator=(const AudioStreamDecoder&) = delete;

  int sampleRate() const;
  int channels() const;  // after the fold of more than 16 channels to stereo

  // Next chunk; nothing at the end of the stream or on a decode failure.
  std::optional<DecodedAudioChunk> next();
  // Decoding restarts at or before `milliseconds`; samples before it are dropped.
  bool seekMilliseconds(int64_t milliseconds);

  struct State;

 private:
  explicit AudioStreamDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace kolo::qtquick
