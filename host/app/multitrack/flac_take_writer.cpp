#include "multitrack/flac_take_writer.h"

#include <QFile>
#include <QtEndian>

namespace kolo::qtquick {

QString FlacTakeWriter::stateName() const {
  return QString::fromLatin1(FLAC__StreamEncoderStateString[FLAC__stream_encoder_get_state(encoder_.get())]);
}

QString FlacTakeWriter::open(const QString& path, int channels, int sampleRate) {
  encoder_.reset(FLAC__stream_encoder_new());
  if (!encoder_) return QStringLiteral("Could not create FLAC encoder");
  channels_ = channels;
  FLAC__StreamEncoder* encoder = encoder_.get();
  FLAC__stream_encoder_set_channels(encoder, static_cast<unsigned>(channels));
  FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
  FLAC__stream_encoder_set_sample_rate(encoder, static_cast<unsigned>(sampleRate));
  FLAC__stream_encoder_set_compression_level(encoder, 8);
  FLAC__stream_encoder_set_verify(encoder, true);
  const FLAC__StreamEncoderInitStatus status =
      FLAC__stream_encoder_init_file(encoder, QFile::encodeName(path).constData(), nullptr, nullptr);
  if (status == FLAC__STREAM_ENCODER_INIT_STATUS_OK) return {};
  encoder_.reset();
  return QStringLiteral("Could not open FLAC recording file: %1")
      .arg(QString::fromLatin1(FLAC__StreamEncoderInitStatusString[status]));
}

QString FlacTakeWriter::write(const QByteArray& block, qint64 frames) {
  const qint64 samples = frames * channels_;
  if (block.size() < samples * 2) return QStringLiteral("FLAC capture buffer is incomplete");
  wide_.resize(static_cast<size_t>(samples));
  const auto* in = reinterpret_cast<const uchar*>(block.constData());
  for (qint64 i = 0; i < samples; ++i) wide_[static_cast<size_t>(i)] = qFromLittleEndian<qint16>(in + 2 * i);
  if (FLAC__stream_encoder_process_interleaved(encoder_.get(), wide_.data(), static_cast<uint32_t>(frames))) return {};
  return QStringLiteral("Could not write FLAC recording frames: %1").arg(stateName());
}

QString FlacTakeWriter::finish() {
  QString error;
  if (encoder_ && !FLAC__stream_encoder_finish(encoder_.get()))
    error = QStringLiteral("Could not finalize FLAC recording: %1").arg(stateName());
  encoder_.reset();
  return error;
}

}  // namespace kolo::qtquick
