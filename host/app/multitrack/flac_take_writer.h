// The FLAC side of a take: libFLAC's stream encoder at 16 bits, level 8, with
// verification, fed interleaved little-endian 16-bit frames.
#pragma once

#include <FLAC/stream_encoder.h>

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace kolo::qtquick {

class FlacTakeWriter {
 public:
  // Each returns an empty text on success, else the reason.
  QString open(const QString& path, int channels, int sampleRate);
  QString write(const QByteArray& block, qint64 frames);
  // Finishes the stream and releases the encoder in every case.
  QString finish();
  bool isOpen() const { return encoder_ != nullptr; }
  // Releases the encoder without finishing the stream.
  void close() { encoder_.reset(); }

 private:
  struct EncoderDeleter {
    void operator()(FLAC__StreamEncoder* encoder) const { FLAC__stream_encoder_delete(encoder); }
  };
  QString stateName() const;

  std::unique_ptr<FLAC__StreamEncoder, EncoderDeleter> encoder_;
  int channels_ = 0;
  std::vector<FLAC__int32> wide_;
};

}  // namespace kolo::qtquick
