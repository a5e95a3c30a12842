// Audio bytes are trusted for playback only after one buffer decoded from them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QElapsedTimer;

namespace kolo::qtquick {

class AudioStreamDecoder;

using PreparationCancel = std::shared_ptr<std::atomic_bool>;

inline constexpr int64_t kPreparedAudioByteBound = 268435456;  // 256 MiB

struct PreparedAudioCheck {
  enum Code { Decodable = 0, Failed = 1, Cancelled = 2 };
  int code = Failed;
  QString message;
  int sampleRate = 0;
  int channelCount = 0;
  int64_t frameCount = 0;
  double elapsedMilliseconds = 0;
};

// Decodes the first buffer of `bytes`; `cancelled` is polled before and after.
PreparedAudioCheck openPreparedAudio(const QByteArray& bytes, const std::function<bool()>& cancelled);
// The decoder's first buffer within the size, length and PCM geometry limits;
// the elapsed time is read from `clock`.
PreparedAudioCheck checkFirstDecodedBuffer(AudioStreamDecoder& decoder, const std::function<bool()>& cancelled,
                                           const QElapsedTimer& clock);

// {"ok": true, "bytes"}, {"ok": false, "reason"} or {"cancelled": true}.
QVariantMap qualifyPreparedAudio(const QByteArray& bytes, const PreparationCancel& cancel);

}  // namespace kolo::qtquick
